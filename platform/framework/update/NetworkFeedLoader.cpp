/*
 * Fetches one feed at a time and reports the outcome through a callback. A reply that finishes, a
 * body that grows too large and a deadline that passes all end in finish(), which clears the
 * fetch's state and then calls the callback. cancel() clears the same state but drops the callback
 * uncalled, and fetch() begins with it, so a new fetch silently replaces a running one.
 */
#include "framework/update/NetworkFeedLoader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>

namespace fw {

NetworkFeedLoader::NetworkFeedLoader(int timeoutMs, qint64 maxBytes)
    : m_timeoutMs(timeoutMs), m_maxBytes(maxBytes)
{
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_network, [this] {
        finish({false, {}, QStringLiteral("The update server did not answer in time.")});
    });
}

NetworkFeedLoader::~NetworkFeedLoader()
{
    cancel();
}

void NetworkFeedLoader::addTrustedCertificates(const QList<QSslCertificate>& certificates)
{
    m_trusted += certificates;
}

bool NetworkFeedLoader::canLoad(const QUrl& feed) const
{
    if (!feed.isValid())
        return false;
    const QString scheme = feed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return QSslSocket::supportsSsl();
    return scheme == QLatin1String("http") || scheme == QLatin1String("file");
}

void NetworkFeedLoader::fetch(const QUrl& feed, std::function<void(FeedFetchResult)> done)
{
    cancel();
    m_done = std::move(done);
    QNetworkRequest request(feed);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // Bypasses any cache, so an old copy of the feed cannot hide a new release.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    if (!m_trusted.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_trusted);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [this, reply](qint64 received, qint64) {
            // Stops an oversized download while it is still arriving. With the default limit,
            // 1048576 bytes pass and 1048577 do not.
            if (received > m_maxBytes && reply == m_reply)
                finish({false, {}, QStringLiteral("The update information is too large.")});
        });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
        if (reply != m_reply)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            finish({false, {}, reply->errorString()});
            return;
        }
        const QByteArray body = reply->readAll();
        // Checked again on the bytes actually read, so the limit does not depend on progress
        // reports alone.
        if (body.size() > m_maxBytes)
            finish({false, {}, QStringLiteral("The update information is too large.")});
        else
            finish({true, body, {}});
    });
    // Started once and not restarted by progress, so it limits the whole fetch, redirects
    // included.
    m_deadline.start(m_timeoutMs);
}

void NetworkFeedLoader::cancel()
{
    m_deadline.stop();
    m_done = nullptr;
    if (QNetworkReply* reply = m_reply.data()) {
        m_reply = nullptr;
        // Disconnected before abort(), which can emit finished() at once and would otherwise call
        // back into this object.
        reply->disconnect();
        reply->abort();
        // Deleted later because cancel() may be running inside one of this reply's own signals.
        reply->deleteLater();
    }
}

void NetworkFeedLoader::finish(FeedFetchResult result)
{
    // Taken first: cancel() forgets it, and `done` may start the next fetch.
    auto done = std::move(m_done);
    // Cleared before the callback runs; afterwards it would cancel a fetch the callback had just
    // started.
    cancel();
    if (done)
        done(std::move(result));
}

} // namespace fw
