#include "framework/menus/MenuHandlerTable.h"

namespace fw {

void MenuHandlerTable::bind(const QString& itemName, Handler handler)
{
    if (handler)
        m_handlers.insert(itemName, std::move(handler));
    else
        m_handlers.remove(itemName);
}

bool MenuHandlerTable::invoke(const QString& itemName) const
{
    const auto it = m_handlers.constFind(itemName);
    if (it == m_handlers.constEnd())
        return false;
    // A copy: the handler may rebind its own name while it runs.
    const Handler handler = it.value();
    return handler();
}

} // namespace fw
