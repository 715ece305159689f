/*
 * Runs the real modal message dialog and checks both how it looked and which button index it
 * answered. The call that shows the box does not return until the box is closed, so showAndAnswer
 * leaves a timer to find it from inside the dialog's own event loop. The timer copies what it sees
 * into Shown and then ends the box, and the tests compare that copy with the request afterwards.
 */
#include "framework/seams/Seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What the real dialog looked like while it was up.
struct Shown {
    bool seen = false;
    Qt::WindowModality modality = Qt::NonModal;
    // A QPointer turns null by itself if the window is destroyed, so the later comparison never
    // reads a dangling pointer.
    QPointer<QWidget> parent;
    QString text;
    QString explanation;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Qt's list of top-level widgets includes hidden ones, hence the visibility test. Null means the
// dialog is not up yet, and the poll tries again 10 ms later.
QMessageBox* visibleMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs the Qt dialog itself (the tests' main replaces it) and, once it is up, records it and
// presses the button with the caption `press`, or dismisses it without a button (as quitting
// the program would) when there is no such button.
int showAndAnswer(const fw::MessageDialogRequest& request, const QString& press, Shown& shown)
{
    fw::SeamOverride guard;
    fw::resetSeams();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* box = visibleMessageBox();
        if (box == nullptr)
            return;
        // Stopped before the box is touched, so no later tick can record or answer it a second
        // time.
        poll.stop();
        shown.seen = true;
        shown.modality = box->windowModality();
        shown.parent = box->parentWidget();
        shown.text = box->text();
        shown.explanation = box->informativeText();
        shown.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == press) {
                button->click();
                // Leaving here keeps the reject below for the case where no caption matched.
                return;
            }
        }
        box->reject();
    });
    poll.start();
    return fw::seams().messageDialog(request);
}

TEST(MessageDialogTest, ModalToItsParentWindowOnlyAndToTheApplicationWithoutOne)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controller"));
    window.show();

    struct Case {
        QWidget* parent;
        Qt::WindowModality modality;
    };
    for (const Case& c : {Case{&window, Qt::WindowModal}, Case{nullptr, Qt::ApplicationModal}}) {
        fw::MessageDialogRequest request;
        request.icon = fw::MessageIcon::Caution;
        request.message = QStringLiteral("Could not save application preferences");
        request.explanation = QStringLiteral("Disk full");
        request.parent = c.parent;
        Shown shown;
        EXPECT_EQ(showAndAnswer(request, QStringLiteral("OK"), shown), 0);
        SCOPED_TRACE(c.parent != nullptr ? "with a parent" : "without a parent");
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.modality, c.modality);
        EXPECT_EQ(shown.parent, c.parent);
        EXPECT_EQ(shown.text, request.message);
        EXPECT_EQ(shown.explanation, request.explanation);
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
    }
}

TEST(MessageDialogTest, AnswersTheIndexOfThePressedButtonAndTheLastWhenDismissedOtherwise)
{
    QWidget window;
    window.show();
    fw::MessageDialogRequest request;
    request.message = QStringLiteral("Save changes?");
    request.buttons = {QStringLiteral("Save"), QStringLiteral("Don't Save"),
                       QStringLiteral("Cancel")};
    request.parent = &window;

    struct Case {
        QString press;
        int index;
    };
    // "(none)" matches no caption, so the box is rejected and the answer is the last of three
    // buttons, index 2, the same as for Cancel.
    const Case cases[] = {{"Save", 0}, {"Don't Save", 1}, {"Cancel", 2}, {"(none)", 2}};
    for (const Case& c : cases) {
        Shown shown;
        EXPECT_EQ(showAndAnswer(request, c.press, shown), c.index) << c.press.toStdString();
        EXPECT_TRUE(shown.seen);
    }
}

} // namespace
