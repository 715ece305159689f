/*
 * Keeps a caption, a wheel and one boolean in step: a click runs buttonAction, which redraws both
 * children from the old state, flips it and then signals the new one.
 */
#include "controls/contProgressButton.h"

#include "controls/SmallSystemFont.h"

#include <QFont>

contProgressButton::contProgressButton(QWidget* parent)
    : QWidget(parent), fw::Control(this), BevelButton1(new fw::BevelButton(this)),
      ProgressWheel1(new fw::ProgressWheel(this))
{
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    BevelButton1->setGeometry(0, 0, 60, 18);
    BevelButton1->setText(QStringLiteral("Animate"));
    BevelButton1->setFont(smallSystemFont(10));
    ProgressWheel1->setGeometry(63, 1, 16, 16);
    ProgressWheel1->hide();
    connect(BevelButton1, &QPushButton::clicked, this, &contProgressButton::buttonAction);
}

void contProgressButton::Event_Open()
{
    // Hidden unless the toggle was switched on from code before the control first showed.
    ProgressWheel1->setVisible(value);
}

void contProgressButton::buttonAction()
{
    if (value) {
        ProgressWheel1->hide();
        BevelButton1->setText(QStringLiteral("Animate"));
    } else {
        ProgressWheel1->show();
        BevelButton1->setText(QStringLiteral("Stop"));
    }
    BevelButton1->setFont(smallSystemFont(10));
    // The flip waits until the branch above has read the old state, and precedes the signal so
    // that a handler reading the field finds the same state as its argument.
    value = !value;
    emit valueChanged(value);
}
