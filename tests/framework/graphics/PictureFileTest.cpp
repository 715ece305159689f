/*
 * Checks that Picture::open recognises an image by its bytes, not by its name, and gives a null
 * pointer for input it cannot decode. The cases write their own files into a temporary folder,
 * reopen them through Picture::open and look at size, depth, opacity and sample pixels. The
 * four-colour image from quadrants() supplies both the good files and the truncated one, and
 * near() allows for the loss that JPEG brings.
 */
#include "framework/graphics/Picture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using fw::Color;
using fw::Picture;

namespace {

// Four quadrants of clearly different colours, so a decoder that mixes up channels or rows
// is caught even through JPEG's losses.
QImage quadrants()
{
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y,
                           x < 8 ? (y < 8 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                 : (y < 8 ? qRgb(0, 255, 0) : qRgb(255, 255, 255)));
    return image;
}

// Each channel is held to the tolerance separately and the bound is inclusive: with 24, a red of
// 231 still passes for 255 and 230 does not. A tolerance of 0 demands equality.
bool near(Color a, Color b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

struct FileCase {
    const char* format;
    const char* fileName; // deliberately not the format's extension
    int tolerance;        // JPEG loses a little
};

class PictureOpen : public testing::TestWithParam<FileCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(PictureOpen, ReadsTheImageByContentWhateverTheName)
{
    const FileCase& c = GetParam();
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(c.fileName));
    // The format is named explicitly because QImage::save would otherwise choose it from the file
    // name's suffix. Quality 95 keeps the JPEG loss small.
    ASSERT_TRUE(quadrants().save(path, c.format, 95));

    auto p = Picture::open(path);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width(), 16);
    EXPECT_EQ(p->height(), 16);
    EXPECT_EQ(p->depth(), 32);
    EXPECT_TRUE(p->isOpaque());
    // The samples lie two pixels in from the outer corners, away from the seam between columns 7
    // and 8, where JPEG lets neighbouring colours run into each other.
    EXPECT_TRUE(near(p->pixel(2, 2), Color::rgb(255, 0, 0), c.tolerance));
    EXPECT_TRUE(near(p->pixel(13, 2), Color::rgb(0, 255, 0), c.tolerance));
    EXPECT_TRUE(near(p->pixel(2, 13), Color::rgb(0, 0, 255), c.tolerance));
    EXPECT_TRUE(near(p->pixel(13, 13), Color::rgb(255, 255, 255), c.tolerance));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureOpen,
                         testing::Values(FileCase{"PNG", "fitWidthNormal.pct", 0},
                                         FileCase{"BMP", "Back.png", 0},
                                         FileCase{"JPEG", "navfind.bmp", 24}),
                         [](const auto& test) { return std::string(test.param.format); });

TEST(PictureOpenFailure, GivesNoPictureForWhatIsNoImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString text = dir.filePath("notes.png");
    {
        // The inner scope closes the file, which flushes QFile's buffer before Picture::open reads
        // the path.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("This is a text file that merely claims to be a picture.\n");
    }
    EXPECT_EQ(Picture::open(text), nullptr);

    const QString empty = dir.filePath("empty.bmp");
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Picture::open(empty), nullptr);

    // A PNG cut off after its header.
    const QString whole = dir.filePath("whole.png");
    ASSERT_TRUE(quadrants().save(whole, "PNG"));
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // 40 bytes hold the 8-byte PNG signature, the 25-byte header chunk and 7 bytes of the next
    // chunk: the size can be read, but there is no pixel data.
    const QByteArray head = source.read(40);
    const QString cut = dir.filePath("cut.pct");
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
    }
    EXPECT_EQ(Picture::open(cut), nullptr);

    EXPECT_EQ(Picture::open(dir.filePath("missing.png")), nullptr);
    EXPECT_EQ(Picture::open(dir.path()), nullptr) << "a folder";
    EXPECT_EQ(Picture::open(QString()), nullptr);
}

TEST(PictureOpenAlpha, TransparentPartsOfAPngComeBackAsAMask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(2, 1, QImage::Format_ARGB32);
    // Both pixels are black, so alpha alone tells them apart.
    image.setPixel(0, 0, qRgba(0, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const QString path = dir.filePath("QuorvexIcon.png");
    ASSERT_TRUE(image.save(path, "PNG"));

    auto p = Picture::open(path);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->opacityAt(0, 0), 255);
    EXPECT_EQ(p->opacityAt(1, 0), 0);
}

} // namespace
