/*
 * Saves settings dictionaries to real files and reads them back, in a temporary folder that comes
 * from TempFolder. A save has to be all or nothing: the tests check its result, the bytes in the
 * file and the folder's entries, so a half-written file or a leftover helper file is noticed.
 * Loading is checked for what it refuses, with the dictionary left empty.
 */
#include "../framework/files/TempFolder.h"
#include "XMLDictionaryTestSupport.h"
#include "core/rcXMLDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace xmltest;
using rcXMLDictionary::ExportXMLString;
using rcXMLDictionary::LoadXML;
using rcXMLDictionary::SaveXML;

namespace {

// Makes every write past `bytes` fail as on a full disk (EFBIG), for this process, and puts
// the limit back afterwards. Works for any user, root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going past the limit raises SIGXFSZ, which ends the process by default. Ignoring it
        // first lets the write return an error instead.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Lowers just the soft limit; the hard one is kept, so an ordinary user may raise the soft
        // one again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so the default action cannot strike while the
        // limit is still low.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

// The 200 key names alone come to 1,090 characters, well past the 64 bytes allowed in the mid-save
// test.
std::shared_ptr<fw::Dictionary> bigSettings()
{
    auto d = std::make_shared<fw::Dictionary>();
    for (int i = 0; i < 200; ++i)
        d->SetValue(QStringLiteral("key%1").arg(i), i);
    return d;
}

} // namespace

class XMLDictionaryFile : public TempFolder {
protected:
    // Hidden entries count too, so a temporary file left behind by a save shows up.
    QStringList folderEntries() const
    {
        return QDir(root->NativePath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(XMLDictionaryFile, SaveWritesTheExportedTextAndLoadReadsItBack)
{
    const auto file = root->Child("settings.plist");
    const auto d = dict({{"a", 1}, {"b", "two"}});
    ASSERT_TRUE(SaveXML(*d, file, true));
    EXPECT_EQ(contentOf(file), ExportXMLString(*d, true));
    EXPECT_EQ(folderEntries(), QStringList{"settings.plist"});

    // Saving again replaces the whole file.
    ASSERT_TRUE(SaveXML(*dict({{"c", 3}}), file, false));
    EXPECT_EQ(contentOf(file), ExportXMLString(*dict({{"c", 3}}), false));
    fw::Dictionary back;
    ASSERT_TRUE(LoadXML(back, file));
    EXPECT_EQ(back.Keys(), (QList<fw::Variant>{"c"}));
}

TEST_F(XMLDictionaryFile, WriteFailureMidSaveKeepsThePreviousFileAndReportsFalse)
{
    const auto file = makeFile("settings.plist", "previous settings");
    bool saved = true;
    {
        // Lives in its own block so that normal writing is back before the checks run and report.
        const FileSizeLimit fullDisk(64);
        saved = SaveXML(*bigSettings(), file, true);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(contentOf(file), QByteArray("previous settings"));
    EXPECT_EQ(folderEntries(), QStringList{"settings.plist"});
}

TEST_F(XMLDictionaryFile, SaveFailsWhereTheFileCannotBeWritten)
{
    // A folder in the file's place, and a folder that does not exist.
    const auto folder = root->Child("settings.plist");
    ASSERT_TRUE(folder->CreateAsFolder());
    EXPECT_FALSE(SaveXML(*bigSettings(), folder, true));
    EXPECT_TRUE(folder->IsDirectory());
    EXPECT_FALSE(SaveXML(*bigSettings(), root->Child("missing")->Child("s.plist"), true));
    EXPECT_EQ(folderEntries(), QStringList{"settings.plist"});
}

TEST_F(XMLDictionaryFile, ReplacingKeepsTheFilesPermissions)
{
    const auto file = makeFile("settings.plist", "old");
    ASSERT_TRUE(QFile::setPermissions(file->NativePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(SaveXML(*bigSettings(), file, true));
    // Only these two bits matter: a replacement file made with common defaults such as 0644 would
    // set both.
    EXPECT_EQ(QFileInfo(file->NativePath()).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(XMLDictionaryFile, LoadRefusesMissingAndOversizedFiles)
{
    fw::Dictionary d;
    EXPECT_FALSE(LoadXML(d, root->Child("missing.plist")));
    // The null is typed to pick the file overload rather than the one that takes text.
    EXPECT_FALSE(LoadXML(d, std::shared_ptr<fw::FolderItem>()));
    EXPECT_FALSE(LoadXML(d, root));

    // A sparse file takes no room on the disk.
    const auto huge = makeFile("huge.plist", "<plist><dict></dict></plist>");
    QFile file(huge->NativePath());
    ASSERT_TRUE(file.resize(rcXMLDictionary::kMaxFileBytes + 1));
    EXPECT_FALSE(LoadXML(d, huge));
    EXPECT_EQ(d.Count(), 0);
}
