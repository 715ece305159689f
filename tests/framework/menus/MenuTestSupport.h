#pragma once
// Helpers shared by the menu tests: an item that records its own action, and a fixture that
// leaves the global dispatch hooks and the unhandled-exception handler as it found them.

#include "framework/base/UnhandledException.h"
#include "framework/menus/MenuDispatch.h"
#include "framework/menus/MenuItem.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace menutest {

// Records "action:<name>" in a shared log when chosen; `handles` is its verdict.
class RecordingItem : public fw::MenuItem {
public:
    RecordingItem(const QString& name, QStringList& log, bool handles = false)
        : MenuItem(name), m_log(log), m_handles(handles)
    {
        setName(name);
    }
    void setHandles(bool handles) { m_handles = handles; }

protected:
    bool Event_Action() override
    {
        m_log << QStringLiteral("action:") + Name();
        return m_handles;
    }

private:
    QStringList& m_log;
    bool m_handles;
};

inline std::shared_ptr<fw::MenuItem> item(const QString& name, const QString& shortcut = {},
                                          bool autoEnable = true)
{
    auto made = std::make_shared<fw::MenuItem>(name);
    made->setName(name);
    made->setKeyboardShortcut(shortcut);
    made->setAutoEnable(autoEnable);
    return made;
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::setUnhandledExceptionHandler([this](std::exception_ptr error) {
            unhandled << fw::describeException(error);
            return true;
        });
    }
    void TearDown() override
    {
        fw::MenuDispatch::setEnabler({});
        fw::MenuDispatch::setRouter({});
        fw::setUnhandledExceptionHandler({});
    }

    // Installs hooks that log "enable" and "route:<name>"; the router answers `routes`.
    void recordHooks(bool routes = true)
    {
        fw::MenuDispatch::setEnabler([this] { log << QStringLiteral("enable"); });
        fw::MenuDispatch::setRouter([this, routes](fw::MenuItem& chosen) {
            log << QStringLiteral("route:") + chosen.Name();
            return routes;
        });
    }

    QStringList log;
    QStringList unhandled;
};

} // namespace menutest
