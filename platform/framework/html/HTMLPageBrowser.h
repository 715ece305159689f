#pragma once
// The drawing and mouse side of the HTML view: a read-only QTextBrowser that never navigates
// or reads a file by itself. Every resource a page asks for (pictures, style sheets) goes to
// `resourceLoader`; what it refuses is drawn as nothing, and the document's own fallbacks
// (reading the file system, decoding data: URLs) are never reached. A clicked link is only
// reported, with its address exactly as the page wrote it, once control is back in the event
// loop; the pointer entering or leaving a link is reported the same way, at once. The view
// that owns it decides what to load. GUI thread only.

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace fw {

class HTMLPageBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HTMLPageBrowser(QWidget* parent = nullptr);

    // Answers a resource request of the page: a QByteArray with the file's bytes, or a null
    // QVariant to refuse. The URL is already resolved against the page's location.
    std::function<QVariant(int type, const QUrl& url)> resourceLoader;

    // Forgets the link under the pointer (the page is being replaced); reports the pointer as
    // off any link when it was over one.
    void forgetHoveredLink();

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // A link was clicked (or activated from the keyboard); href as written in the page.
    void linkFollowed(const QString& href);
    // The pointer moved onto a link (its href as written) or off every link (empty).
    void hoveredLinkChanged(const QString& href);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void onAnchorClicked(const QUrl& resolved);
    void setHoveredLink(const QString& href);

    QString m_hoveredHref;
    QString m_releasedHref; // the link under the pointer while a release is handled
};

} // namespace fw
