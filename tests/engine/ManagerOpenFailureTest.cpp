// A file that does not open as a document: the user is told which file and why, the reason
// with the full path reaches the diagnostics log, and the slot is left empty.

#include "ManagerTestSupport.h"
#include "RenderTestSupport.h"

#include <QFileInfo>

using namespace enginetest;

using ManagerOpenFailure = ManagerTest;

namespace {

// A small document made unopenable without its password, written once per test program.
QString passwordProtectedPdf()
{
    const QString plain =
        pdftest::writeTempFile(QStringLiteral("plain.pdf"), pdftest::makePdf({{}, {}}));
    const QString locked = QFileInfo(plain).absolutePath() + QStringLiteral("/locked.pdf");
    if (!QFileInfo::exists(locked) && !pdftest::encryptPdf(plain, locked, "secret", "owner"))
        return {};
    return locked;
}

} // namespace

TEST_F(ManagerOpenFailure, TheAlertNamesTheFileAndTheReason)
{
    const QString locked = passwordProtectedPdf();
    ASSERT_FALSE(locked.isEmpty()) << "mutool (mupdf-tools) is needed for this test";
    const struct {
        QString path;
        QString explanation;
    } cases[] = {
        {locked, QStringLiteral("“locked.pdf” needs a password to open. Documents protected by a "
                                "password cannot be compared.")},
        {pdftest::writeTempFile(QStringLiteral("notes.pdf"), "Shopping list: milk, bread\n"),
         QStringLiteral("“notes.pdf” is not a PDF document.")},
        {pdftest::writeTempFile(QStringLiteral("no pages.pdf"), pdftest::makePdf({})),
         QStringLiteral("“no pages.pdf” has no pages.")},
        // Cut short in its first object: MuPDF finds nothing to repair it from.
        {pdftest::writeTempFile(QStringLiteral("cut-short.pdf"),
                                pdftest::makePdf({pdftest::PageSpec{}}).left(40)),
         QStringLiteral("“cut-short.pdf” is damaged and could not be repaired.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.clear();
        rendertest::LogRecorder diagnostics;
        engine().setPDF1(fw::FolderItem::FromPath(c.path));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].message, QStringLiteral("Failed to open PDF file!"));
        EXPECT_EQ(dialogs[0].explanation.toStdString(), c.explanation.toStdString());
        EXPECT_EQ(dialogs[0].icon, fw::MessageIcon::Caution);
        EXPECT_EQ(dialogs[0].buttons, QStringList{QStringLiteral("OK")});
        const QString logLine = QStringLiteral("Could not open %1: ").arg(c.path);
        EXPECT_EQ(diagnostics.startingWith(logLine).size(), 1)
            << diagnostics.lines().join('\n').toStdString();
        EXPECT_EQ(engine().getPDF1PageCount(), 0);
    }

    // A document that opens says nothing.
    dialogs.clear();
    engine().setPDF1(pdfWithPages(QStringLiteral("pages2.pdf"), 2));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(engine().getPDF1PageCount(), 2);
}
