#pragma once
// The text of a local page as the HTML view reads it: an HTML page decoded by the encoding its
// bytes declare (a byte-order mark or a meta charset), a plain text by its byte-order mark,
// UTF-8 when nothing is declared. Whoever else reads a page's text (a search of the pages)
// reads it here, through the view's gate, so what it finds is what the view shows and it
// reads no file the view would refuse. GUI thread (the gate's); no state.

#include "framework/html/HTMLFileGate.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace fw::HTMLPageText {

enum class Form { Html, PlainText };

// The bytes of a page decoded as text of that form.
QString decode(const QByteArray& bytes, Form form);

// The whole file at `path` decoded, read through `gate`; nothing when the gate refuses it
// (outside the gate's folder, no ordinary file, too large) or it cannot be read.
std::optional<QString> read(const HTMLFileGate& gate, const QString& path, Form form);

} // namespace fw::HTMLPageText
