#pragma once
// The page procedure of the render threads: draws one page of a document at the raster
// factor at the size of its whole media box, then cuts the selected page box out of it. Page
// boxes are in points with y growing upward from the media box's lower edge; the picture's
// rows grow downward, so the selected box's upper edge lies (media height − box height) −
// box top pixels below row 0. Every real size or position becomes whole pixels by truncation.
//
// render() is meant for worker OS threads: it touches only the document (which locks itself)
// and the pictures it makes. It never throws for a bad page; it says why instead.

#include "core/pdfRasterizationParams.h"
#include "framework/base/Cancellation.h"
#include "framework/graphics/Picture.h"
#include "pdf/CGRectMBS.h"

#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class CGPDFDocumentMBS;
class CGPDFPageMBS;

class PageBoxRenderer {
public:
    // Where the pixels come from, all in pixels.
    struct Geometry {
        CGRectMBS media;    // the media box, scaled
        CGRectMBS selected; // the selected box, scaled
        double y = 0;       // rows from the top of the page to the selected box's upper edge
        int fullWidth = 0;  // the picture the whole page is drawn into
        int fullHeight = 0;
        int sourceX = 0; // the part of it that becomes the result
        int sourceY = 0;
        int width = 0;
        int height = 0;

        bool cropIsWholePage() const;
        // The source rectangle lies inside the full picture, so the crop writes every pixel.
        bool cropInsidePage() const;
    };

    struct Result {
        std::shared_ptr<fw::Picture> picture; // nullptr after a failure
        QString failure;                      // one sentence naming document, page and reason
    };

    // Scales both boxes by the raster factor (real arithmetic) and places the selected one.
    static Geometry geometry(CGRectMBS media, CGRectMBS selected, double rasterFactor);

    // The box chosen by pdfBoxIndex: 0 TrimBox, 1 CropBox, 2 BleedBox, 3 MediaBox, 4 ArtBox;
    // none for any other index. A new rectangle, separate from the media box.
    static std::optional<CGRectMBS> selectedBox(const CGPDFPageMBS& page, qint32 boxIndex);
    static QString boxName(qint32 boxIndex);

    // Page `page` of `document` (counted from 1) as the picture of its selected box.
    // `documentNumber` (1 or 2) names the document in the failure text. Refuses a full page
    // of more than `maxPixels` pixels. Cancelling `cancel` stops the drawing where it stands
    // (the result then has no picture). `sized`, when set, hears the result's size once the
    // page boxes are read, before the page is drawn (not at all when the page is refused).
    static Result render(const CGPDFDocumentMBS& document, int documentNumber, qint32 page,
                         const modGlobals::pdfRasterizationParams& params, qint64 maxPixels,
                         fw::Cancellation* cancel = nullptr,
                         const std::function<void(QSize)>& sized = {});

private:
    // The selected part of the full page: a new picture, or the full page itself when the box
    // is the whole page.
    static std::shared_ptr<fw::Picture> crop(const std::shared_ptr<fw::Picture>& full,
                                             const Geometry& g);
};
