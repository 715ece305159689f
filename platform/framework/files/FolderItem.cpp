/*
 * Answers questions about one stored path and carries out changes on it, caching nothing between
 * calls. Items come from FromPath, which normalises the text, or are derived from another item by
 * Child and Parent. The string work in Name, Parent and AbsolutePath relies on that form:
 * absolute, with no trailing separator except for the root itself.
 */
#include "framework/files/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace fw {
namespace {

bool accessible(const QString& path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

FolderItem::FolderItem(QString cleanPath, PrivateTag) : m_path(std::move(cleanPath)) {}

std::shared_ptr<FolderItem> FolderItem::FromPath(const QString& absolutePath)
{
    // A NUL would cut the path short once it reaches the system calls as a C string.
    if (!absolutePath.startsWith(QLatin1Char('/')) || absolutePath.contains(QChar(u'\0')))
        return nullptr;
    // cleanPath also drops a trailing separator: "/a/b/../c/" becomes "/a/c".
    return std::make_shared<FolderItem>(QDir::cleanPath(absolutePath), PrivateTag{});
}

std::shared_ptr<FolderItem> FolderItem::FromSaveInfo(const QByteArray& saveInfo)
{
    // Empty or relative bytes are already refused by FromPath.
    auto item = FromPath(QString::fromUtf8(saveInfo));
    return item && item->Exists() ? item : nullptr;
}

std::shared_ptr<FolderItem> FolderItem::Child(const QString& name) const
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0')))
        return nullptr;
    // The root already ends with "/", so adding another would give "//name".
    const QString separator = m_path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return std::make_shared<FolderItem>(m_path + separator + name, PrivateTag{});
}

std::shared_ptr<FolderItem> FolderItem::Parent() const
{
    if (m_path == QLatin1String("/"))
        return nullptr;
    const auto cut = m_path.lastIndexOf(QLatin1Char('/'));
    // For "/a/b" the cut is 2 and leaves "/a"; for "/etc" it is 0, which would leave an empty
    // path, so the root is named outright.
    return std::make_shared<FolderItem>(cut <= 0 ? QStringLiteral("/") : m_path.left(cut),
                                        PrivateTag{});
}

QString FolderItem::Name() const
{
    return m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FolderItem::AbsolutePath() const
{
    // The root keeps its single "/". A missing item or a file also comes back unchanged.
    if (m_path.endsWith(QLatin1Char('/')) || !IsDirectory())
        return m_path;
    return m_path + QLatin1Char('/');
}

bool FolderItem::Exists() const
{
    return QFileInfo::exists(m_path);
}

bool FolderItem::IsDirectory() const
{
    return QFileInfo(m_path).isDir();
}

bool FolderItem::IsReadable() const
{
    return accessible(m_path, R_OK);
}

bool FolderItem::IsWriteable() const
{
    return accessible(m_path, W_OK);
}

qint64 FolderItem::Length() const
{
    const QFileInfo info(m_path);
    return info.isFile() ? info.size() : 0;
}

QDateTime FolderItem::ModificationDate() const
{
    const QFileInfo info(m_path);
    return info.exists() ? info.lastModified() : QDateTime();
}

bool FolderItem::Delete() const
{
    const QFileInfo info(m_path);
    // isDir follows links, so a link to a folder must be told apart: the link itself is removed,
    // not the folder it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(m_path);
    // A dangling link does not "exist" but can still be removed.
    return QFile::remove(m_path);
}

bool FolderItem::CreateAsFolder() const
{
    // The result is ignored because only the folder's presence afterwards counts.
    QDir().mkpath(m_path);
    return IsDirectory();
}

bool FolderItem::MoveTo(const std::shared_ptr<FolderItem>& destination) const
{
    if (!destination)
        return false;
    // rename(2) replaces the destination atomically; Qt's rename refuses to replace.
    return std::rename(QFile::encodeName(m_path).constData(),
                       QFile::encodeName(destination->m_path).constData())
           == 0;
}

QByteArray FolderItem::SaveInfo() const
{
    return m_path.toUtf8();
}

} // namespace fw
