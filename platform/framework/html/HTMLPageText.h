#pragma once
// The text of a local page as the HTML view reads it: an HTML page decoded by the encoding its
// bytes declare (a byte-order mark or a meta charset), a plain text by its byte-order mark,
// UTF-8 when nothing is declared. Whoever else reads a page's text (a search of the pages)
// reads it here, so what it finds is what the view shows. Any thread; no state.

#include <QByteArray>
#include <QString>
#include <optional>

namespace fw::HTMLPageText {

enum class Form { Html, PlainText };

// The bytes of a page decoded as text of that form.
QString decode(const QByteArray& bytes, Form form);

// The whole file at `path` decoded; nothing when it cannot be opened or read.
std::optional<QString> read(const QString& path, Form form);

} // namespace fw::HTMLPageText
