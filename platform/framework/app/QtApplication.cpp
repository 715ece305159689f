/*
 * Wraps Qt's event delivery so that an exception from a handler is reported and the event counts
 * as not handled.
 */
#include "framework/app/QtApplication.h"

#include "framework/base/UnhandledException.h"

namespace fw {

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QtApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleUnhandledException(std::current_exception());
        return false;
    }
}

} // namespace fw
