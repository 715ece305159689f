#include "framework/html/HTMLFileGate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
        for (const char* name :
             {"book/page.html", "book/sub/deep.html", "outside/secret.html", "bookish/page.html"})
            touch(QString::fromLatin1(name));
        ASSERT_TRUE(
            QFile::link(base + QStringLiteral("/outside"), base + QStringLiteral("/book/escape")));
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
        {"book/missing.html", "book/missing.html"}, // reported as missing by the loader
        {"book/../outside/secret.html", nullptr},
        {"book/escape/secret.html", nullptr}, // a folder link leading out
        {"book/alias.html", nullptr},         // a file link leading out
        {"book/nofolder/x.html", nullptr},
        {"bookish/page.html", nullptr}, // shares the root's name as a prefix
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
    none.setRoot(base + QStringLiteral("/book/page.html")); // a file is no root
    EXPECT_TRUE(none.admit(base + QStringLiteral("/book/page.html")).isEmpty());
}

TEST_F(HTMLFileGateTest, ReadsOnlyOrdinaryFilesInsideTheRootUpToTheBound)
{
    using Outcome = fw::LimitedFile::Outcome;
    {
        QFile page(base + QStringLiteral("/book/page.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<p>page</p>");
    }
    // Over the bound, as a sparse file: refused before anything is read.
    {
        QFile large(base + QStringLiteral("/book/large.html"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(fw::HTMLFileGate::kMaxFileBytes + 1));
    }
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(base + QStringLiteral("/book/pipe.html")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), base + QStringLiteral("/book/zero.html")));

    struct Case {
        const char* path; // relative to the temporary folder
        bool inside;
        Outcome outcome;
    };
    const Case cases[] = {
        {"book/page.html", true, Outcome::Read},
        {"book/alias.html", false, Outcome::Missing}, // a link leading out: never read
        {"book/zero.html", false, Outcome::Missing},  // a link to a device outside
        {"book/pipe.html", true, Outcome::NotAFile},  // not waited for
        {"book/large.html", true, Outcome::TooLarge},
        {"book/sub", true, Outcome::Folder},
        {"book/missing.html", true, Outcome::Missing},
    };
    for (const Case& c : cases) {
        const fw::HTMLFileGate::Read read =
            gate.read(base + QLatin1Char('/') + QString::fromLatin1(c.path));
        EXPECT_EQ(read.inside, c.inside) << c.path;
        if (c.inside) {
            EXPECT_EQ(read.outcome, c.outcome) << c.path;
        }
        EXPECT_EQ(read.ok(), c.outcome == Outcome::Read) << c.path;
        if (!read.ok()) {
            EXPECT_TRUE(read.bytes.isEmpty()) << c.path;
        }
    }
    EXPECT_EQ(gate.read(base + QStringLiteral("/book/page.html")).bytes, QByteArray("<p>page</p>"));

    // The bound is the last byte that may be read.
    const QString page = base + QStringLiteral("/book/page.html");
    EXPECT_EQ(gate.read(page, 11).outcome, Outcome::Read);
    EXPECT_EQ(gate.read(page, 10).outcome, Outcome::TooLarge);
    // A device inside the root is no ordinary file either.
    fw::HTMLFileGate devices;
    devices.setRoot(QStringLiteral("/dev"));
    const fw::HTMLFileGate::Read zero = devices.read(QStringLiteral("/dev/zero"));
    EXPECT_TRUE(zero.inside);
    EXPECT_EQ(zero.outcome, Outcome::NotAFile);
}

} // namespace
