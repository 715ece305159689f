#pragma once
// Shared by the XML dictionary and settings tests: building expected file texts line by line
// and making dictionaries in one expression.

#include "framework/values/Collection.h"
#include "framework/values/Dictionary.h"
#include "framework/values/EndOfLine.h"

#include <QByteArray>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>

namespace xmltest {

// The lines joined with the platform's line end, and one more after the last.
inline QByteArray lines(const QStringList& text)
{
    return (text.join(fw::EndOfLine()) + fw::EndOfLine()).toUtf8();
}

inline std::shared_ptr<fw::Dictionary> dict(
    std::initializer_list<std::pair<fw::Variant, fw::Variant>> entries)
{
    auto d = std::make_shared<fw::Dictionary>();
    for (const auto& [key, value] : entries)
        d->SetValue(key, value);
    return d;
}

inline std::shared_ptr<fw::Collection> list(std::initializer_list<fw::Variant> items)
{
    auto c = std::make_shared<fw::Collection>();
    for (const auto& item : items)
        c->Add(item);
    return c;
}

inline const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
inline const QString kPlistDoctype =
    QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");
inline const QString kXmldictDoctype =
    QStringLiteral("<!DOCTYPE xmldict PUBLIC \"-//Tildesoft//DTD XMLDICT 1.1//EN\" "
                   "\"http://www.tildesoft.com/DTDs/XMLDict-1.1.dtd\">");

} // namespace xmltest
