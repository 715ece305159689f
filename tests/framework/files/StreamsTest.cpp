/*
 * Checks fw::BinaryStream, fw::TextOutputStream and fw::TextInputStream on files in the fixture's
 * temporary folder. Written data is compared through contentOf, which reads the file on its own,
 * so the stream has to be closed or destroyed first. The factories give null when nothing can be
 * opened; later calls report trouble through false, an empty result or zero.
 */
#include "TempFolder.h"
#include "framework/files/BinaryStream.h"
#include "framework/files/TextInputStream.h"
#include "framework/files/TextOutputStream.h"

namespace {

using BinaryStreamTest = TempFolder;

TEST_F(BinaryStreamTest, WritesReadsAndSeeks)
{
    auto file = root->Child("data.bin");
    auto out = fw::BinaryStream::Create(file);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->Write("hello world"));
    EXPECT_EQ(out->Position(), 11);
    EXPECT_EQ(out->Length(), 11);
    EXPECT_TRUE(out->EndOfFile());
    // Offset 6 is just past "hello ", so five bytes remain and a request for 100 returns those
    // five.
    ASSERT_TRUE(out->SetPosition(6));
    EXPECT_EQ(out->Read(100), "world"); // fewer bytes at the end
    EXPECT_TRUE(out->EndOfFile());
    EXPECT_TRUE(out->Read(1).isEmpty());
    EXPECT_FALSE(out->SetPosition(-1));
    EXPECT_TRUE(out->Close());
    // A closed stream refuses writes by returning false.
    EXPECT_FALSE(out->Write("late"));

    auto in = fw::BinaryStream::Open(file);
    ASSERT_NE(in, nullptr);
    EXPECT_FALSE(in->EndOfFile());
    EXPECT_EQ(in->Read(5), "hello");
    EXPECT_EQ(in->Position(), 5);
    EXPECT_FALSE(in->Write("x")); // opened for reading only
    EXPECT_TRUE(in->Read(0).isEmpty());
    EXPECT_TRUE(in->Read(-3).isEmpty());
}

TEST_F(BinaryStreamTest, CreateReplacesAndOpenWriteableChangesInPlace)
{
    auto file = makeFile("data.bin", "old content");
    {
        // The second argument asks for write access and keeps the content: three bytes are
        // overwritten from the start and " content" stays. The inner block destroys the stream
        // before the file is read back.
        auto stream = fw::BinaryStream::Open(file, true);
        ASSERT_NE(stream, nullptr);
        EXPECT_TRUE(stream->Write("OLD"));
    } // closed by going
    EXPECT_EQ(contentOf(file), "OLD content");

    auto stream = fw::BinaryStream::Create(file);
    ASSERT_NE(stream, nullptr);
    // Create empties an existing file at once, before the first write.
    EXPECT_EQ(stream->Length(), 0);
    EXPECT_TRUE(stream->Write("new"));
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(contentOf(file), "new");
}

TEST_F(BinaryStreamTest, NumbersFollowTheChosenByteOrder)
{
    auto file = root->Child("numbers.bin");
    auto stream = fw::BinaryStream::Create(file);
    ASSERT_NE(stream, nullptr);
    // A new stream writes the high byte first unless told otherwise.
    EXPECT_FALSE(stream->LittleEndian());
    EXPECT_TRUE(stream->WriteInt32(1));
    EXPECT_TRUE(stream->WriteDouble(1.0));
    // The order can change in mid-stream and affects the numbers that follow: 1 was written as
    // 00000001 and now becomes 01000000.
    stream->SetLittleEndian(true);
    EXPECT_TRUE(stream->WriteInt32(1));
    EXPECT_TRUE(stream->WriteDouble(1.0));
    EXPECT_TRUE(stream->Close());

    EXPECT_EQ(contentOf(file), QByteArray::fromHex("00000001"
                                                   "3FF0000000000000"
                                                   "01000000"
                                                   "000000000000F03F"));

    auto in = fw::BinaryStream::Open(file);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ReadInt32(), 1);
    EXPECT_EQ(in->ReadDouble(), 1.0);
    // The file does not record the byte order, so the reader has to switch at the same place as
    // the writer, after 4 + 8 = 12 bytes.
    in->SetLittleEndian(true);
    EXPECT_EQ(in->ReadInt32(), 1);
    EXPECT_EQ(in->ReadDouble(), 1.0);
    // Reading past the end gives 0, which looks like a stored 0; a caller has to check EndOfFile
    // or Length to tell them apart.
    EXPECT_EQ(in->ReadInt32(), 0); // nothing left
}

TEST_F(BinaryStreamTest, ItemsThatCannotBeOpenedGiveNoStream)
{
    EXPECT_EQ(fw::BinaryStream::Open(nullptr), nullptr);
    EXPECT_EQ(fw::BinaryStream::Create(nullptr), nullptr);
    EXPECT_EQ(fw::BinaryStream::Open(root->Child("missing")), nullptr);
    EXPECT_EQ(fw::BinaryStream::Open(root), nullptr);
    EXPECT_EQ(fw::BinaryStream::Create(root), nullptr);
    // Create makes the file but not the missing folder above it.
    EXPECT_EQ(fw::BinaryStream::Create(root->Child("no-folder")->Child("f")), nullptr);
}

using TextStreamTest = TempFolder;

TEST_F(TextStreamTest, LinesRoundTripAsUtf8WithThePlatformLineEnd)
{
    auto file = root->Child("text.txt");
    auto out = fw::TextOutputStream::Create(file);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->WriteLine(QString::fromUtf8("Grüße")));
    EXPECT_TRUE(out->Write("second "));
    EXPECT_TRUE(out->WriteLine("line"));
    EXPECT_TRUE(out->Write("no end"));
    EXPECT_TRUE(out->Close());
    EXPECT_FALSE(out->Write("late"));
    // The literal is split after \x9f because a hex escape takes in all hex digits that follow,
    // and the e of the word would be read as one more.
    EXPECT_EQ(contentOf(file), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                          "e\nsecond line\nno end"));

    auto in = fw::TextInputStream::Open(file);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ReadLine(), QString::fromUtf8("Grüße"));
    // ReadAll starts where ReadLine stopped, so the first line is missing here, and the line end
    // inside the rest is kept.
    EXPECT_EQ(in->ReadAll(), "second line\nno end");
    EXPECT_TRUE(in->EndOfFile());
    // At the end ReadLine returns the same empty text as for an empty line, so a reading loop must
    // test EndOfFile.
    EXPECT_EQ(in->ReadLine(), "");
}

TEST_F(TextStreamTest, ReadLineAcceptsWindowsLineEndsAndEmptyLines)
{
    // "\r\n" counts as one line end, so the text gives "one", an empty line and "three", with no
    // stray carriage return; the last line needs no end of its own.
    auto in = fw::TextInputStream::Open(makeFile("crlf.txt", "one\r\n\r\nthree"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ReadLine(), "one");
    EXPECT_EQ(in->ReadLine(), "");
    EXPECT_FALSE(in->EndOfFile());
    EXPECT_EQ(in->ReadLine(), "three");
    EXPECT_TRUE(in->EndOfFile());
}

TEST_F(TextStreamTest, CreateReplacesAnOldFile)
{
    auto file = makeFile("text.txt", "a much longer old content");
    auto out = fw::TextOutputStream::Create(file);
    ASSERT_NE(out, nullptr);
    // Shorter than the old content, so leftovers would show if the file were not emptied first.
    EXPECT_TRUE(out->Write("short"));
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(contentOf(file), "short");
}

TEST_F(TextStreamTest, ItemsThatCannotBeOpenedGiveNoStream)
{
    EXPECT_EQ(fw::TextInputStream::Open(nullptr), nullptr);
    EXPECT_EQ(fw::TextInputStream::Open(root->Child("missing")), nullptr);
    EXPECT_EQ(fw::TextInputStream::Open(root), nullptr);
    EXPECT_EQ(fw::TextOutputStream::Create(nullptr), nullptr);
    EXPECT_EQ(fw::TextOutputStream::Create(root), nullptr);
    EXPECT_EQ(fw::TextOutputStream::Create(root->Child("no-folder")->Child("f")), nullptr);
}

TEST(TextOutputFailure, AFullDeviceMakesCloseReportFailure)
{
    // On Linux this device can be opened for writing, but writes to it fail as if the disk were
    // full.
    auto full = fw::FolderItem::FromPath("/dev/full");
    if (!full->Exists())
        GTEST_SKIP() << "no /dev/full here";
    auto out = fw::TextOutputStream::Create(full);
    ASSERT_NE(out, nullptr);
    // Small writes are buffered and may still look fine; the failure must surface by Close.
    out->WriteLine("settings that do not fit");
    EXPECT_FALSE(out->Close());
}

} // namespace
