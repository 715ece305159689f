#pragma once
// The framework's up-down arrows: a narrow pair of arrow buttons, one above the other, that
// step a value belonging to someone else. Pressing the upper half raises Up, the lower half
// Down; held down, the arrow repeats after a pause. With the keyboard focus the up and down
// arrow keys do the same. The control keeps no value of its own. GUI thread only.

#include <QTimer>
#include <QWidget>

namespace fw {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {13, 23}; }

signals:
    void Up();
    void Down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Arrow { None, Up, Down };
    void step(Arrow arrow);
    void stopRepeating();

    Arrow m_pressed = Arrow::None;
    QTimer m_repeat;
};

} // namespace fw
