#pragma once
// A MenuBar's shortcuts on one window: one window-level QShortcut per item that has a
// shortcut, kept in step with the model. It lives as a child of the widget that owns the
// shortcuts (a window, or the QMenuBar a window shows).

#include <QObject>
#include <QPointer>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class QShortcut;
class QWidget;

namespace fw {

class MenuBar;
class MenuItem;

class MenuShortcuts : public QObject {
    Q_OBJECT
public:
    MenuShortcuts(MenuBar& model, QWidget* owner);

    MenuBar* model() const { return m_model; }
    void sync();
    // The model is going away: removes every shortcut and lets go of the model.
    void detachModel();

private:
    struct Entry {
        std::shared_ptr<MenuItem> item;
        QPointer<QShortcut> shortcut;
    };

    void collect(const MenuItem& menu, std::unordered_set<const MenuItem*>& seen);
    static void retire(Entry& entry);

    MenuBar* m_model;
    QPointer<QWidget> m_owner;
    std::unordered_map<const MenuItem*, Entry> m_entries;
};

} // namespace fw
