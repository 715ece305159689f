#pragma once
// Everything the program asks of the outside world that a test must be able to replace:
// modal message dialogs, the open dialog, the asynchronous key state, URL opening, running a
// command, the clock, the beep, the mouse cursor and the main screen's size. Production code calls only these; the
// defaults use Qt. Tests swap single entries with SeamOverride and never block on a dialog.

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class QWidget;

namespace fw {

enum class MessageIcon { None, Note, Caution, Stop };

struct MessageDialogRequest {
    MessageIcon icon = MessageIcon::Note;
    QString message;       // the bold first line
    QString explanation;   // the smaller text under it
    QStringList buttons;   // first is the default button; empty means one "OK"
    QWidget* parent = nullptr;
};

struct OpenDialogRequest {
    QString title;
    QStringList filterTypes;  // FileType names, e.g. "application/pdf"
    QStringList extensions;   // the types' extensions, e.g. ".pdf"
    QString initialFolder;
    QWidget* parent = nullptr;
};

enum class AsyncKey { Shift, Option, Command, Space };

enum class CursorKind { Standard, Wait };

struct CommandResult {
    bool started = false;   // false: the program could not be run at all
    bool timedOut = false;
    int exitCode = -1;
    QByteArray output;      // standard output
};

struct Seams {
    // Shows a message dialog and waits for it; returns the index of the pressed button (the
    // last one when the dialog was closed otherwise). With a parent the dialog is modal to the
    // parent's window only, without one to the whole application.
    std::function<int(const MessageDialogRequest&)> messageDialog;
    // Asks for one file to open; returns its absolute path, or an empty string on cancel.
    std::function<QString(const OpenDialogRequest&)> openDialog;
    // Whether a key is held down at this moment.
    std::function<bool(AsyncKey)> keyDown;
    // Hands a URL (web or mailto) to the desktop; false when nothing took it.
    std::function<bool(const QString&)> openURL;
    // Runs a program directly (never through a shell) and waits at most timeoutMs.
    std::function<CommandResult(const QString& program, const QStringList& args, int timeoutMs)>
        runCommand;
    // Wall-clock time.
    std::function<QDateTime()> now;
    // Monotonic time, for intervals.
    std::function<std::chrono::steady_clock::time_point()> ticks;
    std::function<void()> beep;
    std::function<void(CursorKind)> setCursor;
    // The main screen's bounds in global coordinates (the whole screen, menu bar and panels
    // included); an empty rectangle when there is no screen.
    std::function<QRect()> mainScreenBounds;
};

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
