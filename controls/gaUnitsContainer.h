#pragma once
// A length field with its unit label, embedded in a window as one control: the controller's
// ignored margins use it, and gaUnitsContainerWithArrows adds stepping arrows. The container
// passes the field's events on (containerValidateEvent, containerValueChangedEvent) and offers
// its owner a few methods in points. The owner calls setProps and setUnits from its Open, after
// the field's own Open. GUI thread only.

#include "framework/controls/Control.h"

#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

class QLabel;
class gaUnitsEditField;

class gaUnitsContainer : public QWidget, public fw::Control {
    Q_OBJECT
public:
    // Where the children lie at the design size; the label keeps its distance to the right edge.
    struct Layout {
        QSize design;
        QRect field;
        QRect label;
        // Picas widen the field over the hidden label.
        bool fieldCoversLabelForPicas;
    };

    explicit gaUnitsContainer(QWidget* parent = nullptr);

    // When not empty, the label shows a long unit word followed by this text.
    QString mySuffixLabel;

    // Answers whether a value may be committed; unset means every commit is refused.
    std::function<bool(double)> containerValidateEvent;

    // Clears the field's selection (the Qt focus is left alone: QWidget::clearFocus is hidden
    // here on purpose, under the name the windows use).
    void clearFocus();
    // A length with its unit suffix, as in a help tag: "-####" and the field's decimal rules
    // with digits, then " pts.", " in.", " mm.", " cm."; picas in the pica form without a
    // suffix; any other unit the empty text.
    static QString getTextFromPoints(double points, qint32 units, qint32 digits);
    // The field's live value.
    double getValueInPoints() const;
    void setProps(bool negatives, bool decimals, qint32 digits);
    void setTheFocus();
    void setYourFocus();
    // Shows the same length in another unit and labels it.
    void setUnits(qint32 units);
    // Sets and shows a committed value without asking the owner; reports it when notify is true.
    void setValueInPoints(double valueInPoints, bool notify);

    gaUnitsEditField* gaUnitsEditField1;
    QLabel* StaticText1;

signals:
    void containerValueChangedEvent();

protected:
    gaUnitsContainer(QWidget* parent, const Layout& layout);

    void resizeEvent(QResizeEvent* event) override;

    qint32 myUnits = 0;

private:
    void placeChildren();

    Layout m_layout;
    bool m_fieldCoversLabel = false;
};
