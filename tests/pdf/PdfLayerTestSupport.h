#pragma once
// Shared helpers of the PDF layer tests: opening generated and stored PDFs, drawing a page
// into a picture, and finding where the ink landed.

#include "PdfFixture.h"
#include "framework/graphics/Picture.h"
#include "pdf/CGOpenPDFDocumentMBS.h"
#include "pdf/CGRectMBS.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <ostream>
#include <vector>

namespace pdflayertest {

std::shared_ptr<CGPDFDocumentMBS> openPath(const QString& path);
// Writes the pages as a PDF under `name` and opens it.
std::shared_ptr<CGPDFDocumentMBS> openPages(const QString& name,
                                            const std::vector<pdftest::PageSpec>& pages);
std::shared_ptr<CGPDFDocumentMBS> openBytes(const QString& name, const QByteArray& bytes);

using pdftest::pdfFromObjects;

// The page's media box (displayed orientation) times `scale`, drawn at (dx, dy) into a
// picture of the given depth whose every pixel was `background` before.
struct Drawn {
    std::shared_ptr<fw::Picture> picture;
    bool ok = false;
};
Drawn drawPage(const CGPDFDocumentMBS& doc, int page, double scale, int dx = 0, int dy = 0,
               int depth = 32, fw::Color background = fw::Color::rgb(255, 255, 255),
               int extraWidth = 0, int extraHeight = 0);

// Pixel rectangle, end exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const PixelRect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PixelRect& r);

// The smallest rectangle holding every pixel of that colour (empty when none has it).
PixelRect boundsOfColour(const fw::Picture& picture, fw::Color colour);
// The bytes of the picture's pixels, row by row without padding, for exact comparisons.
QByteArray pixelBytes(const fw::Picture& picture);

} // namespace pdflayertest

std::ostream& operator<<(std::ostream& out, const CGRectMBS& r);
