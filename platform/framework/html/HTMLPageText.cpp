#include "framework/html/HTMLPageText.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

namespace fw::HTMLPageText {

QString decode(const QByteArray& bytes, Form form)
{
    const std::optional<QStringConverter::Encoding> declared =
        form == Form::Html ? QStringConverter::encodingForHtml(bytes)
                           : QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(declared.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

std::optional<QString> read(const QString& path, Form form)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decode(bytes, form);
}

} // namespace fw::HTMLPageText
