#pragma once
// Menu commands bound by item name: the application object and each window own one table, so
// one handler serves an item of that name in any menu bar.

#include <QHash>
#include <QString>
#include <functional>

namespace fw {

class MenuHandlerTable {
public:
    using Handler = std::function<bool()>;

    // Binds (or rebinds) the handler for the name; an empty handler removes the binding.
    void bind(const QString& itemName, Handler handler);
    bool isBound(const QString& itemName) const { return m_handlers.contains(itemName); }
    // Runs the handler bound to the name. Returns its result, false when none is bound.
    bool invoke(const QString& itemName) const;

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace fw
