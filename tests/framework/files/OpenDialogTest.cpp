/*
 * Checks how fw::GetOpenFolderItem turns a semicolon-separated list of type names into a dialog
 * request, and the dialog's answer into a folder item. The fixture replaces the openDialog seam
 * with a lambda that records the request and returns a preset path, so no window is needed.
 * Extensions reach the request through FileTypeRegistry, so a test registers its types with
 * makeType before the call.
 */
#include "framework/files/OpenDialog.h"

#include "framework/files/FileType.h"
#include "framework/files/FileTypeRegistry.h"
#include "framework/seams/Seams.h"

#include <gtest/gtest.h>

namespace {

// The caller must hold on to the result. The registry does not keep a type alive, so with the
// pointer dropped a later lookup finds nothing.
std::shared_ptr<fw::FileType> makeType(const QString& name, const QString& extensions)
{
    auto type = std::make_shared<fw::FileType>();
    type->Name = name;
    type->Extensions = extensions;
    type->MacType = QStringLiteral("????");
    type->MacCreator = QStringLiteral("????");
    fw::FileTypeRegistry::add(type);
    return type;
}

class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads answer when it is called, so a test can set it at any point before
        // GetOpenFolderItem.
        m_seams->openDialog = [this](const fw::OpenDialogRequest& request) {
            ++calls;
            seen = request;
            return answer;
        };
    }

    fw::SeamOverride m_seams;
    int calls = 0;
    fw::OpenDialogRequest seen;
    QString answer;
};

TEST_F(OpenDialogTest, PdfFilterOffersThePdfExtensionAndGivesTheChosenFile)
{
    auto pdf = makeType("application/pdf", ".pdf");
    answer = "/docs/first.pdf";

    auto chosen = fw::GetOpenFolderItem("application/pdf", "Select PDF 1");

    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->NativePath(), "/docs/first.pdf");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.title, "Select PDF 1");
    EXPECT_EQ(seen.filterTypes, QStringList{"application/pdf"});
    EXPECT_EQ(seen.extensions, QStringList{".pdf"});
}

TEST_F(OpenDialogTest, CancelGivesNoItem)
{
    auto pdf = makeType("application/pdf", ".pdf");
    answer.clear();
    EXPECT_EQ(fw::GetOpenFolderItem("application/pdf"), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(OpenDialogTest, AnswerThatIsNoAbsolutePathGivesNoItem)
{
    answer = "relative.pdf";
    EXPECT_EQ(fw::GetOpenFolderItem("application/pdf"), nullptr);
}

TEST_F(OpenDialogTest, SeveralTypesAndTypesWithoutExtensions)
{
    auto pdf = makeType("application/pdf", ".pdf");
    auto html = makeType("text/html", ".htm; .html");
    auto any = makeType("special/any", "");
    answer = "/x";
    fw::GetOpenFolderItem("application/pdf;text/html; special/any");
    EXPECT_EQ(seen.filterTypes, (QStringList{"application/pdf", "text/html", "special/any"}));
    // ".htm; .html" becomes two entries without the blank. special/any has no extensions and adds
    // none, though it stays among the filter types.
    EXPECT_EQ(seen.extensions, (QStringList{".pdf", ".htm", ".html"}));
}

TEST_F(OpenDialogTest, ReleasedOrUnknownTypesContributeNoExtensions)
{
    {
        // The closing brace drops the last owner, so image/gone is as unknown to the registry as
        // image/unknown.
        auto released = makeType("image/gone", ".gone");
    }
    answer = "/x";
    fw::GetOpenFolderItem("image/gone;image/unknown");
    EXPECT_EQ(seen.filterTypes, (QStringList{"image/gone", "image/unknown"}));
    EXPECT_TRUE(seen.extensions.isEmpty());
    EXPECT_EQ(fw::FileTypeRegistry::find("image/gone"), nullptr);
}

TEST(FileTypeRecord, ExtensionListSplitsAndTrims)
{
    fw::FileType type;
    EXPECT_TRUE(type.ExtensionList().isEmpty());
    type.Extensions = ".pdf";
    EXPECT_EQ(type.ExtensionList(), QStringList{".pdf"});
    // Splitting at the semicolons gives " .htm ", an empty piece and ".html "; the blanks are
    // trimmed and the empty piece is dropped.
    type.Extensions = " .htm ;;.html ";
    EXPECT_EQ(type.ExtensionList(), (QStringList{".htm", ".html"}));
}

TEST(FileTypeRecord, RegistryFindsTheLiveTypeAndSeesLaterChanges)
{
    auto type = makeType("application/x-test", ".a");
    // Changed after registration: the registry hands back the same object, so the lookup shows .b
    // and not .a.
    type->Extensions = ".b";
    auto found = fw::FileTypeRegistry::find("application/x-test");
    ASSERT_EQ(found, type);
    EXPECT_EQ(found->ExtensionList(), QStringList{".b"});
}

} // namespace
