#pragma once
// A scroll bar that reports to a ScrollCanvas. The canvas binds it by name when it opens and
// from then on the bar tells the canvas of every change of its value, whether the user moved
// it or code set it, except while SetValues runs: the canvas updates its bars through
// SetValues after every move of its own, so its moves never come back as scroll requests.

#include <QScrollBar>

namespace fw {

class ScrollCanvas;

class SCScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SCScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~SCScrollBar() override;

    // Sets the maximum, then the value, without reporting the change.
    void SetValues(int value, int maximum);
    // Sets the maximum, then the value, reporting a change of the value to the canvas as if
    // the user had moved the bar.
    void SetValueAndDisplay(int value, int maximum);

    // The canvas this bar reports to; nullptr until a canvas binds it, and again once either
    // of the two is gone.
    ScrollCanvas* client = nullptr;
    // True only while SetValues changes the bar.
    bool noReportChange = false;

private:
    void valueChangedHandler();
};

} // namespace fw
