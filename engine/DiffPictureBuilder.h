#pragma once
// Builds the difference picture of two rendered pages and counts the differing pixels:
// shifts PDF 2 by its offsets, turns both pages grey in grey-value mode, brings them to one
// size (the larger width, the smaller height), leaves the ignored bands at the page edges out
// of the comparison, compares with the tolerance, and (for the current page) lays faint copies
// of both pages and the marked bands over the result.
//
// Every step makes new pictures: the pages handed in, which windows may be showing, are never
// changed. The overlay (the pages faintly, the bands darkened) is laid by the comparer in its
// own pass; only the band lines are drawn afterwards. In grey mode with the overlay, a page
// that comes without a grey picture is greyed by the comparer in that pass too.
//
// build() is meant for worker OS threads: it touches only the pictures it is given and makes.
// It belongs to a request: once the request is cancelled it stops where it stands: between
// its steps, and inside the plug-in passes (greying, comparing) within a band of rows. It
// does not start at all when the request was cancelled while it waited for a worker.

#include "core/pdfRasterizationParams.h"
#include "framework/base/Cancellation.h"
#include "framework/graphics/Picture.h"

#include <QSize>
#include <QtGlobal>
#include <memory>

class DiffPictureBuilder {
public:
    // Opacity of each page laid over the difference picture, and of the band marking.
    static constexpr double kPageOverlayOpacity = 0.12;
    static constexpr double kBandOverlayOpacity = 0.25;

    // The ignored bands in pixels on a W x H picture. Columns 0 to left − 1 and right to W − 1,
    // rows 0 to top − 1 and bottom to H − 1 are left out; the left and top edges carry a − 1,
    // so they leave one pixel fewer out than a right or bottom band of the same width.
    struct BandEdges {
        int width = 0;
        int height = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;

        bool leftActive() const { return left > 0; }
        bool rightActive() const { return right < width; }
        bool topActive() const { return top > 0; }
        bool bottomActive() const { return bottom < height; }
        bool anyActive() const
        {
            return leftActive() || rightActive() || topActive() || bottomActive();
        }
    };

    struct Input {
        std::shared_ptr<fw::Picture> page1; // PDF 1 as rendered
        std::shared_ptr<fw::Picture> page2; // PDF 2 as rendered, before any offset
        // The same pages already grey, when the caller has them (either may be null): the
        // render thread greys each page on its own worker as soon as it is drawn, while the
        // other page is still being drawn. Each is the grey of its page at the page's own
        // size, or at the size it is compared at (comparedSize); a grey picture of any other
        // size is not used.
        std::shared_ptr<fw::Picture> page1Grey;
        std::shared_ptr<fw::Picture> page2Grey;
        modGlobals::pdfRasterizationParams params;
        bool overlay = true; // lay the pages and bands over the result
    };

    struct Output {
        std::shared_ptr<fw::Picture> p1;         // PDF 1 as compared
        std::shared_ptr<fw::Picture> p2;         // PDF 2 as compared
        std::shared_ptr<fw::Picture> difference; // nullptr when the comparer refused
        qint32 count = 0;
        qint32 differenceKind = 0; // the comparer's report
        // Set when a picture could not be made (memory); nothing else is then valid.
        bool outOfMemory = false;
        // Set when the request was cancelled before the result was complete; nothing else is
        // then valid.
        bool cancelled = false;
    };

    static BandEdges bandEdges(int width, int height,
                               const modGlobals::pdfRasterizationParams& params);
    // Whether PDF 2's page is shifted by its offsets before it is compared.
    static bool shiftsPdf2(const modGlobals::pdfRasterizationParams& params);
    // The size two rendered pages are compared at: the larger width and the smaller height,
    // or PDF 1's own size when PDF 2 is shifted (it is then drawn onto a canvas of that size).
    static QSize comparedSize(QSize page1, QSize page2,
                              const modGlobals::pdfRasterizationParams& params);
    // Int(toleranceVal³ × 420), kept within what the comparer accepts.
    static qint32 tolerance(double toleranceVal);

    // Both inputs must be set. `cancel` may be null (never cancelled).
    static Output build(const Input& input, fw::Cancellation* cancel = nullptr);

    // PDF 2's page on a canvas of the given size, drawn with its top-left corner at (dx, dy).
    static std::shared_ptr<fw::Picture> shifted(const std::shared_ptr<fw::Picture>& page, int width,
                                                int height, int dx, int dy);
    // The picture at the given size: itself when it has it, else a copy drawn at (0, 0) onto
    // a new picture, cut off or widened with white.
    static std::shared_ptr<fw::Picture> resized(const std::shared_ptr<fw::Picture>& picture,
                                                int width, int height);
    // The page in grey values, as grey-value mode compares it; nullptr when a picture could
    // not be made, or when `cancel` (may be null) was cancelled before the pass was done.
    static std::shared_ptr<fw::Picture> greyed(const std::shared_ptr<fw::Picture>& page,
                                               fw::Cancellation* cancel = nullptr);
    // The same at the given size, as resized() would make it of the grey page, in one pass.
    static std::shared_ptr<fw::Picture> greyed(const std::shared_ptr<fw::Picture>& page, QSize size,
                                               fw::Cancellation* cancel = nullptr);
    // The mask of the active bands: white bands on black.
    static std::shared_ptr<fw::Picture> mask(const BandEdges& edges);

private:
    // The two pages as they are compared (grey in grey mode, at the compared size), and in
    // grey mode with the overlay the page left for the comparer to grey in its own pass:
    // greyTarget 1 or 2 (0 none), its picture not yet written, and its page.
    struct Compared {
        std::shared_ptr<fw::Picture> p1;
        std::shared_ptr<fw::Picture> p2;
        int greyTarget = 0;
        std::shared_ptr<fw::Picture> greySource;
    };
    // `page2` is PDF 2's page as compared (shifted when it is), `page2Grey` its grey at hand
    // (none for a shifted page). A picture that could not be made (or whose greying was
    // cancelled) is null.
    static Compared comparedPages(const Input& input, const std::shared_ptr<fw::Picture>& page2,
                                  const std::shared_ptr<fw::Picture>& page2Grey,
                                  fw::Cancellation* cancel);
    // The grey page at `size` from the grey picture at hand: `grey` when it is that already,
    // a copy of it when it is the page's grey at the page's own size; none when the page must
    // be greyed anew (no grey at hand, or one made for another size).
    static std::shared_ptr<fw::Picture> readyGrey(const std::shared_ptr<fw::Picture>& page,
                                                  const std::shared_ptr<fw::Picture>& grey,
                                                  QSize size);
    // The red lines along the inner edges of the ignored bands.
    static void drawBandLines(fw::Picture& difference, const BandEdges& edges);
};
