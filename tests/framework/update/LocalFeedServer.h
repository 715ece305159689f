#pragma once
// A tiny HTTP server on 127.0.0.1 for one test: it answers every request with the same
// response, or, with `silent`, accepts the connection and never answers. redirectTo() makes
// the response a redirect instead; useTls() makes it speak https with a certificate of the
// test's own (see LoopbackCertificate.h). It stops with the test.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class LocalFeedServer : public QTcpServer {
public:
    explicit LocalFeedServer(QByteArray body, bool silent = false)
        : m_body(std::move(body)), m_silent(silent)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                m_sockets.append(socket);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Each connection's request is collected on its own socket.
                    const QByteArray request =
                        socket->property("request").toByteArray() + socket->readAll();
                    socket->setProperty("request", request);
                    if (m_silent || !request.contains("\r\n\r\n"))
                        return;
                    socket->write(response());
                    socket->disconnectFromHost();
                });
            }
        });
    }

    // Answers every request with "302 Found" to `target`.
    void redirectTo(const QUrl& target) { m_location = target.toEncoded(); }

    // Speaks https from the next connection on.
    void useTls(const QSslCertificate& certificate, const QSslKey& key)
    {
        m_certificate = certificate;
        m_key = key;
    }

    QUrl url(const QString& path = QStringLiteral("/appcast.xml")) const
    {
        const QString scheme =
            m_certificate.isNull() ? QStringLiteral("http") : QStringLiteral("https");
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(serverPort()).arg(path));
    }

    int connections = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (m_certificate.isNull()) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    QByteArray response() const
    {
        if (!m_location.isEmpty())
            return "HTTP/1.1 302 Found\r\nLocation: " + m_location
                   + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return "HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nConnection: close\r\n"
               "Content-Length: "
               + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body;
    }

    QByteArray m_body;
    QByteArray m_location;
    bool m_silent;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QList<QPointer<QTcpSocket>> m_sockets;
};
