#pragma once
// A kind of file the program knows by name, such as "application/pdf". Open dialogs are
// filtered by these names; the dialog learns the extensions of a name from the types handed
// to FileTypeRegistry. MacType and MacCreator are kept as the program sets them; this
// platform has no such codes and nothing reads them.

#include <QString>
#include <QStringList>

namespace fw {

struct FileType {
    QString Name;
    // One or more extensions with their points, separated by ";" (".pdf", ".htm;.html");
    // empty for a type that accepts any file.
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // The extensions one by one, blanks and empty parts dropped.
    QStringList ExtensionList() const;
};

} // namespace fw
