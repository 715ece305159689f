#pragma once
// A viewer window: shows one of the current page's pictures (PDF 1, PDF 2 or the
// difference) and reports its placement, picture choice and view changes to the application
// object, which keeps the viewers in a list and in step with each other.
//
// This is the part of the viewer the application object works with; the picture, its scroll
// bars, the zoom control and the page selector come with the viewer itself.

#include "core/pdfViewParams.h"
#include "engine/ifPDFRasterListener.h"
#include "framework/app/Window.h"
#include "framework/graphics/Picture.h"

#include <QString>
#include <memory>

class winPDFviewer : public fw::Window, public ifPDFRasterListener {
    Q_OBJECT
public:
    // A new viewer; with a model it starts with the model's size and view.
    explicit winPDFviewer(winPDFviewer* other);

    // Chooses the picture: 0 PDF 1, 1 PDF 2, 2 Difference (another value keeps the previous
    // picture name); re-titles the window, fetches the picture and stores the settings.
    void setPDFbeingDisplayed(int which);
    // Takes the other viewer's size and view.
    void syncToWindow(winPDFviewer* other);
    // Fetches the current page's picture again.
    void renderChanged();

    // The view (zoom and scroll positions) as the user left it; a change is what a scroll or
    // a zoom does, and is copied to the other viewers while they are synchronised.
    const modGlobals::pdfViewParams& viewParams() const { return mViewParams; }
    void setViewParams(const modGlobals::pdfViewParams& params);

    // The picture choice, 0 PDF 1, 1 PDF 2, 2 Difference.
    int mPDFBeingDisplayed = 0;

    // The engine's picture for the choice as last read (shared, never changed), and the
    // current page's changed-pixel count with it.
    const std::shared_ptr<fw::Picture>& displayedPicture() const { return mPicture; }
    qint32 displayedDiffPixels() const { return mNumDiffPixels; }

    // ifPDFRasterListener. newPixReady reads the engine's picture for the choice again and
    // uomChanged keeps the unit; the others do nothing.
    void autoCheckCancelled(bool flag) override;
    void autoCheckComplete(const std::vector<qint32>& results) override;
    void autoCheckProgress(qint32 numPages, qint32 page, qint32 count) override;
    void newPixReady() override;
    void paramsChanged() override;
    void uomChanged(qint32 uom) override;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Moved() override;
    void Event_Resized() override;

private:
    // "<picture> @ <zoom> %".
    void titleSelf();
    void synchOthersToMe();
    // Reads the picture of the current choice and the changed-pixel count from the engine.
    void readEnginePicture();

    QString mPictureName = QStringLiteral("PDF 1");
    modGlobals::pdfViewParams mViewParams;
    std::shared_ptr<fw::Picture> mPicture;
    qint32 mNumDiffPixels = 0;
    qint32 mUOM = 0;
};
