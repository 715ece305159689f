#pragma once
// The controller window "Quorvex Control": the program's main window, made at start-up through
// its accessor and closed only by quitting. Here the user picks the two documents and their
// start pages, moves through the pages, starts the check of all pages and sets every
// comparison setting. The window computes nothing about the documents: each choice goes to
// the engine (modGlobals::thePDFManager, fetched at every use), and the window follows the
// engine as a listener.
//
// Sources: winController.cpp the layout and the window's life cycle (Open, Activate, Moved,
// Resized, Close, the collapse button); winControllerDocuments.cpp the documents, pages,
// Clear, Check All Pages and the check listeners; winControllerSettings.cpp the comparison
// settings, paramsChanged and uomChanged.
//
// Popups report a row the user chose (Qt's activated); a row selected from code is never
// taken for a choice, so the window sets its own popups without echoes. The four margin
// fields are written from code under mUIUpdateInProgress, which their change handlers obey.
// Everything runs on the GUI thread (listener calls arrive on the engine's cooperative
// threads, which run there too).

#include "core/pdfRasterizationParams.h"
#include "engine/ifPDFRasterListener.h"
#include "framework/app/Window.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class QWidget;
class clsPDFRasterizationManager;
class contPageSelector;
class contSensitivtySlider;
class gaUnitsContainer;
namespace fw {
class BevelButton;
class Canvas;
class Color;
class FolderItem;
class ImageWell;
class PopupMenu;
} // namespace fw

class winController : public fw::Window, public ifPDFRasterListener {
    Q_OBJECT
public:
    // The single controller window, made (controls opened, then the window's Open) on first
    // use.
    static winController* instance();
    // The window if it exists, without making it.
    static winController* existing();

    // The three heights of the content area the collapse button steps through.
    enum class Collapse { Full, Half, Quarter };
    static constexpr int kWidth = 333;
    static constexpr int kFullHeight = 610;
    static constexpr int kHalfHeight = 297;
    static constexpr int kQuarterHeight = 22;
    // Margins and offsets beyond this many points (200 inches) are refused as typing errors.
    static constexpr double kMaxLengthInPoints = 14400.0;
    // Whether a typed margin or offset may reach the engine: finite and within the bound.
    static bool isAcceptableLength(double valueInPoints);

    Collapse collapseState() const { return m_collapse; }
    // The height of the content area (below the menu bar).
    int contentHeight() const;

    // ---- Layout and start-up ----

    // Fills the resolution popup with its nine rows; the selection is kept when it still
    // names a row, else "72" is selected. The argument is not used.
    void buildResPopup(bool unused);

    // ---- Documents and pages ----

    // Takes the file as PDF 1 (PDF 2): shows its name and path, hands it to the engine and
    // offers its pages as start pages. A file the engine cannot open leaves that document
    // shown as not chosen. A null file changes no document. Either way a running automatic
    // check is cancelled (its results no longer apply) and the document-dependent controls
    // follow the engine.
    void loadPDF1(const std::shared_ptr<fw::FolderItem>& file);
    void loadPDF2(const std::shared_ptr<fw::FolderItem>& file);
    // "Apply...", "PDF 2 Offsets ...", "Clear" and "Check All Pages" work only while the
    // engine holds both documents.
    void enableControls();
    // The page navigator offers the engine's comparison pages and shows its current page.
    void setNumPages();
    // Replaces the popup's rows by the decimal numbers first to last (none when first > last);
    // selects no row.
    static void fillIntegerPopupMenu(fw::PopupMenu& menu, qint32 first, qint32 last);

    // ---- Comparison settings ----

    // Shows the colour as the swatch in the colour well.
    void fillImageWell(fw::Color colour);
    // The offsets button's help tag: "PDF 2 Offsets:", "X: …", "Y: …" on three lines, in the
    // engine's unit.
    void buildPDF2OffsetsButtonHelpTag();

    // ---- ifPDFRasterListener (the check's cancel and end have nothing to do here) ----
    // Writes the diagnostic line "Progress method - numPages = …   |   currentPage = …".
    void autoCheckProgress(qint32 numPages, qint32 currentPage, qint32 count) override;
    // The standard pointer again, the page navigator and the buttons from the engine.
    void newPixReady() override;
    // Rewrites the four margin fields and the offsets button's help tag from the engine.
    void paramsChanged() override;
    // Shows the margins in the new unit.
    void uomChanged(qint32 unit) override;

    // Set while paramsChanged writes the margin fields.
    bool mUIUpdateInProgress = false;

    // ---- Controls, named as in the design ----
    QWidget* content;
    fw::BevelButton* BevelButton1;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox5;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    QPushButton* pbAutocheck;
    QPushButton* pbClear;
    fw::Canvas* Canvas1;
    QLineEdit* stPath1;
    QPushButton* PushButton3;
    QLabel* StaticText1;
    fw::PopupMenu* puStart1;
    QLineEdit* stPath2;
    QPushButton* PushButton4;
    QLabel* StaticText4;
    fw::PopupMenu* puStart2;
    contPageSelector* contPageSelector1;
    QLabel* stBox;
    fw::PopupMenu* puBox;
    QLabel* stHighlight;
    fw::ImageWell* ImageWell1;
    QLabel* stRes;
    fw::PopupMenu* puRes;
    QLabel* stRes1;
    fw::BevelButton* bevelPDF2Offsets;
    QLabel* stTolerance;
    contSensitivtySlider* contSensitivtySlider1;
    QLabel* stRes2;
    fw::PopupMenu* puMode;
    QFrame* Separator1;
    QLabel* stIgnoreLeft;
    QLabel* stIgnoreTop2;
    gaUnitsContainer* gaUnitsIgnoreLeft;
    QLabel* stIgnoreRight;
    gaUnitsContainer* gaUnitsIgnoreRight;
    QLabel* stIgnoreTop;
    gaUnitsContainer* gaUnitsIgnoreTop;
    QLabel* stIgnoreTop1;
    gaUnitsContainer* gaUnitsIgnoreBottom;
    fw::PopupMenu* puApplyIgnore;
    QLabel* stUnits;
    fw::PopupMenu* puUnits;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Moved() override;
    void Event_Resized() override;

private:
    winController();
    void createControls();
    void connectControls();
    // The rows the controls' Open handlers put in.
    void fillPopups();

    // Collapse button.
    void BevelButton1_Action();
    // The window's fixed size for a content height.
    void setContentHeight(int height);

    // Documents and pages.
    void PushButton3_Action();
    void PushButton4_Action();
    void puStart1_Change(int index);
    void puStart2_Change(int index);
    void contPageSelector1_valueChanged(qint32 page);
    void pbClear_Action();
    void pbAutocheck_Action();
    // Browse for document 1 or 2.
    void browse(int pdfNumber);
    // loadPDF1 and loadPDF2 for document 1 or 2.
    void loadPDF(int pdfNumber, const std::shared_ptr<fw::FolderItem>& file);
    // Shows a document slot as not chosen.
    void showNoDocument(int pdfNumber);

    // Comparison settings.
    void puRes_Change(int index);
    void puBox_Change(int index);
    void puMode_Change(int index);
    void puUnits_Change(int index);
    void puApplyIgnore_Change(int index);
    void ImageWell1_MouseUp(int x, int y);
    void contSensitivtySlider1_valueChanged(double sensitivity);
    // The value-changed handler of one margin field: the field and the margin it writes.
    void ignoreField_ValueChanged(gaUnitsContainer* field,
                                  float modGlobals::pdfRasterizationParams::*margin);
    void bevelPDF2Offsets_Action();

    Collapse m_collapse = Collapse::Full;
};
