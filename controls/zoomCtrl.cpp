#include "controls/zoomCtrl.h"

#include "controls/SmallSystemFont.h"
#include "core/ProjectPictures.h"
#include "framework/controls/ModifierKeys.h"
#include "framework/seams/Seams.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

const QVector<qint32> kStandardPresets = {25, 50, 75, 100, 125, 150, 175, 200, 300, 400, 500, 600};
// Rows after the presets: the separator and the three fit rows, never matched by value.
constexpr int kRowsAfterPresets = 4;

QFont boldFont(int pixelSize)
{
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

fw::BevelButton* makeButton(QWidget* parent, QRect geometry, const QString& caption,
                            const QString& helpTag, int fontSize)
{
    auto* button = new fw::BevelButton(parent);
    button->setGeometry(geometry);
    button->setText(caption);
    button->setToolTip(helpTag);
    button->setFont(boldFont(fontSize));
    return button;
}

} // namespace

zoomCtrl::zoomCtrl(QWidget* parent)
    : QWidget(parent), fw::Control(this),
      bbMinus(makeButton(this, {6, 7, 20, 20}, QStringLiteral("-"), QStringLiteral("Decrease zoom"),
                         13)),
      bbPlus(makeButton(this, {27, 7, 20, 20}, QStringLiteral("+"), QStringLiteral("Increase zoom"),
                        12)),
      ComboBox1(new fw::PopupMenu(this)),
      bbFitWidth(makeButton(this, {129, 7, 22, 20}, {}, QStringLiteral("Fit width"), 13)),
      bbFitHeight(makeButton(this, {153, 7, 22, 20}, {}, QStringLiteral("Fit height"), 12)),
      bbFitPage(makeButton(this, {177, 7, 22, 20}, {}, QStringLiteral("Fit page"), 12))
{
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());

    ComboBox1->setGeometry(54, 6, 68, 20);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setAttribute(Qt::WA_MacShowFocusRect, false);
    ComboBox1->setFont(smallSystemFont());
    // The combo box is the focus widget and hands keys to its line edit itself, so the key
    // filter sits on the box.
    ComboBox1->installEventFilter(this);
    // The combo box in front of the buttons: tab order as designed.
    setTabOrder(ComboBox1, bbPlus);
    setTabOrder(bbPlus, bbMinus);
    setTabOrder(bbMinus, bbFitHeight);
    setTabOrder(bbFitHeight, bbFitWidth);
    setTabOrder(bbFitWidth, bbFitPage);

    // activated comes only from the user's pick, never from the control's own text and
    // selection changes, which would otherwise read as a choice.
    connect(ComboBox1, &QComboBox::activated, this, &zoomCtrl::ComboBox1_Change);
    connect(bbPlus, &QPushButton::clicked, this, &zoomCtrl::bbPlus_Action);
    connect(bbMinus, &QPushButton::clicked, this, &zoomCtrl::bbMinus_Action);
    connect(bbFitWidth, &QPushButton::clicked, this, [this] { setMode(kFitWidth); });
    connect(bbFitHeight, &QPushButton::clicked, this, [this] { setMode(kFitHeight); });
    connect(bbFitPage, &QPushButton::clicked, this, [this] { setMode(kFitPage); });
    showModeButtons(kModeNone);
}

void zoomCtrl::Event_Open()
{
    fillPopup(kStandardPresets);
    setValue(100, true);
    setMode(kModeNone);
    emit Open2();
}

// ---- List and text ----

void zoomCtrl::fillPopup(const QVector<qint32>& presets)
{
    presetVals = presets;
    uiUpdateInProgress = true;
    ComboBox1->clear();
    for (const qint32 preset : presets)
        ComboBox1->AddRow(getTextFromVal(preset), fw::Variant(preset));
    ComboBox1->insertSeparator(ComboBox1->count());
    ComboBox1->AddRow(QStringLiteral("Fit Width"));
    ComboBox1->setRowTag(ComboBox1->ListCount() - 1, fw::Variant(kFitWidth));
    ComboBox1->AddRow(QStringLiteral("Fit Height"));
    ComboBox1->setRowTag(ComboBox1->ListCount() - 1, fw::Variant(kFitHeight));
    ComboBox1->AddRow(QStringLiteral("Fit Page"));
    ComboBox1->setRowTag(ComboBox1->ListCount() - 1, fw::Variant(kFitPage));
    uiUpdateInProgress = false;
}

QString zoomCtrl::getTextFromVal(qint32 value) const
{
    return QString::number(value) + QStringLiteral(" %");
}

qint32 zoomCtrl::getValFromText(const QString& text) const
{
    QString rest = text;
    rest.remove(QLatin1Char('%')).remove(QLatin1Char(' '));
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(rest);
    if (!match.hasMatch())
        return 0;
    const double number = std::trunc(match.captured(0).toDouble());
    constexpr double kMax = std::numeric_limits<qint32>::max();
    constexpr double kMin = std::numeric_limits<qint32>::min();
    // Digit strings too long for a double read as infinity, which clamps the same way.
    if (!(number <= kMax))
        return std::numeric_limits<qint32>::max();
    if (!(number >= kMin))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(number);
}

QString zoomCtrl::comboText() const
{
    return ComboBox1->currentText();
}

void zoomCtrl::setComboText(const QString& text)
{
    ComboBox1->setEditText(text);
}

void zoomCtrl::selectAllComboBoxText()
{
    ComboBox1->lineEdit()->selectAll();
}

void zoomCtrl::setListIndexFromValue(const fw::Variant& value)
{
    for (int row = 0; row <= ComboBox1->ListCount() - 1 - kRowsAfterPresets; ++row) {
        if (ComboBox1->RowTag(row) == value) {
            ComboBox1->setListIndex(row);
            return;
        }
    }
}

// ---- Values ----

void zoomCtrl::setComboBoxText(const QString& text)
{
    const qint32 v = getValFromText(text);
    lastGoodVal = v;
    mCurrentValue = v;
    emit valChangedEvent(v);
    setComboText(getTextFromVal(v));
    fw::seams().focusWindowItself(this);
}

void zoomCtrl::setComboBoxValue(qint32 value)
{
    setComboBoxText(QString::number(value));
}

void zoomCtrl::setValue(qint32 value, bool silent)
{
    if (silent) {
        uiUpdateInProgress = true;
        setComboText(getTextFromVal(value));
        setListIndexFromValue(fw::Variant(value));
        uiUpdateInProgress = false;
        // A rejected entry then brings back the value on display, not an older one.
        lastGoodVal = value;
    } else {
        setComboBoxValue(value);
    }
    mCurrentValue = value;
}

void zoomCtrl::commitAttempt()
{
    const qint32 v = getValFromText(comboText());
    if (v > maxVal || v < minVal) {
        fw::seams().beep();
        setComboText(getTextFromVal(lastGoodVal));
        selectAllComboBoxText();
        return;
    }
    setComboBoxText(comboText());
}

void zoomCtrl::bbPlus_Action()
{
    setMode(kModeNone);
    const qint32 v = getValFromText(comboText());
    for (const qint32 preset : presetVals) {
        if (preset > v) {
            setComboBoxValue(preset);
            return;
        }
    }
    fw::seams().beep();
}

void zoomCtrl::bbMinus_Action()
{
    setMode(kModeNone);
    const qint32 v = getValFromText(comboText());
    for (auto preset = presetVals.crbegin(); preset != presetVals.crend(); ++preset) {
        if (*preset < v) {
            setComboBoxValue(*preset);
            return;
        }
    }
    fw::seams().beep();
}

// ---- Fit modes ----

void zoomCtrl::showModeButtons(qint32 mode)
{
    bbFitWidth->setValue(mode == kFitWidth);
    bbFitWidth->setIcon(mode == kFitWidth ? ProjectPictures::fitWidthSelected()
                                          : ProjectPictures::fitWidthNormal());
    bbFitHeight->setValue(mode == kFitHeight);
    bbFitHeight->setIcon(mode == kFitHeight ? ProjectPictures::fitHeightSelected()
                                            : ProjectPictures::fitHeightNormal());
    bbFitPage->setValue(mode == kFitPage);
    bbFitPage->setIcon(mode == kFitPage ? ProjectPictures::fitPageSelected()
                                        : ProjectPictures::fitPageNormal());
}

void zoomCtrl::setMode(qint32 mode)
{
    if (mode == currentMode)
        return;
    if (mode == kModeNone) {
        showModeButtons(kModeNone);
        currentMode = kModeNone;
        if (modeSetEvent)
            modeSetEvent(kModeNone);
        return;
    }
    if (mode == kFitWidth || mode == kFitHeight || mode == kFitPage)
        showModeButtons(mode);
    const qint32 r = modeSetEvent ? modeSetEvent(mode) : 0;
    // An owner with nothing to fit answers 0; the zoom on display stays, and so do the values
    // behind it. A negative answer is treated the same: a zoom of 0 % or below means nothing,
    // the picture view refuses such a scale, and committing it would leave the box and the
    // window's title showing a zoom the picture does not have.
    if (r > 0) {
        mCurrentValue = r;
        lastGoodVal = r;
        setComboBoxValue(r);
    }
    if (mModesStick) {
        currentMode = mode;
    } else {
        currentMode = kModeNone;
        showModeButtons(kModeNone);
    }
    fw::seams().focusWindowItself(this);
}

// ---- Children's events ----

void zoomCtrl::ComboBox1_Change(int index)
{
    if (uiUpdateInProgress || index < 0)
        return;
    const qint32 t = ComboBox1->RowTag(index).IntegerValue();
    if (t < 1) {
        setMode(t);
        // Picking a row put its caption in the box; when no fit value replaced it, the zoom
        // on display comes back.
        if (comboText() != getTextFromVal(mCurrentValue))
            setComboText(getTextFromVal(mCurrentValue));
    } else {
        setMode(kModeNone);
        setComboBoxText(comboText());
    }
}

bool zoomCtrl::ComboBox1_KeyDown(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text == QStringLiteral(" "))
        return true;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Backspace:
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Editing keys of the box's text, as left and right are: in a one-line text field up
        // and down go to the start or the end of the text. Qt's combo box would instead step
        // through the rows, commit each preset and reach the fit rows.
        if (key.key() == Qt::Key_Up)
            ComboBox1->lineEdit()->home(key.modifiers() & Qt::ShiftModifier);
        else
            ComboBox1->lineEdit()->end(key.modifiers() & Qt::ShiftModifier);
        return true;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        commitAttempt();
        return true;
    default:
        break;
    }
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return false;
    if (fw::isModifierOnlyKey(key.key()))
        return false;
    fw::seams().beep();
    return true;
}

void zoomCtrl::ComboBox1_GotFocus()
{
    // After the event: a click that gave the focus would place the caret over the selection.
    QTimer::singleShot(0, this, [this] {
        if (ComboBox1->hasFocus())
            selectAllComboBoxText();
    });
}

bool zoomCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox1) {
        if (event->type() == QEvent::KeyPress)
            return ComboBox1_KeyDown(static_cast<const QKeyEvent&>(*event));
        if (event->type() == QEvent::FocusIn)
            ComboBox1_GotFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void zoomCtrl::setEnabled(bool enabled)
{
    for (QWidget* child : {static_cast<QWidget*>(bbFitHeight), static_cast<QWidget*>(bbFitWidth),
                           static_cast<QWidget*>(bbFitPage), static_cast<QWidget*>(bbMinus),
                           static_cast<QWidget*>(bbPlus), static_cast<QWidget*>(ComboBox1)})
        child->setEnabled(enabled);
}

bool zoomCtrl::event(QEvent* event)
{
    // Qt hands the window's activation to every visible child widget.
    if (event->type() == QEvent::WindowActivate)
        setEnabled(isEnabled());
    return QWidget::event(event);
}
