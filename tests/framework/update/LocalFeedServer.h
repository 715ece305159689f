#pragma once
// A tiny HTTP server on 127.0.0.1 for one test: it answers every request with the same
// response, or, with `silent`, accepts the connection and never answers. It stops with the
// test.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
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
                    m_request += socket->readAll();
                    if (m_silent || !m_request.contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\n"
                                  "Connection: close\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QUrl url(const QString& path = QStringLiteral("/appcast.xml")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

    int connections = 0;

private:
    QByteArray m_body;
    QByteArray m_request;
    bool m_silent;
    QList<QPointer<QTcpSocket>> m_sockets;
};
