// The key tracker: which keys are down, and a claimed key handed to the area under the pointer
// in place of the focus widget (the space bar over a picture while a popup has the focus).

#include "framework/seams/KeyTracker.h"

#include "InputEvents.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A widget that takes the keyboard focus and logs the keys it receives.
class KeyLog : public QWidget {
public:
    KeyLog(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(100, 60);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override { record("press", event); }
    void keyReleaseEvent(QKeyEvent* event) override { record("release", event); }

private:
    void record(const char* what, QKeyEvent* event)
    {
        m_log.push_back(m_name + " " + what + " " + std::to_string(event->key()));
        event->accept();
    }
    std::string m_name;
    std::vector<std::string>& m_log;
};

class KeyTrackerClaims : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        area = new KeyLog("area", log);
        inside = new KeyLog("inside", log);
        inside->setParent(area);
        inside->setGeometry(0, 0, 20, 20);
        focus = new KeyLog("focus", log);
        layout->addWidget(area);
        layout->addWidget(focus);
        window.show();
        QApplication::setActiveWindow(&window);
        tracker()->claimKeyOver(area, Qt::Key_Space);
    }

    static fw::KeyTracker* tracker() { return fw::KeyTracker::instance(); }
    // A key as the keyboard delivers it: to the focus widget, the space bar typing a space.
    static void key(QEvent::Type type, int qtKey)
    {
        testsupport::keyToFocus(type, qtKey,
                                qtKey == Qt::Key_Space ? QStringLiteral(" ") : QString());
    }
    void pointerOver(QWidget* widget) { QCursor::setPos(widget->mapToGlobal(QPoint(50, 30))); }

    std::vector<std::string> log;
    QWidget window;
    KeyLog* area = nullptr;
    KeyLog* inside = nullptr;
    KeyLog* focus = nullptr;
};

const std::string space = std::to_string(Qt::Key_Space);

} // namespace

TEST_F(KeyTrackerClaims, AClaimedKeyGoesToTheAreaUnderThePointerOnlyThere)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int qtKey;
        std::vector<std::string> expected;
    };
    const std::string a = std::to_string(Qt::Key_A);
    // clang-format off
    const Case cases[] = {
        {"over the area", [&] { pointerOver(area); }, Qt::Key_Space,
         {"area press " + space, "area release " + space}},
        {"away from the area", [&] { pointerOver(focus); }, Qt::Key_Space,
         {"focus press " + space, "focus release " + space}},
        {"another key", [&] { pointerOver(area); }, Qt::Key_A,
         {"focus press " + a, "focus release " + a}},
        {"the focus inside the area", [&] { pointerOver(area); inside->setFocus(); },
         Qt::Key_Space, {"inside press " + space, "inside release " + space}},
        {"the area hidden", [&] { pointerOver(area); area->hide(); }, Qt::Key_Space,
         {"focus press " + space, "focus release " + space}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area->show();
        focus->setFocus();
        c.arrange();
        log.clear();
        key(QEvent::KeyPress, c.qtKey);
        EXPECT_TRUE(tracker()->isDown(c.qtKey)) << "the key counts as down wherever it went";
        key(QEvent::KeyRelease, c.qtKey);
        EXPECT_FALSE(tracker()->isDown(c.qtKey));
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(KeyTrackerClaims, TheReleaseFollowsItsPressWhereverThePointerHasGone)
{
    focus->setFocus();
    pointerOver(area);
    key(QEvent::KeyPress, Qt::Key_Space);
    pointerOver(focus);
    key(QEvent::KeyRelease, Qt::Key_Space);
    // A press that went to the focus widget keeps its release there too.
    key(QEvent::KeyPress, Qt::Key_Space);
    pointerOver(area);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(log, (std::vector<std::string>{"area press " + space, "area release " + space,
                                             "focus press " + space, "focus release " + space}));
}
