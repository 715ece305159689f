#pragma once
// The framework's timer: Off, Single (one Action after the period, then Off) or Multiple
// (an Action every period). It runs on the event loop of the main thread. fire() runs the
// Action at once as the end of a period does, so tests step a timer without waiting.

#include <QObject>
#include <QTimer>

namespace fw {

class Timer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off, Single, Multiple };

    explicit Timer(QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    // Switching on starts a new period; Off stops the timer.
    void setMode(Mode mode);
    int period() const { return m_timer.interval(); }
    void setPeriod(int milliseconds);

    // The end of a period: a Single timer goes Off, then Action is raised.
    void fire();

signals:
    void Action();

private:
    QTimer m_timer;
    Mode m_mode = Mode::Off;
};

} // namespace fw
