#include "framework/xml/XmlDocument.h"

#include "framework/files/IOException.h"
#include "framework/xml/XmlException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XmlDocumentTest : public ::testing::Test {
protected:
    std::shared_ptr<fw::FolderItem> file(const QString& name, const QByteArray& content)
    {
        QFile out(m_dir.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return fw::FolderItem::FromPath(out.fileName());
    }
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
    doc.LoadXml(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><r n='\xe9t\xe9'/>"));
    EXPECT_EQ(doc.DocumentElement().attribute(QStringLiteral("n")),
              QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
}

TEST_F(XmlDocumentTest, TextThatIsNotWellFormedRaisesAndLeavesTheDocumentEmpty)
{
    fw::XmlDocument doc;
    doc.LoadXml(QByteArray("<root/>"));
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
    EXPECT_THROW(doc.LoadXml(std::shared_ptr<fw::FolderItem>()), fw::NilObjectException);
}
