#include "framework/controls/Control.h"

#include "framework/base/UnhandledException.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace fw {
namespace {

// Opens the control the first time its widget is shown. Qt shows a widget's children before
// the widget itself, so inner controls open first here too.
class OpenOnShow : public QObject {
public:
    OpenOnShow(QWidget* widget, Control* control) : QObject(widget), m_control(control)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            m_control->openControl();
        return QObject::eventFilter(watched, event);
    }

private:
    Control* m_control;
};

void openTree(QWidget* widget)
{
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            openTree(childWidget);
    if (auto* control = dynamic_cast<Control*>(widget))
        control->openControl();
}

} // namespace

Control::Control(QWidget* self) : m_self(self)
{
    new OpenOnShow(self, this);
}

Control::~Control() = default;

void Control::openControl()
{
    if (m_opened || m_opening)
        return;
    m_opening = true;
    for (QObject* child : m_self->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            openTree(childWidget);
    runGuarded([this] { Event_Open(); });
    m_opening = false;
    m_opened = true;
}

void Control::openControlsOf(QWidget* root)
{
    if (root != nullptr)
        openTree(root);
}

} // namespace fw
