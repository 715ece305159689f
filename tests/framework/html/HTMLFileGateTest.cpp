#include "framework/html/HTMLFileGate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class HTMLFileGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        // The temporary folder may itself lie behind a symbolic link.
        base = QDir(m_temp.path()).canonicalPath();
        QDir folder(base);
        ASSERT_TRUE(folder.mkpath(QStringLiteral("book/sub")));
        ASSERT_TRUE(folder.mkpath(QStringLiteral("outside")));
        ASSERT_TRUE(folder.mkpath(QStringLiteral("bookish")));
        for (const char* name : {"book/page.html", "book/sub/deep.html", "outside/secret.html",
                                 "bookish/page.html"})
            touch(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::link(base + QStringLiteral("/outside"),
                                base + QStringLiteral("/book/escape")));
        ASSERT_TRUE(QFile::link(base + QStringLiteral("/outside/secret.html"),
                                base + QStringLiteral("/book/alias.html")));
        gate.setRoot(base + QStringLiteral("/book"));
    }

    void touch(const QString& relative)
    {
        QFile file(base + QLatin1Char('/') + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_temp;
    QString base;
    fw::HTMLFileGate gate;
};

TEST_F(HTMLFileGateTest, AdmitsFilesInsideTheRootAndNothingThatLeadsOut)
{
    struct Case {
        const char* path;     // relative to the temporary folder
        const char* admitted; // the path to read, relative to it; nullptr when refused
    };
    const Case cases[] = {
        {"book/page.html", "book/page.html"},
        {"book/sub/deep.html", "book/sub/deep.html"},
        {"book/sub/../page.html", "book/page.html"},
        {"book/missing.html", "book/missing.html"},  // reported as missing by the loader
        {"book/../outside/secret.html", nullptr},
        {"book/escape/secret.html", nullptr},        // a folder link leading out
        {"book/alias.html", nullptr},                // a file link leading out
        {"book/nofolder/x.html", nullptr},
        {"bookish/page.html", nullptr},              // shares the root's name as a prefix
        {"outside/secret.html", nullptr},
        {"book/..", nullptr},
    };
    for (const Case& c : cases) {
        const QString asked = base + QLatin1Char('/') + QString::fromLatin1(c.path);
        const QString expected =
            c.admitted ? base + QLatin1Char('/') + QString::fromLatin1(c.admitted) : QString();
        EXPECT_EQ(gate.admit(asked), expected) << c.path;
    }
}

TEST_F(HTMLFileGateTest, RefusesRelativePathsAndEverythingWithoutARoot)
{
    EXPECT_TRUE(gate.admit(QStringLiteral("book/page.html")).isEmpty());
    fw::HTMLFileGate none;
    EXPECT_TRUE(none.admit(base + QStringLiteral("/book/page.html")).isEmpty());
    none.setRoot(base + QStringLiteral("/book/page.html"));  // a file is no root
    EXPECT_TRUE(none.admit(base + QStringLiteral("/book/page.html")).isEmpty());
}

} // namespace
