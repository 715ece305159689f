#pragma once
// The Qt application object the framework runs on. It is the last line of defence against
// exceptions: one that escapes an event handler Qt delivered directly is passed to the
// unhandled-exception handling instead of unwinding through Qt's event dispatch.

#include <QApplication>

namespace fw {

class QtApplication : public QApplication {
    Q_OBJECT
public:
    QtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace fw
