/*
 * Checks the program's pictures from two sides: the fixed accessors over the built resources, and
 * the store behind them over a scratch folder. One table of file names, accessors and sizes drives
 * the size, identity and delivery tests, so a new picture needs a row there. Both fixtures point
 * the global resources folder at their own folder in SetUp and clear it in TearDown. The accessor
 * tests go through the shared store, which outlives each test, while the scratch tests each get a
 * store of their own.
 */
#include "core/ProjectPictures.h"

#include "core/ProjectPictureCache.h"
#include "framework/base/UnhandledException.h"
#include "framework/files/FolderItem.h"
#include "framework/files/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Accessor = ProjectPictures::PicturePtr (*)();

struct Named {
    const char* file;
    Accessor accessor;
    int width;
    int height;
};

// Every picture the program asks for, with the size its control lays it out at.
const Named kPictures[] = {
    {"fitWidthSelected.pct", ProjectPictures::fitWidthSelected, 16, 16},
    {"fitWidthNormal.pct", ProjectPictures::fitWidthNormal, 16, 16},
    {"fitPageSelected.pct", ProjectPictures::fitPageSelected, 16, 16},
    {"fitPageNormal.pct", ProjectPictures::fitPageNormal, 16, 16},
    {"fitHeightSelected.pct", ProjectPictures::fitHeightSelected, 16, 16},
    {"fitHeightNormal.pct", ProjectPictures::fitHeightNormal, 16, 16},
    {"Quarter.pct", ProjectPictures::Quarter, 17, 13},
    {"Half.pct", ProjectPictures::Half, 17, 13},
    {"Full.pct", ProjectPictures::Full, 17, 13},
    {"HalvornBanner.pct", ProjectPictures::HalvornBanner, 341, 55},
    {"Back.bmp", ProjectPictures::Back, 16, 16},
    {"First.bmp", ProjectPictures::First, 16, 16},
    {"Forward.bmp", ProjectPictures::Forward, 16, 16},
    {"Last.bmp", ProjectPictures::Last, 16, 16},
    {"ChainLinked.pct", ProjectPictures::ChainLinked, 18, 18},
    {"ChainUnLinked.pct", ProjectPictures::ChainUnLinked, 18, 18},
    {"ChainMask.pct", ProjectPictures::ChainMask, 18, 18},
    {"Icon_3.pct", ProjectPictures::Icon_3, 128, 128},
    {"Icon_3_Shadow.pct", ProjectPictures::Icon_3_Shadow, 128, 128},
    {"Icon.pct", ProjectPictures::Icon, 64, 64},
    {"IconMask.pct", ProjectPictures::IconMask, 64, 64},
    {"QuorvexIcon.png", ProjectPictures::QuorvexIcon, 32, 32},
    {"navprint.bmp", ProjectPictures::navprint, 19, 19},
    {"navprintmask.bmp", ProjectPictures::navprintmask, 19, 19},
    {"navtslarge.bmp", ProjectPictures::navtslarge, 15, 16},
    {"navtssmall.bmp", ProjectPictures::navtssmall, 15, 16},
    {"navlstdown.bmp", ProjectPictures::navlstdown, 15, 16},
    {"navlstup.bmp", ProjectPictures::navlstup, 15, 16},
    {"navlstcoll.bmp", ProjectPictures::navlstcoll, 15, 16},
    {"navlstexp.bmp", ProjectPictures::navlstexp, 15, 16},
    {"navhistorycr.bmp", ProjectPictures::navhistorycr, 9, 7},
    {"navhistory.bmp", ProjectPictures::navhistory, 9, 7},
    {"navnextcr.bmp", ProjectPictures::navnextcr, 16, 20},
    {"navbackcr.bmp", ProjectPictures::navbackcr, 16, 20},
    {"navnext.bmp", ProjectPictures::navnext, 16, 20},
    {"navback.bmp", ProjectPictures::navback, 16, 20},
    {"navbackmask.bmp", ProjectPictures::navbackmask, 16, 20},
    {"navnextmask.bmp", ProjectPictures::navnextmask, 16, 20},
    {"navhistorymask.bmp", ProjectPictures::navhistorymask, 9, 7},
    {"navfind.bmp", ProjectPictures::navfind, 14, 14},
    {"navindex.bmp", ProjectPictures::navindex, 16, 16},
    {"navindexmask.bmp", ProjectPictures::navindexmask, 16, 16},
    {"navsearch.bmp", ProjectPictures::navsearch, 16, 16},
    {"navsearchmask.bmp", ProjectPictures::navsearchmask, 16, 16},
    {"navhomemask.bmp", ProjectPictures::navhomemask, 19, 19},
    {"contentsmask.bmp", ProjectPictures::contentsmask, 16, 16},
    {"navhome.bmp", ProjectPictures::navhome, 19, 19},
    {"bookblue.bmp", ProjectPictures::bookblue, 16, 16},
    {"bookblueopen.bmp", ProjectPictures::bookblueopen, 16, 16},
    {"grabber.bmp", ProjectPictures::grabber, 3, 24},
    {"docwhite.bmp", ProjectPictures::docwhite, 16, 16},
    {"Updates-By-Sparkle.png", ProjectPictures::UpdatesBySparkle, 124, 46},
    {"MagnifyLarger.png", ProjectPictures::MagnifyLarger, 32, 32},
    {"MagnifySmaller.png", ProjectPictures::MagnifySmaller, 32, 32},
};

// The accessors read from the Resources folder the build lays out beside the program.
class ProjectPicturesFromBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto folder = fw::FolderItem::FromPath(QStringLiteral(QV_BUILT_RESOURCES));
        // A failed assertion in SetUp makes the test framework skip the test body, so a missing
        // build folder gives this one message with its path instead of a null picture later.
        ASSERT_TRUE(folder && folder->IsDirectory()) << QV_BUILT_RESOURCES;
        fw::setResourcesFolder(folder);
    }
    void TearDown() override { fw::setResourcesFolder(nullptr); }
};

TEST_F(ProjectPicturesFromBuild, EveryAccessorReadsItsFileAtItsSize)
{
    for (const Named& named : kPictures) {
        SCOPED_TRACE(named.file);
        const auto picture = named.accessor();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), named.width);
        EXPECT_EQ(picture->height(), named.height);
        // The accessor shares the store's entry for its own file, not another picture's.
        EXPECT_EQ(picture, ProjectPictureCache::shared().picture(QString::fromLatin1(named.file)));
    }
}

TEST_F(ProjectPicturesFromBuild, EveryAccessorHandsOutTheSameObjectEveryTime)
{
    for (const Named& named : kPictures) {
        SCOPED_TRACE(named.file);
        const auto first = named.accessor();
        ASSERT_NE(first, nullptr);
        // Compares pointers, not pixels: an equal copy would fail, because a change made through
        // it would be lost to other callers.
        EXPECT_EQ(named.accessor(), first);
    }
}

// A change a caller makes to a picture is seen by every later caller (the about box draws
// the mask into its icon once and relies on it staying).
TEST_F(ProjectPicturesFromBuild, ChangesToASharedPictureStay)
{
    const auto icon = ProjectPictures::Icon_3();
    ASSERT_NE(icon, nullptr);
    // These changes go into the shared picture itself and nothing here undoes them, so tests that
    // run later in the same process get Icon_3 with them.
    icon->setTransparent(1);
    const auto mask = icon->Mask(true);
    EXPECT_EQ(ProjectPictures::Icon_3()->Transparent(), 1);
    // Asking again with false, through a fresh call of the accessor, must give the very object
    // that Mask(true) gave, so whatever a caller draws into the mask stays with the picture.
    EXPECT_EQ(ProjectPictures::Icon_3()->Mask(false), mask);
}

// Each mask covers the pictures it masks pixel for pixel.
TEST_F(ProjectPicturesFromBuild, MasksMatchTheirPictures)
{
    // Several pictures share one mask, such as navback and navbackcr with navbackmask, so a change
    // to that mask has to suit both.
    const std::pair<Accessor, Accessor> pairs[] = {
        {ProjectPictures::ChainLinked, ProjectPictures::ChainMask},
        {ProjectPictures::ChainUnLinked, ProjectPictures::ChainMask},
        {ProjectPictures::Icon_3, ProjectPictures::Icon_3_Shadow},
        {ProjectPictures::Icon, ProjectPictures::IconMask},
        {ProjectPictures::navprint, ProjectPictures::navprintmask},
        {ProjectPictures::navback, ProjectPictures::navbackmask},
        {ProjectPictures::navbackcr, ProjectPictures::navbackmask},
        {ProjectPictures::navnext, ProjectPictures::navnextmask},
        {ProjectPictures::navnextcr, ProjectPictures::navnextmask},
        {ProjectPictures::navhistory, ProjectPictures::navhistorymask},
        {ProjectPictures::navhistorycr, ProjectPictures::navhistorymask},
        {ProjectPictures::navindex, ProjectPictures::navindexmask},
        {ProjectPictures::navsearch, ProjectPictures::navsearchmask},
        {ProjectPictures::navhome, ProjectPictures::navhomemask},
        {ProjectPictures::bookblue, ProjectPictures::contentsmask},
    };
    for (const auto& [pictureOf, maskOf] : pairs) {
        const auto picture = pictureOf();
        const auto mask = maskOf();
        ASSERT_TRUE(picture && mask);
        EXPECT_EQ(picture->width(), mask->width());
        EXPECT_EQ(picture->height(), mask->height());
        // A mask that hides nothing or everything was drawn wrong.
        bool shows = false;
        // Set by a pure white pixel, as the flag above is by a pure black one. Greys set neither,
        // so a mask holding just black and grey fails.
        bool hides = false;
        for (int y = 0; y < mask->height(); ++y)
            for (int x = 0; x < mask->width(); ++x) {
                const fw::Color c = mask->pixel(x, y);
                shows = shows || (c.red() == 0 && c.green() == 0 && c.blue() == 0);
                hides = hides || (c.red() == 255 && c.green() == 255 && c.blue() == 255);
            }
        EXPECT_TRUE(shows && hides);
    }
}

// The resources delivered are exactly the files the program asks for.
TEST(ProjectPicturesDelivery, SourceFolderHoldsExactlyTheNamedFiles)
{
    // Needs no fixture, as it lists the source folder directly and opens no picture. Hidden files
    // are left out because QDir lists them only when asked, so a dot file there does not fail the
    // test.
    const QStringList files =
        QDir(QStringLiteral(QV_SOURCE_RESOURCES)).entryList(QDir::Files | QDir::NoDotAndDotDot);
    QSet<QString> named;
    for (const Named& picture : kPictures)
        named.insert(QString::fromLatin1(picture.file));
    // Fails both ways: for a file that has no row in the table, and for a row whose file was never
    // added. Names differ by case, so back.bmp does not stand for Back.bmp.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()), named);
}

// A store over a scratch Resources folder, to change files under it.
class ProjectPictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = fw::FolderItem::FromPath(m_dir.path());
        fw::setResourcesFolder(m_folder);
    }
    // Runs before the members are destroyed, so the global folder is cleared before the temporary
    // directory removes itself.
    void TearDown() override { fw::setResourcesFolder(nullptr); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Replaces the file with exactly these bytes, even when there are none. The assertions leave
    // this helper only, so the calling test carries on after a failure here.
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Writes PNG data whatever the name ends in. Tests that store it as .pct or .bmp and read it
    // back therefore need a reader that goes by the content, not by the file ending.
    void writePng(const QString& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(path(name), "PNG"));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<fw::FolderItem> m_folder;
    // Fresh for each test, since the framework builds a new fixture object every time, so nothing
    // read in one test is remembered in another.
    ProjectPictureCache m_cache;
};

TEST_F(ProjectPictureCacheTest, MissingFileGivesNoneAndIsReadOnceItAppears)
{
    const QString name = QStringLiteral("Later.pct");
    EXPECT_EQ(m_cache.picture(name), nullptr);
    // Asked twice, as the first miss must neither raise nor be remembered as the answer.
    EXPECT_EQ(m_cache.picture(name), nullptr);

    writePng(name, 5, 3);
    const auto picture = m_cache.picture(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 5);
    EXPECT_EQ(picture->height(), 3);

    // Once read, never read again: a changed or removed file does not matter any more.
    writePng(name, 7, 7);
    // The file is now 7 by 7, yet the pointer is still that of the 5 by 3 picture.
    EXPECT_EQ(m_cache.picture(name), picture);
    ASSERT_TRUE(QFile::remove(path(name)));
    EXPECT_EQ(m_cache.picture(name), picture);
}

// A PICT header as a drawing program writes it: 512 bytes of application header, the picture
// size, the frame, then the version-2 opcodes. Qt decodes no PICT, so it is unreadable.
QByteArray fakePict()
{
    // With the 42 bytes added below to these 512 zeros, the result is 554 bytes long.
    QByteArray bytes(512, '\0');
    // clang-format off
    bytes += QByteArray::fromHex("0000" "00000000" "00100010" "0011" "02ff" "0c00"
                                 "fffe0000" "00480000" "00480000" "00000000" "00100010"
                                 "00000000" "00ff");
    // clang-format on
    return bytes;
}

TEST_F(ProjectPictureCacheTest, UnreadableFilesGiveNoneUntilRepaired)
{
    QByteArray truncatedPng = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    // clang-format off
    const struct {
        const char* name;
        // Holds the exact bytes. The garbage case passes its length, 25, made of 21 characters of
        // text and 4 more bytes, so the count must change with the text.
        QByteArray bytes;
    } cases[] = {
        {"Empty.pct", QByteArray()},
        {"Garbage.bmp", QByteArray("not a picture at all \x01\x02\x03\xff", 25)},
        {"Real.pct", fakePict()},
        {"Truncated.png", truncatedPng},
        {"BadBitmap.bmp", QByteArray::fromHex("424d" "ffffffff" "00000000" "36000000"
                                              "28000000" "ffffff7f" "ffffff7f" "0100" "2000")},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        writeBytes(name, c.bytes);
        // The failure must not be kept under this name, or the repaired file below would never be
        // read.
        EXPECT_EQ(m_cache.picture(name), nullptr);
        // Repaired while the program runs: the next call reads it.
        writePng(name, 2, 2);
        const auto repaired = m_cache.picture(name);
        ASSERT_NE(repaired, nullptr);
        EXPECT_EQ(repaired->width(), 2);
    }
}

TEST_F(ProjectPictureCacheTest, MissingResourcesFolderGivesNoneAndIsFoundOnceMade)
{
    const QString folderPath = path(QStringLiteral("NotYet"));
    // Replaces the folder set in SetUp with an item for a path that does not exist yet. The same
    // item stays set after mkpath, so the store has to look at the disk again on the later call.
    fw::setResourcesFolder(fw::FolderItem::FromPath(folderPath));
    const QString name = QStringLiteral("Banner.pct");
    EXPECT_EQ(m_cache.picture(name), nullptr);

    ASSERT_TRUE(QDir().mkpath(folderPath));
    writePng(QStringLiteral("NotYet/Banner.pct"), 4, 4);
    const auto picture = m_cache.picture(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 4);
}

// Only a folder that exists but gives no item for the name is a fault of the caller; without
// a folder the look-up is never made.
TEST_F(ProjectPictureCacheTest, NameWithoutAnItemRaisesNilObject)
{
    // The scratch folder exists here, so the look-up is made. A path through a subfolder or a step
    // upwards is no plain name in that folder, and has to raise instead of giving null as a
    // missing file does.
    for (const char* name : {"", "sub/Picture.pct", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(m_cache.picture(QString::fromLatin1(name)), fw::NilObjectException);
    }
    fw::setResourcesFolder(fw::FolderItem::FromPath(path(QStringLiteral("Missing"))));
    EXPECT_EQ(m_cache.picture(QStringLiteral("sub/Picture.pct")), nullptr);
}

} // namespace
