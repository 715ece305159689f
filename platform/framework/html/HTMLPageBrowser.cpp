#include "framework/html/HTMLPageBrowser.h"

#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace fw {
namespace {

// What a refused resource becomes: something the document takes as loaded, so it neither
// tries the file system itself nor draws its "broken picture" icon.
QVariant nothingToDraw(int type)
{
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QByteArray(" ");
}

} // namespace

HTMLPageBrowser::HTMLPageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HTMLPageBrowser::onAnchorClicked);
}

QVariant HTMLPageBrowser::loadResource(int type, const QUrl& name)
{
    QVariant loaded = resourceLoader ? resourceLoader(type, name) : QVariant();
    return loaded.isNull() ? nothingToDraw(type) : loaded;
}

void HTMLPageBrowser::forgetHoveredLink()
{
    setHoveredLink(QString());
}

void HTMLPageBrowser::mouseMoveEvent(QMouseEvent* event)
{
    QTextBrowser::mouseMoveEvent(event);
    setHoveredLink(anchorAt(event->position().toPoint()));
}

void HTMLPageBrowser::mouseReleaseEvent(QMouseEvent* event)
{
    // The browser reports a click with the address resolved and normalised (its scheme in
    // lower case, escapes decoded); the page's own text is kept here for the report.
    m_releasedHref = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
    m_releasedHref.clear();
}

bool HTMLPageBrowser::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        setHoveredLink(QString());
    return QTextBrowser::viewportEvent(event);
}

void HTMLPageBrowser::onAnchorClicked(const QUrl& resolved)
{
    QString href = m_releasedHref;
    if (href.isEmpty()) // activated from the keyboard: the cursor holds the link
        href = textCursor().charFormat().anchorHref();
    if (href.isEmpty())
        href = resolved.toString();
    // The owner may replace the page; not while the browser is still handling the click.
    QMetaObject::invokeMethod(
        this, [this, href] { emit linkFollowed(href); }, Qt::QueuedConnection);
}

void HTMLPageBrowser::setHoveredLink(const QString& href)
{
    if (href == m_hoveredHref)
        return;
    m_hoveredHref = href;
    emit hoveredLinkChanged(href);
}

} // namespace fw
