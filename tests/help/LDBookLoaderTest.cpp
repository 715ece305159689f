/*
 * Checks how the contents and index documents of a help book are loaded and how a failure is
 * reported. A test starts from the example book, may damage its files or drop the folder pointer,
 * and then runs the loader. The outcome shows in the returned bool, the document pointer, the
 * shared StartError flag and the alerts gathered by the sink. Files have to be changed before the
 * load whose result is checked.
 */
#include "help/LDBookLoader.h"

#include "AlertSink.h"
#include "ExampleHelpBook.h"

#include <QDir>

using LDBookLoader::BookFile;

namespace {

// The alerts are compared with these texts in full, so a change of wording in the loader has to be
// made here too. The location text belongs to a file that cannot be opened, the format text to one
// that opens but does not parse.
const QString kTocLocation = QStringLiteral(
    "Lumadoc cannot read the ldtoc.xml file. Please make sure that it is located in the help "
    "folder and that it is compatible with Lumadoc.");
const QString kTocFormat = QStringLiteral(
    "Lumadoc cannot read the ldtoc.xml file. Please make sure that it is a valid XML file that "
    "is compatible with Lumadoc's TOC format.");
const QString kIndexLocation = QStringLiteral(
    "Lumadoc cannot read the ldindex.xml file. Please make sure that it is located in the help "
    "folder and that it is compatible with Lumadoc.");
const QString kIndexFormat = QStringLiteral(
    "Lumadoc cannot read the ldindex.xml file. Please make sure that it is a valid XML file "
    "that is compatible with Lumadoc's Index format.");

class LDBookLoaderTest : public ExampleHelpBook {
protected:
    // What a help window does when it starts: the contents, then the index, whatever the
    // first one's outcome.
    void startWindow()
    {
        LDBookLoader::load(BookFile::TOC, helpFolder, tocxml, StartError);
        // Both loads share one flag. A successful index load does not clear it, so a failure of
        // the contents alone still leaves it true.
        LDBookLoader::load(BookFile::Index, helpFolder, indexml, StartError);
    }

    AlertSink alerts;
    std::shared_ptr<fw::XmlDocument> tocxml;
    std::shared_ptr<fw::XmlDocument> indexml;
    bool StartError = false;
};

} // namespace

TEST_F(LDBookLoaderTest, TheExampleBookLoadsBothDocumentsWithoutAnAlert)
{
    startWindow();
    EXPECT_FALSE(StartError);
    EXPECT_TRUE(alerts.events.isEmpty());
    ASSERT_NE(tocxml, nullptr);
    ASSERT_NE(indexml, nullptr);
    EXPECT_EQ(tocxml->DocumentElement().tagName(), QStringLiteral("helpbook"));
    EXPECT_EQ(indexml->DocumentElement().tagName(), QStringLiteral("helpindex"));
}

namespace {

struct Spoiled {
    const char* name;
    // Receives the book as an argument because the table is built before any fixture exists; the
    // test passes itself in.
    std::function<void(ExampleHelpBook&)> spoil;
    QStringList explanations;
};

// Names the case in the test's listing instead of its bytes.
void PrintTo(const Spoiled& spoiled, std::ostream* out)
{
    *out << spoiled.name;
}

class LDBookLoaderFailure : public LDBookLoaderTest,
                            public ::testing::WithParamInterface<Spoiled> {};

void removeFile(ExampleHelpBook& book, const char* name)
{
    book.remove(QString::fromUtf8(name));
}

void writeFile(ExampleHelpBook& book, const char* name, const QByteArray& text)
{
    book.write(QString::fromUtf8(name), text);
}

// The messages are copied into this table during static initialisation, so they must stay defined
// above it in the same source file.
const Spoiled kSpoiled[] = {
    {"NoToc", [](ExampleHelpBook& b) { removeFile(b, "Help/ldtoc.xml"); }, {kTocLocation}},
    {"TocWithAnUnclosedElement",
     [](ExampleHelpBook& b) { writeFile(b, "Help/ldtoc.xml", "<helpbook><page>"); },
     {kTocFormat}},
    {"EmptyToc", [](ExampleHelpBook& b) { writeFile(b, "Help/ldtoc.xml", ""); }, {kTocFormat}},
    {"AFolderNamedLdtoc",
     [](ExampleHelpBook& b) {
         // The file has to go first, since a folder cannot be created under a name already in use.
         // The folder then exists but cannot be read as a file, which gives the location message
         // and not the format one.
         removeFile(b, "Help/ldtoc.xml");
         // A fatal assertion leaves only the lambda, so the test body would still go on after a
         // failure here.
         ASSERT_TRUE(QDir().mkdir(b.path(QStringLiteral("Help/ldtoc.xml"))));
     },
     {kTocLocation}},
    {"NoIndex", [](ExampleHelpBook& b) { removeFile(b, "Help/ldindex.xml"); }, {kIndexLocation}},
    {"IndexThatIsNotXml",
     [](ExampleHelpBook& b) { writeFile(b, "Help/ldindex.xml", "topic, page"); },
     {kIndexFormat}},
    {"BothMissing",
     [](ExampleHelpBook& b) {
         removeFile(b, "Help/ldtoc.xml");
         removeFile(b, "Help/ldindex.xml");
     },
     {kTocLocation, kIndexLocation}},
    {"BothMalformed",
     [](ExampleHelpBook& b) {
         writeFile(b, "Help/ldtoc.xml", "<helpbook>");
         writeFile(b, "Help/ldindex.xml", "<helpindex>");
     },
     {kTocFormat, kIndexFormat}},
};

} // namespace

TEST_P(LDBookLoaderFailure, EachFailedDocumentGivesItsOwnAlertContentsFirst)
{
    GetParam().spoil(*this);
    startWindow();
    EXPECT_TRUE(StartError);
    // Compares number and order as well as wording: BothMissing must give exactly two entries,
    // contents first, and NoIndex exactly one.
    EXPECT_EQ(alerts.explanations(), GetParam().explanations);
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Books, LDBookLoaderFailure, ::testing::ValuesIn(kSpoiled),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LDBookLoaderTest, EveryAlertIsTheHelpSystemsCautionAlertAfterABeep)
{
    // One document missing and one malformed, so both kinds of failure are seen to give the same
    // beep and dialog.
    remove(QStringLiteral("Help/ldtoc.xml"));
    write(QStringLiteral("Help/ldindex.xml"), "<helpindex><topic></helpindex>");
    startWindow();
    EXPECT_EQ(alerts.events, (QStringList{"beep", "dialog", "beep", "dialog"}));
    for (const auto& d : alerts.dialogs) {
        EXPECT_EQ(d.icon, fw::MessageIcon::Caution);
        EXPECT_EQ(d.message, QStringLiteral("The Help System encounted a problem."));
        EXPECT_LE(d.buttons.size(), 1);
    }
}

TEST_F(LDBookLoaderTest, WithoutAHelpFolderBothLocationMessagesShow)
{
    helpFolder = nullptr;
    startWindow();
    EXPECT_TRUE(StartError);
    EXPECT_EQ(alerts.explanations(), (QStringList{kTocLocation, kIndexLocation}));
}

TEST_F(LDBookLoaderTest, AMalformedDocumentLeavesAnEmptyDocumentInPlaceOfTheOldOne)
{
    startWindow();
    // Holding the old document keeps it alive, so the new one cannot reuse its address and the
    // comparison of pointers below is meaningful.
    const auto before = tocxml;
    write(QStringLiteral("Help/ldtoc.xml"), "<helpbook><chapter></helpbook>");
    EXPECT_FALSE(LDBookLoader::load(BookFile::TOC, helpFolder, tocxml, StartError));
    ASSERT_NE(tocxml, nullptr);
    EXPECT_NE(tocxml, before);
    // After a parse failure the pointer is set but the document is empty, so a null test alone
    // does not tell that loading failed.
    EXPECT_TRUE(tocxml->IsEmpty());
}

TEST_F(LDBookLoaderTest, OnlyWellFormednessIsChecked)
{
    write(QStringLiteral("Help/ldtoc.xml"), "<book><unknown/><page name='x' source='y'/></book>");
    // The byte E9 is an e with acute accent in ISO-8859-1 and would be invalid as UTF-8 here.
    // Reading it back as C3 A9 shows that the declared encoding is followed.
    write(QStringLiteral("Help/ldindex.xml"),
          "<?xml version='1.0' encoding='ISO-8859-1'?><list><topic name='caf\xe9'/></list>");
    startWindow();
    EXPECT_FALSE(StartError);
    EXPECT_TRUE(alerts.events.isEmpty());
    EXPECT_EQ(indexml->DocumentElement().firstChildElement().attribute(QStringLiteral("name")),
              QString::fromUtf8("caf\xc3\xa9"));
}

TEST_F(LDBookLoaderTest, ASuccessfulLoadLeavesAnEarlierStartErrorAlone)
{
    StartError = true;
    EXPECT_TRUE(LDBookLoader::load(BookFile::TOC, helpFolder, tocxml, StartError));
    EXPECT_TRUE(StartError);
}
