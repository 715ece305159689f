#pragma once
// The one window of a kind that a program class hands out through its static accessors
// (winController::instance and ::existing): made on first use, forgotten when it goes, and
// made anew by the next use. GUI thread only.
//
// The window (a framework window, or a Qt dialog) belongs to Qt once made; the singleton only
// follows it, so a window deleted in any way (closed, deleted by module finalisation or by a
// test) is forgotten and never handed out dangling. A framework window deletes itself when it
// closes, but only later (deferred deletion); `Forget` says what it is in between:
//   - WhenDestroyed: still the window, handed out until it is deleted;
//   - WhenClosed (framework windows only): gone at once, so the next instance() makes a new
//     one while the closed one waits for its deletion.
// forget() drops the window at once, for a window that leaves without closing (hidden and
// deleted later).

#include "framework/app/Window.h"

#include <QPointer>
#include <QWidget>
#include <type_traits>
#include <utility>

namespace fw {

enum class ForgetWindow { WhenDestroyed, WhenClosed };

template <class T, ForgetWindow Forget = ForgetWindow::WhenDestroyed>
class WindowSingleton {
    static_assert(std::is_base_of_v<QWidget, T>, "a WindowSingleton holds a window");
    static_assert(Forget == ForgetWindow::WhenDestroyed || std::is_base_of_v<Window, T>,
                  "only a framework window tells that it has closed");

public:
    WindowSingleton() = default;
    WindowSingleton(const WindowSingleton&) = delete;
    WindowSingleton& operator=(const WindowSingleton&) = delete;

    // The window, or nullptr when there is none; never makes one.
    T* existing() const
    {
        T* const window = m_window.data();
        if constexpr (Forget == ForgetWindow::WhenClosed) {
            if (window != nullptr && window->isClosed())
                return nullptr;
        }
        return window;
    }

    // The window. When there is none, `make()` makes it (the class's own accessor passes a
    // lambda, as its constructor is private), the singleton keeps it, and only then
    // `made(window)` runs: a call back in from there (a window that logs while it opens)
    // finds this window instead of making a second one. Returns the window kept after that:
    // nullptr if `made` deleted it.
    template <class Make, class Made>
    T* instance(Make&& make, Made&& made)
    {
        if (existing() == nullptr) {
            m_window = std::forward<Make>(make)();
            if (!m_window.isNull())
                std::forward<Made>(made)(*m_window);
        }
        return m_window.data();
    }
    template <class Make>
    T* instance(Make&& make)
    {
        return instance(std::forward<Make>(make), [](T&) {});
    }

    // Lets go of the window without deleting it; the next instance() makes a new one.
    void forget() { m_window.clear(); }

private:
    QPointer<T> m_window;
};

} // namespace fw
