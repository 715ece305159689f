// Test entry point: GoogleTest inside a QApplication, so widget, picture and event-loop code
// can run in any test. The platform is chosen by QT_QPA_PLATFORM (offscreen unless set).
#include "framework/seams/Seams.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs the binary outside CTest's environment: stay headless there too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A test never blocks on a dialog: one that nobody replaced fails the test instead.
    fw::seams().messageDialog = [](const fw::MessageDialogRequest& request) {
        ADD_FAILURE() << "unexpected message dialog: " << request.message.toStdString() << " / "
                      << request.explanation.toStdString();
        return 0;
    };
    // Nor does it hand an address to the desktop, whose browser or mail program could reach
    // out to the network.
    fw::seams().openURL = [](const QString& url) {
        ADD_FAILURE() << "unexpected URL opened: " << url.toStdString();
        return false;
    };
    fw::seams().openDialog = [](const fw::OpenDialogRequest& request) {
        ADD_FAILURE() << "unexpected open dialog: " << request.title.toStdString();
        return QString();
    };
    return RUN_ALL_TESTS();
}
