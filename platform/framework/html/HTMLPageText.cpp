/*
 * Turns a page's bytes into text: read fetches them through the gate and hands them to decode.
 */
#include "framework/html/HTMLPageText.h"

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

std::optional<QString> read(const HTMLFileGate& gate, const QString& path, Form form)
{
    const HTMLFileGate::Read file = gate.read(path);
    // An empty page that was read gives an empty string; nullopt means refused, missing or
    // unreadable.
    if (!file.ok())
        return std::nullopt;
    return decode(file.bytes, form);
}

} // namespace fw::HTMLPageText
