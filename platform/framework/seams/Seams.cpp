/*
 * Supplies the default behind each seam and keeps the one set in force. defaultSeams bundles the
 * functions into a Seams value, slot holds such a value from first use, and seams hands out a
 * reference to it, so callers pick up a replaced entry on their next call. resetSeams and
 * SeamOverride assign over that same object. The cursor pictures live apart in cursorShapes, so
 * neither of them touches those.
 */
#include "framework/seams/Seams.h"

#include "framework/seams/DesktopURL.h"
#include "framework/seams/KeyTracker.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <map>

namespace fw {
namespace {

int qtMessageDialog(const MessageDialogRequest& request)
{
    QMessageBox box(request.parent);
    // exec() alone would block every window; an alert about one window blocks only that one
    // (shown as its sheet where the platform has sheets).
    box.setWindowModality(request.parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    switch (request.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Note:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Caution:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    const QStringList captions =
        request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
    // Kept in caption order, because Qt may lay the buttons out by role in another order; the
    // position in this list is the result.
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* button =
            box.addButton(captions[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        buttons.append(button);
        if (i == 0)
            box.setDefaultButton(button);
    }
    box.exec();
    // When no button of the list was clicked, indexOf gives -1, which becomes the last caption:
    // with Save, Discard and Cancel the result is 2, with the lone OK it is 0.
    const auto index = buttons.indexOf(box.clickedButton());
    return index < 0 ? static_cast<int>(captions.size() - 1) : static_cast<int>(index);
}

QString qtOpenDialog(const OpenDialogRequest& request)
{
    QStringList patterns;
    for (const auto& ext : request.extensions)
        patterns << QLatin1Char('*') + ext;
    // For the type application/pdf with the extension .pdf this builds "application/pdf (*.pdf)",
    // of which Qt matches the part in parentheses; with no extensions the filter stays empty and
    // restricts nothing.
    QString filter;
    if (!patterns.isEmpty())
        filter = request.filterTypes.join(QLatin1String(", ")) + QLatin1String(" (")
                 + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    return QFileDialog::getOpenFileName(request.parent, request.title, request.initialFolder,
                                        filter);
}

std::optional<QColor> qtChooseColor(const QColor& initial, const QString& prompt)
{
    const QColor chosen = QColorDialog::getColor(initial, nullptr, prompt);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool qtKeyDown(AsyncKey key)
{
    // Asks the system for the modifiers held now; the state Qt keeps from the last event could be
    // stale while no events are processed.
    const auto modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (key) {
    case AsyncKey::Shift:
        return modifiers.testFlag(Qt::ShiftModifier);
    case AsyncKey::Option:
        return modifiers.testFlag(Qt::AltModifier);
    // On macOS Qt by default reports the Command key as ControlModifier; elsewhere this is Ctrl.
    case AsyncKey::Command:
        return modifiers.testFlag(Qt::ControlModifier);
    case AsyncKey::Space: {
        auto* tracker = KeyTracker::instance();
        return tracker != nullptr && tracker->isDown(Qt::Key_Space);
    }
    }
    return false;
}

CommandResult qtRunCommand(const QString& program, const QStringList& args, int timeoutMs)
{
    CommandResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, args, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(1000);
    }
    result.output = process.readAllStandardOutput();
    // A process that crashed has no usable exit code, so it reports -1; what was read from its
    // standard output is still returned.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

struct CursorShape {
    QImage image;
    QPoint hotSpot;
};

std::map<CursorKind, CursorShape>& cursorShapes()
{
    static std::map<CursorKind, CursorShape> shapes;
    return shapes;
}

QCursor qtCursor(CursorKind kind)
{
    // A registered picture wins over Qt's shape for the same kind. The cursor is built at the
    // call, so a picture registered later does not change a cursor already set.
    const auto registered = cursorShapes().find(kind);
    if (registered != cursorShapes().end())
        return QCursor(QPixmap::fromImage(registered->second.image), registered->second.hotSpot.x(),
                       registered->second.hotSpot.y());
    switch (kind) {
    case CursorKind::Standard:
        return QCursor(Qt::ArrowCursor);
    case CursorKind::Wait:
        return QCursor(Qt::WaitCursor);
    case CursorKind::HandOpen:
        return QCursor(Qt::OpenHandCursor);
    case CursorKind::HandClosed:
        return QCursor(Qt::ClosedHandCursor);
    case CursorKind::PointingHand:
        return QCursor(Qt::PointingHandCursor);
    case CursorKind::MagnifyLarger:
    case CursorKind::MagnifySmaller:
        return QCursor(Qt::CrossCursor);
    case CursorKind::ResizeEastWest:
        return QCursor(Qt::SizeHorCursor);
    }
    return QCursor(Qt::ArrowCursor);
}

void qtSetCursor(CursorKind kind)
{
    if (QGuiApplication::instance() == nullptr)
        return;
    // Override cursors form a stack. Emptying it first leaves at most one, so repeated calls do
    // not pile up and a single Standard call brings the widgets' own cursors back.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    if (kind != CursorKind::Standard)
        QGuiApplication::setOverrideCursor(qtCursor(kind));
}

void qtSetWidgetCursor(QWidget* widget, CursorKind kind)
{
    if (widget == nullptr)
        return;
    // unsetCursor lets the widget follow its parent's cursor again, where setting an arrow would
    // pin it.
    if (kind == CursorKind::Standard)
        widget->unsetCursor();
    else
        widget->setCursor(qtCursor(kind));
}

void qtInvalidate(QWidget* widget, const QRect& rect)
{
    if (widget == nullptr)
        return;
    // isNull means width and height are both 0: QRect(5, 5, 0, 0) repaints the whole widget, while
    // QRect(0, 0, 0, 10) is empty but not null and repaints nothing.
    if (rect.isNull())
        widget->update();
    else
        widget->update(rect);
}

void qtFocusWindowItself(QWidget* widget)
{
    if (widget == nullptr)
        return;
    // Focus given by code ignores the focus policy, so the window takes it although a
    // person could not tab to it.
    widget->window()->setFocus(Qt::OtherFocusReason);
}

bool qtPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

// Ends a modal wait when its window goes off the screen for any reason.
class ModalEnd : public QObject {
public:
    ModalEnd(QWidget* window, QEventLoop& loop) : m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop.quit();
        // Only watches: the event goes on to the window, which handles it as usual.
        return false;
    }

private:
    QEventLoop& m_loop;
};

void qtRunModal(QWidget* window)
{
    if (window == nullptr)
        return;
    // The window may be deleted during the wait; this pointer then turns null, and the destroyed
    // signal ends the loop.
    QPointer<QWidget> guarded(window);
    QEventLoop loop;
    // Declared after the loop it refers to, so it is destroyed first and its filter goes with it.
    ModalEnd end(window, loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Set before show(), since Qt applies a modality change to a visible window only once it is
    // hidden and shown again.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    // A window closed before the loop starts (by code in its show handling) ends the wait.
    if (QWidget* shown = guarded.data(); shown == nullptr || !shown->isVisible())
        return;
    loop.exec();
    if (QWidget* still = guarded.data())
        still->setWindowModality(Qt::NonModal);
}

QRect qtMainScreenBounds()
{
    if (QGuiApplication::instance() == nullptr)
        return {};
    // The first screen in Qt's list is the primary one, the framework's Screen(0).
    const auto screens = QGuiApplication::screens();
    return screens.isEmpty() ? QRect() : screens.first()->geometry();
}

Seams defaultSeams()
{
    Seams s;
    s.messageDialog = qtMessageDialog;
    s.openDialog = qtOpenDialog;
    s.printDialog = qtPrintDialog;
    s.chooseColor = qtChooseColor;
    s.keyDown = qtKeyDown;
    s.openURL = [](const QString& url) { return QDesktopServices::openUrl(QUrl(desktopURL(url))); };
    s.runCommand = qtRunCommand;
    s.now = [] { return QDateTime::currentDateTime(); };
    s.ticks = [] { return std::chrono::steady_clock::now(); };
    s.beep = [] { QApplication::beep(); };
    s.setCursor = qtSetCursor;
    s.setWidgetCursor = qtSetWidgetCursor;
    s.invalidate = qtInvalidate;
    s.focusWindowItself = qtFocusWindowItself;
    s.mainScreenBounds = qtMainScreenBounds;
    s.installedFonts = [] { return QFontDatabase::families(); };
    s.runModal = qtRunModal;
    return s;
}

Seams& slot()
{
    static Seams s = defaultSeams();
    return s;
}

} // namespace

Seams& seams()
{
    return slot();
}

void setCursorShape(CursorKind kind, const QImage& image, QPoint hotSpot)
{
    // The picture is stored as a QImage; the pixmap, which needs a running GUI application, is
    // made when a cursor is asked for, so pictures can be registered earlier.
    if (image.isNull())
        cursorShapes().erase(kind);
    else
        cursorShapes()[kind] = CursorShape{image, hotSpot};
}

void resetSeams()
{
    slot() = defaultSeams();
}

// Copies the whole set, so nested guards must end in reverse order: if the outer one ended first,
// the inner one would later put the outer's replacements back.
SeamOverride::SeamOverride() : m_saved(slot()) {}

SeamOverride::~SeamOverride()
{
    slot() = m_saved;
}

} // namespace fw
