#pragma once
// The framework's progress wheel: the small spinning busy indicator, drawn as a ring of
// spokes whose brightness runs round. It has no progress value; it spins whenever it is
// visible on screen, and its timer runs only then, so a hidden wheel costs nothing.
// Main thread only.

#include <QTimer>
#include <QWidget>

namespace fw {

class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpokes = 12;

    explicit ProgressWheel(QWidget* parent = nullptr);

    // Whether the wheel is turning now (shown on screen).
    bool isSpinning() const { return m_timer.isActive(); }
    // The spoke drawn darkest, 0 to kSpokes - 1; it moves on by one every step.
    int leadingSpoke() const { return m_leading; }

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void step();

    QTimer m_timer;
    int m_leading = 0;
};

} // namespace fw
