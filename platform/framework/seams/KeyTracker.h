#pragma once
// Qt reports modifier keys on demand but not ordinary keys such as the space bar. This filter
// watches key events application-wide and remembers which keys are down, so the default key
// seam can answer for any key.
//
// It also hands keys to the area under the pointer: a widget that claims a key over itself
// (claimKeyOver) receives that key's presses, and the releases that end them, while the
// pointer lies over it in the active window, in place of the widget that has the keyboard
// focus. So the space bar over a picture gives the hand tool even while a popup menu of the
// same window has the focus, and does not open that popup's list. The key still counts as
// down. Not while a popup list or menu is open, and not when the focus lies inside the area.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QKeyEvent;

namespace fw {

class KeyTracker : public QObject {
    Q_OBJECT
public:
    // Installs the one tracker on the running QCoreApplication (once).
    static KeyTracker* instance();
    bool isDown(int qtKey) const { return m_down.contains(qtKey); }

    // From now on the key goes to `area` while the pointer lies over it (see above); the
    // claim ends with the area.
    void claimKeyOver(QWidget* area, int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Claim {
        QPointer<QWidget> area;
        int qtKey;
    };

    explicit KeyTracker(QObject* parent);
    // The area that takes this key event in place of `receiver`, or nullptr.
    QWidget* claimantFor(QObject* receiver, const QKeyEvent& key) const;
    // Hands the key event to the area; true when it was handed over.
    bool handOver(QObject* receiver, QKeyEvent& key);

    QSet<int> m_down;
    QList<Claim> m_claims;
    // Keys whose press went to a claiming area: their releases follow it there.
    QSet<int> m_handedOver;
    bool m_handingOver = false;
};

} // namespace fw
