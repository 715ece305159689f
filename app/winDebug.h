#pragma once
// The developer's diagnostics window: shows the log as plain text and offers Clear, Quit and
// a Memory report. It exists only when the program was started with Shift held; the
// application's Open makes and shows it through instance().

#include "core/ifDebugReceiver.h"
#include "framework/app/Window.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class QPlainTextEdit;
class QPushButton;

class winDebug : public fw::Window, public ifDebugReceiver {
    Q_OBJECT
public:
    // The one window, made and shown on first use. Qt owns the widget once it is made (it is
    // deleted on close); the pointer is cleared when it is destroyed, so the next call makes a
    // new one.
    static winDebug* instance();
    // Whether the window exists at the moment, without making it.
    static bool exists();

    explicit winDebug(QWidget* parent = nullptr);
    ~winDebug() override;

    // ifDebugReceiver: appends the line at the very end of the text, whatever the user had
    // selected; a line that arrives while the window is hidden is lost.
    void handleMessage(const QString& message) override;

    // Button handlers (the buttons' Action events).
    void PushButton1_Action(); // Clear
    void PushButton2_Action(); // Quit
    void PushButton3_Action(); // Memory

    // Select All of the Edit menu; returns false so the command is not reported as handled.
    bool _EditSelectAll_Action();

    // The Memory report's lines: the summary, and one line per live object.
    static QString memorySummaryLine(int objectCount, qint64 bytesInUse);
    static QString objectLine(quint64 id, const QString& className, long refCount);

    QPlainTextEdit* EditField1() const { return m_editField1; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QPushButton* PushButton2() const { return m_pushButton2; }
    QPushButton* PushButton3() const { return m_pushButton3; }

protected:
    void Event_Open() override;
    void Event_Close() override;
    // Lays the controls out again whenever the content area changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();

    QPlainTextEdit* m_editField1 = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QPushButton* m_pushButton2 = nullptr;
    QPushButton* m_pushButton3 = nullptr;
    // The log holds its receivers by shared_ptr; this one does not own the window (Qt does),
    // so the window can be destroyed while listed only after it has unsubscribed.
    std::shared_ptr<ifDebugReceiver> m_subscription;
};
