// The stored test documents' folder: the repository's tests/data unless QV_TESTDATA names
// another, and the one line a test fails with when a document is not there.
#include "EnvironmentVariable.h"
#include "PdfFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using testsupport::EnvironmentVariable;

namespace {

// What testData(name) throws, or "" when it finds the document.
std::string failureOf(const QString& name)
{
    try {
        // The returned path is dropped, since the helper is after the message alone. An exception
        // that is no std::runtime_error passes through and fails the test.
        pdftest::testData(name);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(TestData, UnsetOrEmptyQvTestdataMeansTheRepositorysFolder)
{
    // A null array leaves the variable unset, an empty one sets it to an empty text; isNull() is
    // what tells them apart. Both must fall back to the same folder.
    for (const QByteArray& value : {QByteArray(), QByteArray("")}) {
        SCOPED_TRACE(value.isNull() ? "unset" : "empty");
        const EnvironmentVariable testdata("QV_TESTDATA", value);
        EXPECT_TRUE(pdftest::testDataFolder().endsWith(QStringLiteral("/tests/data")))
            << pdftest::testDataFolder().toStdString();
        EXPECT_EQ(failureOf(QStringLiteral("bash.pdf")), "");
    }
}

TEST(TestData, QvTestdataNamesAnotherFolder)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    // Opening for writing creates the file, and it stays empty: the lookup is expected to go by
    // the name, not by the content.
    QFile copy(other.filePath(QStringLiteral("bash.pdf")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    const EnvironmentVariable testdata("QV_TESTDATA", other.path().toLocal8Bit());

    EXPECT_EQ(pdftest::testDataFolder(), other.path());
    EXPECT_EQ(pdftest::testData(QStringLiteral("bash.pdf")),
              other.filePath(QStringLiteral("bash.pdf")));
}

TEST(TestData, AMissingDocumentFailsWithOneLineNamingTheFolderAndTheFile)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const std::string emptyPath = QDir(empty.path()).absolutePath().toStdString();
    // The lambda limits the unset variable to this one reading of the default folder; each case
    // below then sets its own value.
    const std::string repository = [] {
        const EnvironmentVariable unset("QV_TESTDATA", QByteArray());
        return QDir(pdftest::testDataFolder()).absolutePath().toStdString();
    }();
    struct Case {
        const char* what;
        QByteArray testdata; // null: QV_TESTDATA unset
        QString name;
        std::string expected;
    };
    // The ending in brackets depends on the variable: when set, the line says that it named the
    // folder, otherwise it suggests setting it. The name "." does exist, as a directory, so a
    // plain test for existence would let it through.
    const Case cases[] = {
        {"a folder named by QV_TESTDATA", empty.path().toLocal8Bit(), QStringLiteral("bash.pdf"),
         "test document bash.pdf not found in " + emptyPath + " (the folder QV_TESTDATA names)"},
        {"the repository's folder", QByteArray(), QStringLiteral("no-such-document.pdf"),
         "test document no-such-document.pdf not found in " + repository
             + " (set QV_TESTDATA to another folder)"},
        {"a folder, not a document", QByteArray(), QStringLiteral("."),
         "test document . not found in " + repository + " (set QV_TESTDATA to another folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvironmentVariable testdata("QV_TESTDATA", c.testdata);
        const std::string failure = failureOf(c.name);
        EXPECT_EQ(failure, c.expected);
        // Holds for texts equal to the expected one, and still tells of a line break when the
        // wording differs.
        EXPECT_EQ(failure.find('\n'), std::string::npos);
    }
}
