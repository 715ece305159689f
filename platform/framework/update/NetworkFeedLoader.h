#pragma once
// The program's feed loader over Qt Network: https (when TLS is available), http and local
// files. A fetch is bounded in time and size: a server that does not answer, or answers too
// slowly, ends the fetch with an error after the time limit, and a document larger than the
// size limit is given up. Redirects are followed only when they do not go from https to a
// less safe scheme. https servers are trusted as the system trusts them, and besides only
// as the loader's owner says (addTrustedCertificates: a server of one's own, such as a
// test's on the loopback). Main thread only; see UpdateFeedLoader for the contract.

#include "framework/update/UpdateFeedLoader.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

class QNetworkReply;

namespace fw {

class NetworkFeedLoader : public UpdateFeedLoader {
public:
    static constexpr int kDefaultTimeoutMs = 15000;
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;

    explicit NetworkFeedLoader(int timeoutMs = kDefaultTimeoutMs,
                               qint64 maxBytes = kDefaultMaxBytes);
    ~NetworkFeedLoader() override;

    // Trusts servers with these certificates (or certificates they signed) as well as those
    // the system trusts, from the next fetch on. The program itself never calls this.
    void addTrustedCertificates(const QList<QSslCertificate>& certificates);

    bool canLoad(const QUrl& feed) const override;
    void fetch(const QUrl& feed, std::function<void(FeedFetchResult)> done) override;
    void cancel() override;

private:
    void finish(FeedFetchResult result);

    QNetworkAccessManager m_network;
    QTimer m_deadline;
    QPointer<QNetworkReply> m_reply;
    std::function<void(FeedFetchResult)> m_done;
    QList<QSslCertificate> m_trusted;
    int m_timeoutMs;
    qint64 m_maxBytes;
};

} // namespace fw
