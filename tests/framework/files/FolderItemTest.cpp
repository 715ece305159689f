/*
 * Pins down fw::FolderItem in two groups: tests that work on path text, and tests on the
 * TempFolder fixture that touch real files. The path group goes through FromPath, Child and Parent
 * and expects a null pointer wherever no item can be made. The disk group builds items below the
 * fixture's root, changes the file system through them or through the fixture's direct writers,
 * and then compares what the items report with what was done.
 */
#include "framework/files/FolderItem.h"

#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <ostream>
#include <unistd.h>

using fw::FolderItem;

namespace {

TEST(FolderItemPath, OnlyAbsolutePathsMakeItemsAndTheyAreCleaned)
{
    // An empty string, a relative path and a path with an embedded NUL all give null. System calls
    // take C strings that end at a NUL, so the third path would reach /a instead of the whole
    // name.
    EXPECT_EQ(FolderItem::FromPath(""), nullptr);
    EXPECT_EQ(FolderItem::FromPath("relative/file"), nullptr);
    EXPECT_EQ(FolderItem::FromPath(QString("/a") + QChar(u'\0') + "b"), nullptr);
    // The dot drops out, b and the dot-dot cancel each other and the trailing slash goes, which
    // leaves /a/c.
    EXPECT_EQ(FolderItem::FromPath("/a/./b/../c/")->NativePath(), "/a/c");
    EXPECT_EQ(FolderItem::FromPath("/a//c")->NativePath(), "/a/c");
    EXPECT_EQ(FolderItem::FromPath("/")->NativePath(), "/");
}

TEST(FolderItemPath, ParentWalksUpToTheRootAndStops)
{
    auto item = FolderItem::FromPath("/a/b");
    EXPECT_EQ(item->Name(), "b");
    EXPECT_EQ(item->Parent()->NativePath(), "/a");
    EXPECT_EQ(item->Parent()->Parent()->NativePath(), "/");
    // The root has no parent, so a loop that walks up with Parent() ends on null.
    EXPECT_EQ(item->Parent()->Parent()->Parent(), nullptr);
    // Joining to the root must not double the separator: / and etc give /etc, not //etc.
    EXPECT_EQ(FolderItem::FromPath("/")->Child("etc")->NativePath(), "/etc");
}

struct BadNameCase {
    const char* label;
    QString name;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a case in
// its output; without it the struct would be shown as raw bytes.
void PrintTo(const BadNameCase& c, std::ostream* os)
{
    *os << c.label;
}

class BadChildName : public ::testing::TestWithParam<BadNameCase> {};

TEST_P(BadChildName, GivesNoItem)
{
    // Child takes a single path component. An empty name, a dot entry, a separator or a NUL gives
    // null, so the result cannot be the folder itself or lie somewhere else in the tree.
    EXPECT_EQ(FolderItem::FromPath("/tmp")->Child(GetParam().name), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BadChildName,
                         ::testing::Values(BadNameCase{"empty", QString()}, BadNameCase{"dot", "."},
                                           BadNameCase{"dotdot", ".."},
                                           BadNameCase{"two parts", "a/b"},
                                           BadNameCase{"separator only", "/"},
                                           BadNameCase{"trailing separator", "a/"},
                                           BadNameCase{"nul", QString("a") + QChar(u'\0')}),
                         [](const ::testing::TestParamInfo<BadNameCase>& param) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "two parts" becomes two_parts. Labels must still differ from
                             // each other after the replacement.
                             std::string label = param.param.label;
                             std::replace(label.begin(), label.end(), ' ', '_');
                             return label;
                         });

TEST(FolderItemPath, UnusualButSingleNamesAreChildren)
{
    auto folder = FolderItem::FromPath("/tmp");
    // The dot rule is about the whole name being . or .., so .hidden and ...x pass. A backslash is
    // an ordinary character here: a\b stays one component and its parent is still /tmp.
    for (const QString& name : {QString("with blank"), QString(".hidden"), QString("...x"),
                                QString::fromUtf8("Grüße.pdf"), QString("a\\b")}) {
        auto child = folder->Child(name);
        ASSERT_NE(child, nullptr) << name.toStdString();
        EXPECT_EQ(child->Name(), name);
        EXPECT_EQ(child->Parent()->NativePath(), "/tmp");
    }
}

using FolderItemOnDisk = TempFolder;

TEST_F(FolderItemOnDisk, ReportsWhatIsThere)
{
    auto file = makeFile("doc.pdf", "12345");
    // Making an item creates nothing on disk. The folder comes with the mkdir below, and missing
    // stays absent until the last step.
    auto folder = root->Child("sub");
    auto missing = root->Child("missing");
    ASSERT_TRUE(QDir().mkdir(folder->NativePath()));

    EXPECT_TRUE(file->Exists());
    EXPECT_FALSE(file->IsDirectory());
    EXPECT_EQ(file->Length(), 5);
    EXPECT_TRUE(file->ModificationDate().isValid());

    EXPECT_TRUE(folder->Exists());
    EXPECT_TRUE(folder->IsDirectory());
    // A folder and a missing item both report length 0, so Length cannot tell them apart; Exists
    // and IsDirectory can.
    EXPECT_EQ(folder->Length(), 0);

    EXPECT_FALSE(missing->Exists());
    EXPECT_FALSE(missing->IsDirectory());
    EXPECT_EQ(missing->Length(), 0);
    EXPECT_FALSE(missing->ModificationDate().isValid());
    EXPECT_FALSE(missing->IsReadable());
    EXPECT_FALSE(missing->IsWriteable());

    // An item follows the file system: it sees the file arrive.
    makeFile("missing", "x");
    EXPECT_TRUE(missing->Exists());
}

TEST_F(FolderItemOnDisk, FolderPathsEndWithASeparatorSoRelativePathsCanBeCut)
{
    auto compare = root->Child("compare");
    ASSERT_TRUE(compare->CreateAsFolder());
    auto page = compare->Child("open.html");
    writeFile(page, "<html/>");

    EXPECT_TRUE(root->AbsolutePath().endsWith('/'));
    EXPECT_TRUE(compare->AbsolutePath().endsWith("/compare/"));
    EXPECT_EQ(page->AbsolutePath(), page->NativePath());
    // The root's path already ends in a slash, so cutting off its length leaves compare/open.html
    // without a leading separator.
    EXPECT_EQ(page->AbsolutePath().mid(root->AbsolutePath().size()), "compare/open.html");
    // The slash marks a folder that is there; a path with nothing behind it ends without one.
    EXPECT_FALSE(root->Child("absent")->AbsolutePath().endsWith('/'));
    EXPECT_EQ(FolderItem::FromPath("/")->AbsolutePath(), "/");
}

TEST_F(FolderItemOnDisk, PermissionsOfAnOrdinaryFile)
{
    auto file = makeFile("prefs.plist", "x");
    EXPECT_TRUE(file->IsReadable());
    EXPECT_TRUE(file->IsWriteable());
    // Root may read and write whatever the bits say, so the refusals below could not be observed.
    // The checks above hold for both kinds of user and therefore run first.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    ASSERT_TRUE(QFile::setPermissions(file->NativePath(), QFileDevice::ReadOwner));
    EXPECT_TRUE(file->IsReadable());
    EXPECT_FALSE(file->IsWriteable());
    // setPermissions replaces the whole set, so granting write alone takes the read permission
    // away.
    ASSERT_TRUE(QFile::setPermissions(file->NativePath(), QFileDevice::WriteOwner));
    EXPECT_FALSE(file->IsReadable());
}

TEST_F(FolderItemOnDisk, DeleteRemovesFilesAndOnlyEmptyFolders)
{
    auto file = makeFile("f", "x");
    EXPECT_TRUE(file->Delete());
    EXPECT_FALSE(file->Exists());
    // Deleting something that is already gone counts as a failure.
    EXPECT_FALSE(file->Delete());

    auto folder = root->Child("full");
    ASSERT_TRUE(folder->CreateAsFolder());
    writeFile(folder->Child("inner"), "x");
    // Delete is not recursive: the folder stays, with its content, until inner has been removed on
    // its own.
    EXPECT_FALSE(folder->Delete());
    EXPECT_TRUE(folder->Child("inner")->Exists());
    EXPECT_TRUE(folder->Child("inner")->Delete());
    EXPECT_TRUE(folder->Delete());
    EXPECT_FALSE(folder->Exists());
}

TEST_F(FolderItemOnDisk, CreateAsFolderMakesMissingParentsAndRefusesAFileInTheWay)
{
    auto deep = root->Child("a")->Child("b")->Child("c");
    EXPECT_TRUE(deep->CreateAsFolder());
    EXPECT_TRUE(deep->IsDirectory());
    EXPECT_TRUE(deep->CreateAsFolder()); // already there

    auto blocker = makeFile("plain", "x");
    EXPECT_FALSE(blocker->CreateAsFolder());
    // A path below a plain file cannot become a folder either, and the file's content must survive
    // both refusals.
    EXPECT_FALSE(blocker->Child("below")->CreateAsFolder());
    EXPECT_EQ(contentOf(blocker), "x");
}

TEST_F(FolderItemOnDisk, MoveToReplacesTheDestination)
{
    auto fresh = makeFile("settings.tmp", "new");
    auto target = makeFile("settings.plist", "old");
    EXPECT_TRUE(fresh->MoveTo(target));
    // The item keeps naming settings.tmp and does not follow the file to its new place, so after
    // the move it no longer exists.
    EXPECT_FALSE(fresh->Exists());
    EXPECT_EQ(contentOf(target), "new");
}

TEST_F(FolderItemOnDisk, FailedMoveKeepsTheOldFile)
{
    auto target = makeFile("settings.plist", "old");
    // Three ways to fail: no source, no destination item, and a destination in a folder that does
    // not exist. The old content must survive them, so a destination may not be removed before the
    // move is known to work.
    EXPECT_FALSE(root->Child("never-written.tmp")->MoveTo(target));
    EXPECT_FALSE(target->MoveTo(nullptr));
    EXPECT_FALSE(target->MoveTo(root->Child("no-folder")->Child("x")));
    EXPECT_EQ(contentOf(target), "old");
}

TEST_F(FolderItemOnDisk, SaveInfoResolvesBackOnlyWhileTheItemExists)
{
    auto file = makeFile("kept.pdf", "x");
    auto back = FolderItem::FromSaveInfo(file->SaveInfo());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->NativePath(), file->NativePath());

    // The bytes are taken while the file exists and resolved again after it is gone, which shows
    // that FromSaveInfo looks at the disk and not just at the form of the path.
    const QByteArray info = file->SaveInfo();
    ASSERT_TRUE(file->Delete());
    EXPECT_EQ(FolderItem::FromSaveInfo(info), nullptr);
    EXPECT_EQ(FolderItem::FromSaveInfo(QByteArray()), nullptr);
    EXPECT_EQ(FolderItem::FromSaveInfo("not a path"), nullptr);
}

} // namespace
