#pragma once
// A self-signed certificate for https://127.0.0.1, made for one test with the openssl command
// in a folder of the test's own. Only a loader told to trust it (addTrustedCertificates)
// accepts a server that shows it.

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <optional>

struct LoopbackCertificate {
    QSslCertificate certificate;
    QSslKey key;

    // Nothing when the openssl command is missing or fails.
    static std::optional<LoopbackCertificate> make(const QString& folder)
    {
        const QString keyFile = folder + QStringLiteral("/key.pem");
        const QString certificateFile = folder + QStringLiteral("/certificate.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certificateFile});
        if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0)
            return std::nullopt;
        QFile keyText(keyFile);
        QFile certificateText(certificateFile);
        if (!keyText.open(QIODevice::ReadOnly) || !certificateText.open(QIODevice::ReadOnly))
            return std::nullopt;
        LoopbackCertificate made{QSslCertificate(certificateText.readAll(), QSsl::Pem),
                                 QSslKey(keyText.readAll(), QSsl::Ec, QSsl::Pem)};
        if (made.certificate.isNull() || made.key.isNull())
            return std::nullopt;
        return made;
    }
};
