#pragma once
// A help book written for one test into a fresh temporary folder: the folder "Help" holding
// the three-page example book (Introduction.html, compare/open.html,
// compare/settings/box.html) with its table of contents and index, and beside "Help" a file
// "secret.html" that no page path may reach.

#include "framework/files/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

inline const QByteArray kExampleToc = R"(<?xml version="1.0" encoding="UTF-8"?>
<helpbook>
  <page name="Introduction" source="Introduction.html" key="start" desc="what the program does"/>
  <chapter name="Comparing">
    <page name="Opening documents" source="compare/open.html"/>
    <chapter name="Settings">
      <page name="Page box" source="compare/settings/box.html"/>
    </chapter>
  </chapter>
  <page name="Run a tool" source="LDScript:a%20'b'"/>
</helpbook>
)";

inline const QByteArray kExampleIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<helpindex>
  <topic name="box, page" source="compare/settings/box.html"/>
  <topic name="opening" source="compare/open.html"/>
</helpindex>
)";

class ExampleHelpBook : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Help/compare/settings")));
        outside = fw::FolderItem::FromPath(m_dir.path());
        helpFolder = outside->Child(QStringLiteral("Help"));
        write(QStringLiteral("Help/Introduction.html"), "<html><body>Introduction</body></html>");
        write(QStringLiteral("Help/compare/open.html"), "<html><body>Opening</body></html>");
        write(QStringLiteral("Help/compare/settings/box.html"), "<html><body>Box</body></html>");
        write(QStringLiteral("Help/ldtoc.xml"), kExampleToc);
        write(QStringLiteral("Help/ldindex.xml"), kExampleIndex);
        write(QStringLiteral("secret.html"), "<html><body>not part of the book</body></html>");
    }

    // Writes a file at a path relative to the temporary folder.
    void write(const QString& relative, const QByteArray& content)
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        file.write(content);
    }

    // A file of `bytes` bytes at `relative` that costs no disk space: what it held, then
    // zeros.
    void makeSparse(const QString& relative, qint64 bytes)
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << relative.toStdString();
        ASSERT_TRUE(file.resize(bytes));
    }

    // A named pipe at `relative`: a reader that opens it waits for a writer that never comes.
    void makePipe(const QString& relative)
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(relative)).constData(), 0600), 0)
            << relative.toStdString();
    }

    void remove(const QString& relative) { ASSERT_TRUE(QFile::remove(path(relative))); }

    // A symbolic link at `relative` pointing to `target` (as written: relative or absolute).
    void link(const QString& relative, const QString& target)
    {
        ASSERT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
    }

    QString path(const QString& relative) const
    {
        return m_dir.path() + QLatin1Char('/') + relative;
    }

    std::shared_ptr<fw::FolderItem> item(const QString& relative) const
    {
        return fw::FolderItem::FromPath(path(relative));
    }

    std::shared_ptr<fw::FolderItem> outside;    // the temporary folder
    std::shared_ptr<fw::FolderItem> helpFolder; // its "Help"

private:
    QTemporaryDir m_dir;
};
