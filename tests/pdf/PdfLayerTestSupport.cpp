/*
 * Stored and generated PDFs are opened through the same path: page specs become bytes, the bytes a
 * temporary file, and the file a document. Drawing then fills a new picture with a background
 * colour and puts one page over it. The picture is read back either as the bounds of one colour or
 * as raw pixel bytes, so tests can check both position and exact content.
 */
#include "PdfLayerTestSupport.h"

#include "framework/files/FolderItem.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace pdflayertest {

std::shared_ptr<CGPDFDocumentMBS> openPath(const QString& path)
{
    return CGOpenPDFDocumentMBS(fw::FolderItem::FromPath(path));
}

std::shared_ptr<CGPDFDocumentMBS> openPages(const QString& name,
                                            const std::vector<pdftest::PageSpec>& pages)
{
    return openBytes(name, pdftest::makePdf(pages));
}

std::shared_ptr<CGPDFDocumentMBS> openBytes(const QString& name, const QByteArray& bytes)
{
    return openPath(pdftest::writeTempFile(name, bytes));
}

// A missing page or a failed picture creation returns early with a null picture and ok false, so
// check ok before using the picture.
Drawn drawPage(const CGPDFDocumentMBS& doc, int page, double scale, int dx, int dy, int depth,
               fw::Color background, int extraWidth, int extraHeight)
{
    Drawn out;
    const std::shared_ptr<CGPDFPageMBS> p = doc.Page(page);
    if (!p)
        return out;
    CGRectMBS media = p->MediaBox();
    media.Left = dx;
    media.Top = dy;
    media.Width *= scale;
    media.Height *= scale;
    // Only positive offsets enlarge the picture; a negative one pushes the page past the left or
    // top edge. A 200 × 100 page at scale 2, offset (5, 11), extras 6 and 5, gives 411 × 216.
    out.picture =
        fw::Picture::create(static_cast<int>(media.Width) + std::max(dx, 0) + extraWidth,
                            static_cast<int>(media.Height) + std::max(dy, 0) + extraHeight, depth);
    if (!out.picture)
        return out;
    fw::Graphics& g = out.picture->graphics();
    g.setForeColor(background);
    g.FillRect(0, 0, out.picture->width(), out.picture->height());
    out.ok = DrawCGPDFDocumentMBS(g, doc, media, page);
    return out;
}

std::ostream& operator<<(std::ostream& out, const PixelRect& r)
{
    return out << "[" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ")";
}

PixelRect boundsOfColour(const fw::Picture& picture, fw::Color colour)
{
    // Starts inside out, so the first match sets all four sides: a lone pixel at (3, 4) gives 3,
    // 4, 4, 5.
    PixelRect r{picture.width(), picture.height(), 0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == colour) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x + 1);
                r.y1 = std::max(r.y1, y + 1);
            }
        }
    }
    return r.x1 > r.x0 ? r : PixelRect{};
}

QByteArray pixelBytes(const fw::Picture& picture)
{
    QByteArray bytes;
    // Leaves row padding out, so pictures with different strides can compare equal; width and
    // height are not recorded in the result.
    const int rowLength = picture.width() * picture.bytesPerPixel();
    for (int y = 0; y < picture.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(picture.bits()) + y * picture.rowBytes(),
                     rowLength);
    return bytes;
}

} // namespace pdflayertest

std::ostream& operator<<(std::ostream& out, const CGRectMBS& r)
{
    return out << "(" << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height << ")";
}
