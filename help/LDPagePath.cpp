/*
 * Translates between the page paths a book writes and the files they name. resolve checks the
 * decoded pieces, walks down from the help folder one child at a time, and then has liesInside
 * judge the real location of the item reached. liesInside relies on the gate that bookGate makes,
 * so containment and reading follow one rule. relativePathOf goes the other way, from a file to
 * its path text.
 */
#include "help/LDPagePath.h"

#include "framework/threads/Yield.h"

#include <QDir>
#include <QFileInfo>

namespace LDPagePath {
namespace {

// A piece that would step out of the folder it is taken in, or into another one.
bool isRefusedPiece(const QString& piece)
{
    return piece == QLatin1String(".") || piece == QLatin1String("..")
           || piece.contains(QLatin1Char('/')) || piece.contains(QLatin1Char('\\'))
           || piece.contains(QChar(u'\0'));
}

QString realFolderPrefix(const std::shared_ptr<fw::FolderItem>& folder)
{
    // canonicalFilePath gives an empty string for a folder that does not exist, which the caller
    // takes as no match.
    const QString real = QFileInfo(folder->NativePath()).canonicalFilePath();
    if (real.isEmpty())
        return {};
    return real.endsWith(QLatin1Char('/')) ? real : real + QLatin1Char('/');
}

} // namespace

QStringList pieces(const QString& pagePath)
{
    QString decoded = pagePath;
    decoded.replace(QStringLiteral("%20"), QStringLiteral(" "));
    decoded.replace(QStringLiteral("%26"), QStringLiteral("&"));
    return decoded.split(QLatin1Char('/'));
}

Resolution resolve(const std::shared_ptr<fw::FolderItem>& helpFolder, const QString& pagePath)
{
    const QStringList steps = pieces(pagePath);
    // All pieces are checked before the first one is taken, so a refused path never touches the
    // file system.
    for (const QString& piece : steps) {
        if (isRefusedPiece(piece))
            return {Outcome::Refused, nullptr};
    }
    std::shared_ptr<fw::FolderItem> current = helpFolder;
    for (const QString& piece : steps) {
        // Where the null item arises matters: if the help folder does not exist, "a" ends the loop
        // with null and gives NotFound, while "a/b" meets that null at its second step and gives
        // MissingObject.
        if (!current)
            return {Outcome::MissingObject, nullptr};
        // A folder that is not there has no children to name.
        current = current->Exists() ? current->Child(piece) : nullptr;
        fw::yieldToOtherThreads();
    }
    if (!current || !current->Exists())
        return {Outcome::NotFound, nullptr};
    // Harmless names can still lead out through a symbolic link, which shows only once the item is
    // known.
    if (!liesInside(helpFolder, current))
        return {Outcome::Refused, nullptr};
    return {Outcome::Found, current};
}

fw::HTMLFileGate bookGate(const std::shared_ptr<fw::FolderItem>& helpFolder)
{
    fw::HTMLFileGate gate;
    gate.setRoot(helpFolder ? helpFolder->NativePath() : QString());
    return gate;
}

bool liesInside(const std::shared_ptr<fw::FolderItem>& helpFolder,
                const std::shared_ptr<fw::FolderItem>& item)
{
    if (!helpFolder || !item || !item->Exists())
        return false;
    return !bookGate(helpFolder).admit(item->NativePath()).isEmpty();
}

QString relativePathOf(const std::shared_ptr<fw::FolderItem>& helpFolder,
                       const std::shared_ptr<fw::FolderItem>& file)
{
    if (!helpFolder || !file)
        return {};
    QString folder = helpFolder->NativePath();
    // The closing "/" keeps a sibling such as "/b/helper" from passing as part of "/b/help".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString path = file->NativePath();
    if (!path.startsWith(folder)) {
        // The file may have been reached through another name of the help folder (a
        // symbolic link to it, or the folder reached through one).
        folder = realFolderPrefix(helpFolder);
        path = QFileInfo(file->NativePath()).canonicalFilePath();
        if (folder.isEmpty() || !path.startsWith(folder))
            return {};
    }
    // With folder "/b/help/" (8 characters), "/b/help/a/x.html" gives "a/x.html".
    return QDir::fromNativeSeparators(path.mid(folder.size()));
}

} // namespace LDPagePath
