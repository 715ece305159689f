/*
 * Turns the timeouts of a QTimer into Action, with the mode deciding whether it repeats.
 */
#include "framework/app/Timer.h"

namespace fw {

Timer::Timer(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Off) {
        m_timer.stop();
        return;
    }
    m_timer.setSingleShot(mode == Mode::Single);
    m_timer.start();
}

void Timer::setPeriod(int milliseconds)
{
    m_timer.setInterval(milliseconds);
}

void Timer::fire()
{
    if (m_mode == Mode::Single) {
        // Goes Off before Action is raised, so a handler may switch the timer on again.
        m_mode = Mode::Off;
        m_timer.stop();
    }
    emit Action();
}

} // namespace fw
