/*
 * Gives a test a root item on a new temporary directory, with helpers that write and read files
 * through QFile, so the results of the framework's file code can be compared with the disk itself.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include "framework/files/FolderItem.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use root
        // without a null check.
        ASSERT_TRUE(m_dir.isValid());
        root = fw::FolderItem::FromPath(m_dir.path());
        ASSERT_NE(root, nullptr);
    }

    // Writes a file directly, without the code under test.
    std::shared_ptr<fw::FolderItem> makeFile(const QString& name, const QByteArray& content)
    {
        return writeFile(root->Child(name), content);
    }

    static std::shared_ptr<fw::FolderItem> writeFile(std::shared_ptr<fw::FolderItem> item,
                                                     const QByteArray& content)
    {
        // The local QFile closes on return, so the content has reached the file before the caller
        // looks at it. Opening with WriteOnly empties an existing file.
        QFile file(item->NativePath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return item;
    }

    static QByteArray contentOf(const std::shared_ptr<fw::FolderItem>& item)
    {
        QFile file(item->NativePath());
        // A file that cannot be opened reads as empty, so an expected empty content does not prove
        // that the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<fw::FolderItem> root;

private:
    QTemporaryDir m_dir;
};
