#pragma once
// Everything the program asks of the outside world that a test must be able to replace:
// modal message dialogs and modal windows, the open dialog, the colour picker, the print dialog,
// the asynchronous key state, URL opening, running a command, the clock, the beep, the mouse
// cursors, the main screen's size, the installed fonts, repaint requests and moving the
// keyboard focus. Production code calls only these; the defaults use Qt.
// Tests swap single entries with SeamOverride and never block on a dialog.

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace fw {

enum class MessageIcon { None, Note, Caution, Stop, Question };

struct MessageDialogRequest {
    MessageIcon icon = MessageIcon::Note;
    QString message;     // the bold first line
    QString explanation; // the smaller text under it
    QStringList buttons; // first is the default button; empty means one "OK"
    QWidget* parent = nullptr;
};

struct OpenDialogRequest {
    QString title;
    QStringList filterTypes; // FileType names, e.g. "application/pdf"
    QStringList extensions;  // the types' extensions, e.g. ".pdf"
    QString initialFolder;
    QWidget* parent = nullptr;
};

enum class AsyncKey { Shift, Option, Command, Space };

// The pointer shapes. Qt has hands but no magnifiers: the program registers pictures for
// those (setCursorShape); until it does, they show as a cross.
enum class CursorKind {
    Standard,
    Wait,
    HandOpen,
    HandClosed,
    MagnifyLarger,
    MagnifySmaller,
    ResizeEastWest, // the left-right arrow over a divider
    PointingHand,   // over a link
};

struct CommandResult {
    bool started = false; // false: the program could not be run at all
    bool timedOut = false;
    int exitCode = -1;
    QByteArray output; // standard output
};

struct Seams {
    // Shows a message dialog and waits for it; returns the index of the pressed button (the
    // last one when the dialog was closed otherwise). With a parent the dialog is modal to the
    // parent's window only, without one to the whole application.
    std::function<int(const MessageDialogRequest&)> messageDialog;
    // Asks for one file to open; returns its absolute path, or an empty string on cancel.
    std::function<QString(const OpenDialogRequest&)> openDialog;
    // The print dialog for a printer, modal to the parent's window (to the whole application
    // without a parent). True when the user chose to print; the printer then holds the choices
    // made in the dialog (printer, pages, copies, a PDF file).
    std::function<bool(QPrinter& printer, QWidget* parent)> printDialog;
    // The colour picker: starts from `initial`, shows `prompt`; the colour the user confirmed,
    // or nothing on cancel.
    std::function<std::optional<QColor>(const QColor& initial, const QString& prompt)> chooseColor;
    // Whether a key is held down at this moment.
    std::function<bool(AsyncKey)> keyDown;
    // Hands a URL (web or mailto) to the desktop; false when nothing took it. The default
    // hands over desktopURL(url): a mailto address only with its message fields.
    std::function<bool(const QString&)> openURL;
    // Runs a program directly (never through a shell) and waits at most timeoutMs.
    std::function<CommandResult(const QString& program, const QStringList& args, int timeoutMs)>
        runCommand;
    // Wall-clock time.
    std::function<QDateTime()> now;
    // Monotonic time, for intervals.
    std::function<std::chrono::steady_clock::time_point()> ticks;
    std::function<void()> beep;
    // The application's cursor, shown over all of its windows (Standard gives each widget's
    // own cursor back).
    std::function<void(CursorKind)> setCursor;
    // One widget's own cursor, shown while the pointer is over it and no application cursor
    // is set.
    std::function<void(QWidget*, CursorKind)> setWidgetCursor;
    // The main screen's bounds in global coordinates (the whole screen, menu bar and panels
    // included); an empty rectangle when there is no screen.
    std::function<QRect()> mainScreenBounds;
    // The names of the font families installed on the system, in the system's order.
    std::function<QStringList()> installedFonts;
    // Asks for a repaint of a rectangle of a widget (widget coordinates); a null rectangle
    // asks for the whole widget. Tests replace it to see what a control invalidates.
    std::function<void(QWidget*, const QRect&)> invalidate;
    // Gives the keyboard focus to the window that holds the widget, so that none of the
    // window's controls keeps it.
    std::function<void(QWidget*)> focusWindowItself;
    // Shows a window modally to the whole application and waits in a nested event loop until
    // the window is hidden, closed or destroyed, or the application leaves its event loops.
    // Tests replace it to act on the window instead of waiting for a person.
    std::function<void(QWidget*)> runModal;
};

// Registers the picture shown for a cursor kind (used by the default cursor seams), with its
// hot spot. A null image removes the registration.
void setCursorShape(CursorKind kind, const QImage& image, QPoint hotSpot);

// The seams in force. Defaults are installed on first use.
Seams& seams();

// Restores the seams to the Qt defaults.
void resetSeams();

// Replaces seams for the lifetime of the object, then restores what was there before.
//   fw::SeamOverride guard;  guard->messageDialog = [](auto&) { return 0; };
class SeamOverride {
public:
    SeamOverride();
    ~SeamOverride();
    SeamOverride(const SeamOverride&) = delete;
    SeamOverride& operator=(const SeamOverride&) = delete;
    Seams* operator->() { return &seams(); }
    Seams& operator*() { return seams(); }

private:
    Seams m_saved;
};

} // namespace fw
