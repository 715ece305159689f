#include "framework/menus/MenuShortcuts.h"

#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuDispatch.h"

#include <QShortcut>
#include <QWidget>

namespace fw {

MenuShortcuts::MenuShortcuts(MenuBar& model, QWidget* owner)
    : QObject(owner), m_model(&model), m_owner(owner)
{
}

void MenuShortcuts::sync()
{
    if (m_model == nullptr || m_owner == nullptr)
        return;
    std::unordered_set<const MenuItem*> seen;
    collect(*m_model, seen);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (seen.count(it->first) == 0) {
            retire(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void MenuShortcuts::detachModel()
{
    m_model = nullptr;
    for (auto& entry : m_entries)
        retire(entry.second);
    m_entries.clear();
}

void MenuShortcuts::collect(const MenuItem& menu, std::unordered_set<const MenuItem*>& seen)
{
    for (int i = 0; i < menu.Count(); ++i) {
        const auto item = menu.Item(i);
        collect(*item, seen);
        if (item->keySequence().isEmpty() || item->isSeparator())
            continue;
        seen.insert(item.get());
        Entry& entry = m_entries[item.get()];
        if (entry.shortcut == nullptr || entry.item != item) {
            retire(entry);
            entry.item = item;
            // Window-level, so the shortcut works while the window is active and its menus
            // are closed. It stays enabled: whether the item may run is decided by the
            // enabling pass at the moment the key is pressed.
            entry.shortcut = new QShortcut(m_owner);
            entry.shortcut->setContext(Qt::WindowShortcut);
            const std::weak_ptr<MenuItem> weak = item;
            connect(entry.shortcut, &QShortcut::activated, this, [weak] {
                if (const auto chosen = weak.lock())
                    MenuDispatch::choose(*chosen);
            });
        }
        if (entry.shortcut->key() != item->keySequence())
            entry.shortcut->setKey(item->keySequence());
    }
}

void MenuShortcuts::retire(Entry& entry)
{
    // Deleted later, as it may be the shortcut being delivered; disabled at once so a new
    // shortcut for the same key is not ambiguous in the meantime.
    if (entry.shortcut != nullptr) {
        entry.shortcut->setEnabled(false);
        entry.shortcut->setKey(QKeySequence());
        entry.shortcut->deleteLater();
    }
    entry.shortcut = nullptr;
    entry.item.reset();
}

} // namespace fw
