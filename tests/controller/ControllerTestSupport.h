#pragma once
// The controller window over a fresh engine with scripted threads (ManagerTest): the window
// is made and opened by the test, the program's pictures come from the built Resources, the
// PDF file type is registered for the open dialogs, and the colour picker, open dialog and
// beep are recorded. Every window the test made is gone again afterwards.

#include "ManagerTestSupport.h"
#include "controller/winAutoCheck.h"
#include "controller/winController.h"
#include "controller/winSetPDF2Offsets.h"
#include "core/FileTypes.h"
#include "framework/controls/PopupMenu.h"
#include "framework/files/FolderItem.h"
#include "framework/files/SpecialFolders.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

namespace controllertest {

class ControllerTest : public enginetest::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        FileTypes::Initialize();
        fw::setResourcesFolder(fw::FolderItem::FromPath(QStringLiteral(QV_BUILT_RESOURCES)));
        m_seams->beep = [this] { ++beeps; };
        m_seams->mainScreenBounds = [] { return QRect(0, 0, 1600, 1000); };
        m_seams->openDialog = [this](const fw::OpenDialogRequest& request) {
            openRequests.append(request.title + QLatin1Char('|')
                                + request.filterTypes.join(QLatin1Char(',')));
            return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        };
        m_seams->chooseColor = [this](const QColor& initial, const QString& prompt) {
            colourPrompts.append(prompt + QLatin1Char('|') + initial.name());
            return colourAnswer;
        };
        m_seams->focusWindowItself = [this](QWidget* widget) { focusedWindows.append(widget); };
    }

    void TearDown() override
    {
        delete winSetPDF2Offsets::existing();
        delete winAutoCheck::existing();
        delete winController::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::setResourcesFolder(nullptr);
        FileTypes::release();
        ManagerTest::TearDown();
    }

    // The controller, made and opened as start-up does.
    winController& window()
    {
        winController* w = winController::instance();
        w->ensureOpened();
        return *w;
    }

    // The user picks a row of a popup.
    static void choose(fw::PopupMenu* popup, int row)
    {
        popup->setListIndex(row);
        emit popup->activated(row);
    }

    static QStringList rowTexts(const fw::PopupMenu& popup)
    {
        QStringList texts;
        for (int row = 0; row < popup.ListCount(); ++row)
            texts << popup.itemText(row);
        return texts;
    }

    int beeps = 0;
    QStringList openRequests;
    QStringList openAnswers;
    QStringList colourPrompts;
    std::optional<QColor> colourAnswer;
    QList<QWidget*> focusedWindows;

private:
    fw::SeamOverride m_seams;
};

} // namespace controllertest
