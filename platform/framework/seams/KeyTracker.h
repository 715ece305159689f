#pragma once
// Qt reports modifier keys on demand but not ordinary keys such as the space bar. This filter
// watches key events application-wide and remembers which keys are down, so the default key
// seam can answer for any key.

#include <QObject>
#include <QSet>

namespace fw {

class KeyTracker : public QObject {
    Q_OBJECT
public:
    // Installs the one tracker on the running QCoreApplication (once).
    static KeyTracker* instance();
    bool isDown(int qtKey) const { return m_down.contains(qtKey); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyTracker(QObject* parent);
    QSet<int> m_down;
};

} // namespace fw
