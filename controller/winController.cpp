#include "controller/winController.h"

#include "app/App.h"
#include "app/Menu_2_0.h"
#include "controls/contPageSelector.h"
#include "controls/contSensitivtySlider.h"
#include "controls/gaUnitsContainer.h"
#include "core/PrefKeys.h"
#include "core/ProjectPictures.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/app/Application.h"
#include "framework/app/WindowSingleton.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/PopupMenu.h"
#include "framework/seams/Seams.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <cmath>

namespace {

fw::WindowSingleton<winController> g_controller;

// Units popup row chosen when none is stored, or a stored one is no unit: inches.
constexpr int kDefaultUnitRow = 2;
constexpr int kUnitRows = 5;

// The banner below the content area: a canvas that draws its backdrop picture.
// The small system font of the design is 11 pixels high; Qt's point sizes would make the
// captions wider than the places the layout gives them.
constexpr int kSmallFontPixels = 11;
constexpr int kSmallestFontPixels = 8;

void smallFont(QWidget* control)
{
    QFont font = control->font();
    font.setPixelSize(kSmallFontPixels);
    control->setFont(font);
}

// A label whose caption is wider than its place in this font gets a smaller one, so it is
// read whole rather than cut off.
void fitCaption(QLabel* control)
{
    QFont font = control->font();
    for (int pixels = kSmallFontPixels; pixels > kSmallestFontPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(control->text()) <= control->width())
            break;
    }
    control->setFont(font);
}

template <class T>
T* place(T* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    return control;
}

QLabel* label(QWidget* parent, const QString& text, Qt::Alignment alignment, int left, int top,
              int width, int height)
{
    auto* control = place(new QLabel(text, parent), left, top, width, height);
    control->setAlignment(alignment | Qt::AlignVCenter);
    smallFont(control);
    fitCaption(control);
    return control;
}

QLabel* rightLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    return label(parent, text, Qt::AlignRight, left, top, width, height);
}

QGroupBox* groupBox(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* box = place(new QGroupBox(caption, parent), left, top, width, height);
    smallFont(box);
    return box;
}

QPushButton* pushButton(QWidget* parent, const QString& caption, int left, int top, int width,
                        int height)
{
    auto* button = place(new QPushButton(caption, parent), left, top, width, height);
    smallFont(button);
    return button;
}

fw::PopupMenu* popup(QWidget* parent, int left, int top, int width, int height,
                     const QString& helpTag)
{
    auto* menu = place(new fw::PopupMenu(parent), left, top, width, height);
    smallFont(menu);
    menu->setToolTip(helpTag);
    return menu;
}

QLineEdit* pathField(QWidget* parent, int left, int top, const QColor& background)
{
    auto* field =
        place(new QLineEdit(QStringLiteral("Select a PDF..."), parent), left, top, 188, 20);
    field->setReadOnly(true);
    field->setFrame(true);
    field->setFocusPolicy(Qt::NoFocus);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Text, QColor(84, 84, 84));
    colours.setColor(QPalette::Base, background);
    field->setPalette(colours);
    smallFont(field);
    return field;
}

gaUnitsContainer* marginField(QWidget* parent, int left, int top)
{
    auto* field = place(new gaUnitsContainer(parent), left, top, 80, 20);
    field->setToolTip(QStringLiteral(
        "Define areas around the page to be ignored when searching for differences."));
    return field;
}

} // namespace

winController* winController::instance()
{
    return g_controller.instance([] { return new winController(); });
}

winController* winController::existing()
{
    return g_controller.existing();
}

bool winController::isAcceptableLength(double valueInPoints)
{
    return std::isfinite(valueInPoints) && std::abs(valueInPoints) <= kMaxLengthInPoints;
}

winController::winController() : fw::Window(QStringLiteral("winController"))
{
    setTitle(QStringLiteral("Quorvex Control"));
    setWindowMenuBar(Menu_2_0::instance());
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // A palette beside the viewers: it stays above them, and the View menu's commands chosen
    // while it is active go to the front viewer.
    setFloating(true);
    content = new QWidget(this);
    setCentralWidget(content);
    createControls();
    fillPopups();
    connectControls();
    setContentHeight(kFullHeight);
}

void winController::createControls()
{
    QWidget* w = content;
    // Group boxes first, so the controls they frame lie above them; every control is a child
    // of the content area at its window position.
    GroupBox1 = groupBox(w, QStringLiteral("PDF 1"), 16, 19, 301, 84);
    GroupBox2 = groupBox(w, QStringLiteral("PDF 2"), 16, 109, 301, 84);
    GroupBox5 = groupBox(w, QStringLiteral("Page"), 16, 199, 301, 54);
    GroupBox3 = groupBox(w, QStringLiteral("PDF Rendering Settings"), 16, 299, 301, 88);
    GroupBox4 = groupBox(w, QStringLiteral("PDF Comparison Settings"), 16, 399, 301, 197);

    BevelButton1 = place(new fw::BevelButton(w), 306, 3, 23, 17);
    BevelButton1->setIcon(ProjectPictures::Full());

    pbAutocheck = pushButton(w, QStringLiteral("Check All Pages"), 16, 265, 114, 18);
    pbAutocheck->setToolTip(QStringLiteral(
        "Start a background check of all pages using the current PDF Rendering Settings."));
    pbAutocheck->setEnabled(false);
    pbClear = pushButton(w, QStringLiteral("Clear"), 257, 265, 60, 18);
    pbClear->setToolTip(QStringLiteral("Clear all PDF file-related information."));
    pbClear->setEnabled(false);

    Canvas1 = place(new fw::Canvas(w), -4, 610, 341, 55);
    Canvas1->setBackdrop(ProjectPictures::HalvornBanner());

    const QString startTag = QStringLiteral("First serial page to consider");
    stPath1 = pathField(w, 27, 43, QColor(243, 243, 243));
    PushButton3 = pushButton(w, QStringLiteral("Browse..."), 224, 43, 80, 20);
    StaticText1 = rightLabel(w, QStringLiteral("Start Page:"), 84, 73, 60, 20);
    puStart1 = popup(w, 148, 74, 65, 18, startTag);
    stPath2 = pathField(w, 27, 133, QColor(242, 242, 242));
    PushButton4 = pushButton(w, QStringLiteral("Browse..."), 224, 133, 80, 20);
    StaticText4 = rightLabel(w, QStringLiteral("Start Page:"), 84, 163, 60, 20);
    puStart2 = popup(w, 148, 164, 65, 18, startTag);

    contPageSelector1 = place(new contPageSelector(w), 84, 221, 165, 24);
    contPageSelector1->setEnabled(false);

    stBox = rightLabel(w, QStringLiteral("Box"), 15, 321, 30, 20);
    puBox = popup(w, 50, 322, 100, 20, QStringLiteral("Select the PDF \"box\" to rasterize."));
    stHighlight = rightLabel(w, QStringLiteral("Difference Highlight"), 162, 321, 110, 20);
    ImageWell1 = place(new fw::ImageWell(w), 276, 317, 28, 28);
    ImageWell1->setToolTip(
        QStringLiteral("Click to change the highlight color for found differences."));
    stRes = rightLabel(w, QStringLiteral("Res."), 16, 353, 31, 20);
    puRes = popup(w, 50, 354, 64, 20, QStringLiteral("Select the rasterization resolution."));
    stRes1 = label(w, QStringLiteral("ppi"), Qt::AlignLeft, 118, 354, 26, 20);
    bevelPDF2Offsets = place(new fw::BevelButton(w), 165, 354, 139, 20);
    bevelPDF2Offsets->setText(QStringLiteral("PDF 2 Offsets ..."));
    smallFont(bevelPDF2Offsets);
    bevelPDF2Offsets->setEnabled(false);

    stTolerance = rightLabel(w, QStringLiteral("Sensitivity"), 24, 421, 56, 18);
    contSensitivtySlider1 = place(new contSensitivtySlider(w), 87, 422, 219, 27);
    contSensitivtySlider1->setToolTip(QStringLiteral(
        "Select the threshhold in pixel values required to be considered \"different.\" Higher "
        "settings will find more differences."));
    stRes2 = rightLabel(w, QStringLiteral("Mode"), 53, 459, 56, 20);
    puMode = popup(w, 113, 459, 184, 20,
                   QStringLiteral("Choose between color and monochrome comparison modes."));
    Separator1 = place(new QFrame(w), 27, 489, 277, 5);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    stIgnoreLeft = rightLabel(w, QStringLiteral("Ignore"), 19, 503, 45, 20);
    stIgnoreTop2 = rightLabel(w, QStringLiteral("Left"), 59, 503, 30, 20);
    gaUnitsIgnoreLeft = marginField(w, 93, 501);
    stIgnoreRight = rightLabel(w, QStringLiteral("Right"), 180, 501, 40, 20);
    gaUnitsIgnoreRight = marginField(w, 224, 501);
    stIgnoreTop = rightLabel(w, QStringLiteral("Top"), 59, 533, 30, 20);
    gaUnitsIgnoreTop = marginField(w, 93, 533);
    stIgnoreTop1 = rightLabel(w, QStringLiteral("Bottom"), 180, 533, 40, 20);
    gaUnitsIgnoreBottom = marginField(w, 224, 533);
    puApplyIgnore =
        popup(w, 68, 566, 82, 20,
              QStringLiteral("Use one of the PDF \"boxes\" to apply to the fields above."));
    puApplyIgnore->setEnabled(false);
    stUnits = rightLabel(w, QStringLiteral("Units"), 171, 565, 28, 20);
    puUnits = popup(w, 204, 566, 100, 20, QStringLiteral("Select your preferred unit of measure."));
}

void winController::fillPopups()
{
    for (const char* unit : {"Points", "Picas", "Inches", "Millimeters", "Centimeters"})
        puUnits->AddRow(QString::fromLatin1(unit));
    puUnits->setListIndex(0);

    puStart1->setListIndex(-1);
    puStart2->setListIndex(-1);
    buildResPopup(true);

    const char* const boxes[] = {"Trim", "Crop", "Bleed", "Media", "Art"};
    for (int code = 0; code < 5; ++code)
        puBox->AddRow(QString::fromLatin1(boxes[code]), code);

    puMode->AddRow(QStringLiteral("Compare HSV VALUE ONLY"), 0);
    puMode->AddRow(QStringLiteral("Compare HSV Full Color"), 1);

    // Bleed comes before Crop here, unlike in the box popup.
    puApplyIgnore->AddRow(QStringLiteral("Apply..."));
    puApplyIgnore->AddRow(QStringLiteral("PDF 1 Trim"), 0);
    puApplyIgnore->AddRow(QStringLiteral("PDF 1 Bleed"), 2);
    puApplyIgnore->AddRow(QStringLiteral("PDF 1 Crop"), 1);
    puApplyIgnore->AddRow(QStringLiteral("PDF 2 Trim"), 0);
    puApplyIgnore->AddRow(QStringLiteral("PDF 2 Bleed"), 2);
    puApplyIgnore->AddRow(QStringLiteral("PDF 2 Crop"), 1);
    puApplyIgnore->setListIndex(0);
}

void winController::buildResPopup(bool /*unused*/)
{
    struct Row {
        const char* text;
        double factor;
    };
    // 300 ppi carries the decimal as written, not 300 / 72: stored settings hold that value.
    static const Row rows[] = {{"36", 0.5},  {"72", 1.0},  {"108", 1.5},
                               {"144", 2.0}, {"180", 2.5}, {"216", 3.0},
                               {"252", 3.5}, {"288", 4.0}, {"300", 4.16666667}};
    constexpr int kRows = int(std::size(rows));
    if (puRes->ListCount() == kRows)
        return;
    const int selected = puRes->ListIndex();
    puRes->clear();
    for (const Row& row : rows)
        puRes->AddRow(QString::fromLatin1(row.text), row.factor);
    puRes->setListIndex(selected >= 0 && selected < kRows ? selected : 1);
}

void winController::connectControls()
{
    connect(BevelButton1, &QPushButton::clicked, this, &winController::BevelButton1_Action);
    connect(PushButton3, &QPushButton::clicked, this, &winController::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &winController::PushButton4_Action);
    connect(puStart1, &QComboBox::activated, this, &winController::puStart1_Change);
    connect(puStart2, &QComboBox::activated, this, &winController::puStart2_Change);
    connect(contPageSelector1, &contPageSelector::valueChanged, this,
            &winController::contPageSelector1_valueChanged);
    connect(pbClear, &QPushButton::clicked, this, &winController::pbClear_Action);
    connect(pbAutocheck, &QPushButton::clicked, this, &winController::pbAutocheck_Action);

    connect(puRes, &QComboBox::activated, this, &winController::puRes_Change);
    connect(puBox, &QComboBox::activated, this, &winController::puBox_Change);
    connect(puMode, &QComboBox::activated, this, &winController::puMode_Change);
    connect(puUnits, &QComboBox::activated, this, &winController::puUnits_Change);
    connect(puApplyIgnore, &QComboBox::activated, this, &winController::puApplyIgnore_Change);
    connect(ImageWell1, &fw::ImageWell::MouseUp, this, &winController::ImageWell1_MouseUp);
    connect(contSensitivtySlider1, &contSensitivtySlider::valueChanged, this,
            &winController::contSensitivtySlider1_valueChanged);
    connect(bevelPDF2Offsets, &QPushButton::clicked, this, &winController::bevelPDF2Offsets_Action);

    using P = modGlobals::pdfRasterizationParams;
    const std::pair<gaUnitsContainer*, float P::*> margins[] = {
        {gaUnitsIgnoreLeft, &P::ignoreLeft},
        {gaUnitsIgnoreRight, &P::ignoreRight},
        {gaUnitsIgnoreTop, &P::ignoreTop},
        {gaUnitsIgnoreBottom, &P::ignoreBottom}};
    for (const auto& [field, margin] : margins) {
        field->containerValidateEvent = &winController::isAcceptableLength;
        connect(field, &gaUnitsContainer::containerValueChangedEvent, this,
                [this, field, margin] { ignoreField_ValueChanged(field, margin); });
    }
}

int winController::contentHeight() const
{
    return content->height();
}

void winController::setContentHeight(int height)
{
    // The menu bar lies inside the window on this platform: the window is that much taller.
    const QMenuBar* bar = menuBar();
    const int barHeight = bar->isNativeMenuBar() ? 0 : bar->sizeHint().height();
    const QSize size(kWidth, height + barHeight);
    // The user cannot resize the window; only this button changes its height.
    setFixedSize(size);
    modGlobals::xSmoothResize(*this, size.width(), size.height(), 0);
}

void winController::Event_Open()
{
    // What the controls' own Open does in the design: the margin fields take no negatives,
    // accept decimals and show one decimal digit.
    for (auto* field :
         {gaUnitsIgnoreLeft, gaUnitsIgnoreRight, gaUnitsIgnoreTop, gaUnitsIgnoreBottom})
        field->setProps(false, true, 1);

    if (auto* app = App::registeredApp(); app != nullptr && app->mCustomGraphic)
        Canvas1->setBackdrop(app->mCustomGraphic);

    const auto engine = modGlobals::thePDFManager();
    engine->subscribe(this);

    if (modGlobals::gThePrefs) {
        modGlobals::restoreWindowSizeAndPos(*this, PrefKeys::winMain, true);
        int row = kDefaultUnitRow;
        if (modGlobals::gThePrefs->hasPref(PrefKeys::uomIndex)) {
            // A hand-edited file may hold anything: a value that names no unit gives inches.
            const int stored = modGlobals::gThePrefs->getPref(PrefKeys::uomIndex).IntegerValue();
            if (stored >= 0 && stored < kUnitRows)
                row = stored;
        }
        puUnits->setListIndex(row);
        engine->setUOM(puUnits->ListIndex());
    }

    const modGlobals::pdfRasterizationParams p = engine->getRasterParams();
    fillImageWell(p.diffColor);
    buildResPopup(true);
    modGlobals::setPopupFromRowTag(*puRes, p.rasterFactor);
    modGlobals::setPopupFromRowTag(*puBox, p.pdfBoxIndex);
    modGlobals::setPopupFromRowTag(*puMode, p.comparisonMode);
    contSensitivtySlider1->setValue(p.toleranceVal);
    gaUnitsIgnoreBottom->setValueInPoints(double(p.ignoreBottom), false);
    gaUnitsIgnoreLeft->setValueInPoints(double(p.ignoreLeft), false);
    gaUnitsIgnoreRight->setValueInPoints(double(p.ignoreRight), false);
    gaUnitsIgnoreTop->setValueInPoints(double(p.ignoreTop), false);
    uomChanged(engine->getUOM());
}

// The controls keep their look while the window is inactive (puBox included): a floating
// window counts as inactive whenever the viewer beside it is in front, so dimmed controls
// would tell the user nothing but look unavailable while they still answer the first click;
// while the whole program is inactive the window is hidden anyway, unless no viewer is on
// screen (App's Deactivate).
void winController::Event_Activate()
{
    enableControls();
}

void winController::Event_Moved()
{
    modGlobals::saveWindowSizeAndPos(*this, PrefKeys::winMain);
}

void winController::Event_Resized()
{
    modGlobals::saveWindowSizeAndPos(*this, PrefKeys::winMain);
}

void winController::Event_Close()
{
    if (modGlobals::gThePrefs)
        modGlobals::gThePrefs->putPref(PrefKeys::uomIndex, puUnits->ListIndex());
    modGlobals::thePDFManager()->unsubscribe(this);
    if (auto* app = fw::Application::registered())
        app->Quit(0);
}

void winController::BevelButton1_Action()
{
    // The state is kept here rather than read back from the height, which a window manager
    // may have moved by a pixel.
    switch (m_collapse) {
    case Collapse::Full:
        m_collapse = Collapse::Half;
        setContentHeight(kHalfHeight);
        BevelButton1->setIcon(ProjectPictures::Half());
        break;
    case Collapse::Half:
        m_collapse = Collapse::Quarter;
        setContentHeight(kQuarterHeight);
        BevelButton1->setIcon(ProjectPictures::Quarter());
        break;
    case Collapse::Quarter:
        m_collapse = Collapse::Full;
        setContentHeight(kFullHeight);
        BevelButton1->setIcon(ProjectPictures::Full());
        for (QWidget* control :
             {static_cast<QWidget*>(stPath1), static_cast<QWidget*>(stPath2),
              static_cast<QWidget*>(contSensitivtySlider1), static_cast<QWidget*>(Canvas1)})
            fw::seams().invalidate(control, QRect());
        // Passing the focus through the four fields commits nothing new (their values are
        // the engine's); the window then takes the focus itself so no control keeps it.
        for (auto* field :
             {gaUnitsIgnoreBottom, gaUnitsIgnoreLeft, gaUnitsIgnoreRight, gaUnitsIgnoreTop})
            field->setYourFocus();
        fw::seams().focusWindowItself(this);
        break;
    }
}
