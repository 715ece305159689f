#pragma once
// One QMenuBar's rendering of a MenuBar. It lives as a child of the QMenuBar and keeps one Qt
// action (or QMenu) per item. Updates reconcile the Qt side with the model in place instead of
// rebuilding, because they arrive while a menu is open (the enabling pass runs from
// aboutToShow) and while a menu action is being delivered; anything dropped is deleted later.

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace fw {

class MenuBar;
class MenuItem;

class MenuBarView : public QObject {
    Q_OBJECT
public:
    MenuBarView(MenuBar& model, QMenuBar* view);

    MenuBar* model() const { return m_model; }
    // Brings the QMenuBar in line with the model.
    void sync();
    // The model is going away: empties the QMenuBar and lets go of the model.
    void detachModel();

private:
    struct Node {
        std::shared_ptr<MenuItem> item;
        QPointer<QAction> action; // for a menu, its menuAction()
        QPointer<QMenu> menu;     // set when the item is shown as a menu
    };

    void syncChildren(QWidget* container, const MenuItem& parent, bool titleLevel,
                      std::unordered_set<const MenuItem*>& seen);
    Node& nodeFor(const std::shared_ptr<MenuItem>& item, bool asMenu);
    static void apply(const Node& node);
    static void arrange(QWidget* container, const QList<QAction*>& desired);
    static void retire(Node& node);
    void onTriggered(const std::weak_ptr<MenuItem>& item, QAction* action);
    void onAboutToShow();

    MenuBar* m_model;
    QPointer<QMenuBar> m_view;
    std::unordered_map<const MenuItem*, Node> m_nodes;
};

} // namespace fw
