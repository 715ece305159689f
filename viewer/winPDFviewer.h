#pragma once
// A viewer window: shows one picture of the current comparison page (PDF 1, PDF 2 or the
// difference) in a zoomable picture view, with a status line (page and differing pixels), the
// zoom control, the page navigator, the picture popup, the animate toggle that cycles the
// three pictures once a second, the chain button that keeps all viewers in step, and the
// pointer's position on the page.
//
// The viewer computes nothing about the documents: it follows the engine as a listener and
// hands the user's page choices to it. The application object keeps the viewers in a list,
// creates them, stores their geometry and picture choice, and copies one viewer's size and
// view to the others while synchronisation is on (App::synchToMe, which copies one round per
// user action). A viewer copies another through syncToWindow.
//
// Construction runs the controls' Open handlers and then the window's Open before it
// returns; the window shows itself when the event loop comes round. Main thread only, except
// that the engine may call the listener methods from its cooperative render threads.
//
// Sources: winPDFviewer.cpp the layout, life cycle, pictures, status line, animation and
// read-out; winPDFviewerZoom.cpp zoom, synchronisation with the other viewers, the chain
// button and the View menu commands.

#include "core/pdfViewParams.h"
#include "engine/ifPDFRasterListener.h"
#include "framework/app/Window.h"
#include "framework/controls/LockLayout.h"
#include "framework/graphics/Picture.h"

#include <QString>
#include <QStringList>
#include <memory>

class QFrame;
class QLabel;
class contCoordinateDisplay;
class contPageSelector;
class contProgressButton;
class myButton;
class PictureViewContainer;
class zoomCtrl;
namespace fw {
class PopupMenu;
class Timer;
} // namespace fw

class winPDFviewer : public fw::Window, public ifPDFRasterListener {
    Q_OBJECT
public:
    // The picture codes: the popup's rows and the stored choice.
    static constexpr int kPDF1 = 0;
    static constexpr int kPDF2 = 1;
    static constexpr int kDifference = 2;
    // The window's content size as designed, and its smallest.
    static constexpr int kDesignWidth = 870;
    static constexpr int kDesignHeight = 745;
    static constexpr int kMinWidth = 780;
    static constexpr int kMinHeight = 400;

    // The menu items every viewer binds (the View menu's picture and zoom commands, in either
    // bar). The framework sends them to the front viewer whichever window is active; with no
    // viewer open the application object disables them.
    static const QStringList& menuCommands();

    // A new viewer; given another viewer, it starts with that viewer's size and view.
    explicit winPDFviewer(winPDFviewer* other);
    ~winPDFviewer() override;

    // The picture code the next animation step shows.
    int currentDisplayPic = kPDF1;
    // The picture the user chose for this viewer (stored with its settings).
    int mPDFBeingDisplayed = kPDF1;
    // Set while the window itself selects a row of the picture popup.
    bool mSelfUpdateInProgress = false;
    // The caption of the picture last shown by an animation step or a View-menu picture.
    QString theTitle;

    QFrame* Placard1;
    contCoordinateDisplay* coordDisplay1;
    fw::Timer* Timer1;
    zoomCtrl* zoomCtrl1;
    PictureViewContainer* PictureViewContainer1;
    fw::PopupMenu* puPDFbeingViewed;
    myButton* myButton1;
    QLabel* stLockState;
    QLabel* stNumBadPxels;
    contPageSelector* contPageSelector1;
    contProgressButton* pbAnimate;

    // Shows the chosen picture of the current page and writes the status line and title.
    void renderChanged();
    // Gives the page navigator the engine's page count and current page.
    void setNumPages();
    // Chooses the picture (a code outside 0 to 2 counts as PDF 1), shows it and stores the
    // choice with the window's geometry.
    void setPDFbeingDisplayed(int code);
    // Show a picture for the moment, without changing the choice.
    void setPDF1();
    void setPDF2();
    void setPDFDiff();
    // The title: the popup's row, " @ ", the zoom percentage, " %".
    void titleSelf();

    // The view state (scale and scroll positions) of the picture view.
    modGlobals::pdfViewParams getRenderParams() const;
    void setRenderParams(const modGlobals::pdfViewParams& params);
    // Zooms the picture view to a percentage (and, synchronised, every other viewer).
    void setScales(qint32 percent);
    // Takes the other viewer's size and view; picture, animation and page stay.
    void syncToWindow(winPDFviewer* other);
    // The chain button and its label show the application's synchronisation flag.
    void setLockPic();
    // The picture view zoomed on a point: the zoom control takes the new scale.
    void userDraggedMarqueeEvent(double scale);

    // ifPDFRasterListener: newPixReady shows the new page, uomChanged sets the read-out's
    // unit; the others have nothing to do here.
    void newPixReady() override;
    void uomChanged(qint32 uom) override;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Moved() override;
    void Event_Resized() override;
    void Event_Resizing() override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createControls();
    void bindMenuHandlers();
    void answerApplicationZoomKeys();
    // The engine's picture and caption for a code (none and empty for other codes).
    static std::shared_ptr<fw::Picture> enginePicture(int code);
    static QString caption(int code);
    void selectPopupRow(int row);
    // Shows a picture in the view for the moment (animation, View menu).
    void showForTheMoment(int code);
    // The same with the popup showing the picture's row and the title following it.
    void showWithItsRowForTheMoment(int code);
    void synchOthersIfOn();

    void Timer1_Action();
    void puPDFbeingViewed_Change(int index);
    void pbAnimate_valueChanged(bool on);
    void contPageSelector1_valueChanged(qint32 page);
    void PictureViewContainer1_containerScrollEvent(int h, int v);
    void PictureViewContainer1_mouseMoved(double x, double y);
    qint32 zoomCtrl1_modeSetEvent(qint32 mode);
    void zoomCtrl1_valChangedEvent(qint32 percent);
    void zoomCtrl1_Open2();
    void myButton1_action();

    fw::LockLayout m_layout;
};
