/*
 * Feeds an XmlDocument from byte texts and from files in a temporary folder, and checks what it
 * holds afterwards. A good text gives a tree under DocumentElement(). A text that is broken or
 * nested too deep raises an XmlException with a line number and leaves the document empty, even if
 * it held something before. Files pass a check of their own first: one that is missing, too large
 * or not an ordinary file raises an IOException.
 */
#include "framework/xml/XmlDocument.h"

#include "framework/files/IOException.h"
#include "framework/xml/XmlException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class XmlDocumentTest : public ::testing::Test {
protected:
    // Writes the file and returns its item. The text is flushed when `out` is destroyed on return,
    // so the caller finds the file complete. The check is an EXPECT because ASSERT works only in
    // functions that return void.
    std::shared_ptr<fw::FolderItem> file(const QString& name, const QByteArray& content)
    {
        QFile out(m_dir.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return fw::FolderItem::FromPath(out.fileName());
    }
    // Names an entry without creating it, for the missing file, the folder and the link.
    std::shared_ptr<fw::FolderItem> item(const QString& name)
    {
        return fw::FolderItem::FromPath(m_dir.path() + QLatin1Char('/') + name);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(XmlDocumentTest, AWellFormedFileLoadsWhole)
{
    fw::XmlDocument doc;
    EXPECT_TRUE(doc.IsEmpty());
    doc.LoadXml(file(QStringLiteral("a.xml"), "<root><a x='1'/><!-- c --><b/></root>"));
    ASSERT_FALSE(doc.IsEmpty());
    EXPECT_EQ(doc.DocumentElement().tagName(), QStringLiteral("root"));
    EXPECT_EQ(doc.DocumentElement().firstChildElement().attribute(QStringLiteral("x")),
              QStringLiteral("1"));
}

TEST_F(XmlDocumentTest, TheDeclarationDecidesTheEncoding)
{
    fw::XmlDocument doc;
    // The byte E9 is é in ISO-8859-1 but is not valid UTF-8 in front of a "t", so this loads
    // correctly only if the declaration is obeyed.
    doc.LoadXml(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><r n='\xe9t\xe9'/>"));
    EXPECT_EQ(doc.DocumentElement().attribute(QStringLiteral("n")),
              QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
}

TEST_F(XmlDocumentTest, TextThatIsNotWellFormedRaisesAndLeavesTheDocumentEmpty)
{
    fw::XmlDocument doc;
    // Something is loaded first, so that the first failure has to clear it.
    doc.LoadXml(QByteArray("<root/>"));
    // In order: an element left open, no text at all, no element, two root elements, and an
    // attribute given twice.
    const QByteArray broken[] = {"<root>\n<open>\n</root>", "", "no markup", "<a/><b/>",
                                 "<a x='1' x='2'/>"};
    for (const QByteArray& text : broken) {
        SCOPED_TRACE(text.toStdString());
        try {
            doc.LoadXml(text);
            ADD_FAILURE() << "no exception";
        } catch (const fw::XmlException& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_TRUE(doc.IsEmpty());
    }
    try {
        doc.LoadXml(QByteArray("<root>\n<open>\n</root>"));
    } catch (const fw::XmlException& e) {
        EXPECT_EQ(e.Line(), 3);
    }
}

TEST_F(XmlDocumentTest, AFileThatCannotBeReadRaisesAnIOException)
{
    fw::XmlDocument doc;
    EXPECT_THROW(doc.LoadXml(item(QStringLiteral("missing.xml"))), fw::IOException);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.xml")));
    EXPECT_THROW(doc.LoadXml(item(QStringLiteral("folder.xml"))), fw::IOException);
    // A null item is a mistake of the caller and not a failed read, hence the different exception.
    EXPECT_THROW(doc.LoadXml(std::shared_ptr<fw::FolderItem>()), fw::NilObjectException);
}

namespace {

// `levels` elements, each inside the one before.
QByteArray nested(int levels)
{
    QByteArray text;
    // One level takes 7 bytes: 3 for "<a>" and 4 for "</a>".
    text.reserve(levels * 7);
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

} // namespace

TEST_F(XmlDocumentTest, NestingDeeperThanTheBoundIsRefusedAsNotWellFormedBeforeATreeIsBuilt)
{
    fw::XmlDocument doc;
    // The bound itself is still allowed; one level more is refused below.
    doc.LoadXml(nested(fw::XmlDocument::kMaxDepth));
    EXPECT_FALSE(doc.IsEmpty());
    // Siblings do not add up: only the depth counts.
    doc.LoadXml("<r>" + nested(fw::XmlDocument::kMaxDepth - 1) + nested(3) + "</r>");
    // <r> is a level of its own, so the first branch reaches kMaxDepth exactly. The second branch
    // starts again from level 2, because the first has closed by then.
    EXPECT_FALSE(doc.IsEmpty());

    struct Case {
        const char* what;
        QByteArray text;
        int maxDepth;
        int line; // where the first element too deep opens
    };
    const Case cases[] = {
        {"one level too deep", nested(fw::XmlDocument::kMaxDepth + 1), fw::XmlDocument::kMaxDepth,
         1},
        // Stopped at the first element too deep, long before the end of the text.
        {"a hundred thousand levels", nested(100000), fw::XmlDocument::kMaxDepth, 1},
        {"the bound as asked", "<a>\n<b>\n<c/></b></a>", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again for each case, so that the emptiness checked at the end comes from this
        // failure and not from the one before.
        doc.LoadXml(QByteArray("<root/>"));
        try {
            doc.LoadXml(c.text, c.maxDepth);
            ADD_FAILURE() << "no exception";
        } catch (const fw::XmlException& e) {
            EXPECT_TRUE(e.message().contains(QString::number(c.maxDepth)))
                << e.message().toStdString();
            EXPECT_EQ(e.Line(), c.line);
        }
        EXPECT_TRUE(doc.IsEmpty());
    }
    // A text broken before it gets too deep is reported as the parser finds it.
    EXPECT_THROW(doc.LoadXml("<a><b></a>" + nested(100)), fw::XmlException);
}

TEST_F(XmlDocumentTest, OnlyAnOrdinaryFileWithinTheSizeBoundIsRead)
{
    fw::XmlDocument doc;
    // A file larger than the bound is refused before it is read: a sparse file costs nothing.
    const auto large = file(QStringLiteral("large.xml"), "<root/>");
    {
        QFile grow(large->NativePath());
        ASSERT_TRUE(grow.resize(fw::XmlDocument::kMaxFileBytes + 1));
    }
    EXPECT_THROW(doc.LoadXml(large), fw::IOException);
    // The bound as asked: the same text loads under a bound it fits in.
    const auto small = file(QStringLiteral("small.xml"), "<root/>");
    // "<root/>" is 7 bytes long: a bound of 6 refuses it and a bound of 7, inclusive, lets it
    // through.
    EXPECT_THROW(doc.LoadXml(small, 6), fw::IOException);
    doc.LoadXml(small, 7);
    EXPECT_FALSE(doc.IsEmpty());
    // A device never ends and a pipe may never be written: neither is read, nor waited for.
    EXPECT_THROW(doc.LoadXml(fw::FolderItem::FromPath(QStringLiteral("/dev/zero"))),
                 fw::IOException);
    const QString pipe = m_dir.path() + QStringLiteral("/pipe.xml");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe to read normally blocks until somebody writes, so a reader that opened it
    // that way would hang the test, not fail it.
    EXPECT_THROW(doc.LoadXml(fw::FolderItem::FromPath(pipe)), fw::IOException);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m_dir.path() + QStringLiteral("/z.xml")));
    // What counts is where the link leads, not that the link sits in an ordinary folder.
    EXPECT_THROW(doc.LoadXml(item(QStringLiteral("z.xml"))), fw::IOException);
}
