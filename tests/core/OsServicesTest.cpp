/*
 * Checks the texts that describe the operating system and the host, using made-up system files
 * instead of the real ones. FakeSystem writes the files below a temporary root and hands out
 * SystemSources holding that root and a fixed kernel record; the code under test reads through
 * these. The tests cover the parsing of single files, the joined texts, the order of fallbacks,
 * the limit on how much is read and the time limit. One test looks at the live system, where
 * little can be known in advance.
 */
#include "framework/seams/Seams.h"
#include "os/BoundedFile.h"
#include "os/HostDescription.h"
#include "os/OsVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>

namespace {

// A root folder of fixture system files.
class FakeSystem {
public:
    // Creates missing parent folders and replaces earlier content. It returns void because
    // ASSERT_TRUE leaves the function with a plain return; a failure therefore ends this helper
    // and not the calling test.
    void write(const QString& relative, const QByteArray& content)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Pass an empty KernelInfo to act as a system whose kernel tells nothing about itself.
    os::SystemSources sources(os::KernelInfo kernel = debianKernel()) const
    {
        os::SystemSources s;
        s.root = m_dir.path();
        s.kernel = std::move(kernel);
        return s;
    }
    static os::KernelInfo debianKernel()
    {
        // HostDescription prints all four parts, while OsVersion leaves out the third, the build
        // text.
        return {QStringLiteral("Linux"), QStringLiteral("6.1.0-18-amd64"),
                QStringLiteral("#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1"), QStringLiteral("x86_64")};
    }

private:
    // Deletes its folder when destroyed, so paths from sources() are good only while the
    // FakeSystem lives.
    QTemporaryDir m_dir;
};

struct OsReleaseCase {
    // Becomes part of the test's name, so it has to be unique in the table, also after its blanks
    // turn into underscores.
    const char* name;
    const char* content;
    const char* pretty;
};

class OsReleaseNames : public ::testing::TestWithParam<OsReleaseCase> {};

} // namespace

TEST_P(OsReleaseNames, PrettyNameFromTheFile)
{
    EXPECT_EQ(os::OsVersion::prettyName(GetParam().content).toStdString(), GetParam().pretty);
}

// A usable PRETTY_NAME wins, with quotes and backslash escapes removed. If it is absent or empty,
// NAME is used, followed by VERSION if there is one: "Alpine Linux" and "3.19" give "Alpine Linux
// 3.19". Input with neither gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, OsReleaseNames,
    ::testing::Values(
        OsReleaseCase{"debian",
                      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                      "VERSION_ID=\"12\"\n",
                      "Debian GNU/Linux 12 (bookworm)"},
        OsReleaseCase{"bare", "NAME=Arch\nPRETTY_NAME=Arch Linux\n", "Arch Linux"},
        OsReleaseCase{"single quotes", "PRETTY_NAME='Fedora Linux 39 (Workstation Edition)'\n",
                      "Fedora Linux 39 (Workstation Edition)"},
        OsReleaseCase{"escapes", "PRETTY_NAME=\"My \\\"Own\\\" Linux \\\\ 1\"\n",
                      "My \"Own\" Linux \\ 1"},
        OsReleaseCase{"comments and blanks",
                      "# PRETTY_NAME=\"commented\"\n\n  PRETTY_NAME=\"Real\"  \n", "Real"},
        OsReleaseCase{"no pretty name", "NAME=\"Alpine Linux\"\nVERSION=\"3.19\"\n",
                      "Alpine Linux 3.19"},
        OsReleaseCase{"empty pretty name", "PRETTY_NAME=\"\"\nNAME=Gentoo\n", "Gentoo"},
        OsReleaseCase{"CRLF lines", "PRETTY_NAME=\"Windows-edited\"\r\n", "Windows-edited"},
        OsReleaseCase{"garbage", "\x01\x02=\n=no key\nnot a line\n", ""},
        OsReleaseCase{"empty", "", ""}),
    [](const auto& param) {
        // GoogleTest allows only letters, digits and underscores in such names, so "single quotes"
        // becomes "single_quotes".
        std::string name = param.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(OsVersionTest, JoinsTheDistributionAndTheKernel)
{
    FakeSystem system;
    system.write(QStringLiteral("etc/os-release"),
                 "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    EXPECT_EQ(os::OsVersion::text(system.sources()),
              "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64");
}

TEST(OsVersionTest, FallsBackToTheVendorFileThenToTheKernelAlone)
{
    FakeSystem system;
    system.write(QStringLiteral("usr/lib/os-release"), "PRETTY_NAME=\"Vendor\"\n");
    EXPECT_EQ(os::OsVersion::text(system.sources()), "Vendor, Linux 6.1.0-18-amd64 x86_64");

    // A second root without any files, so neither os-release place can be found.
    FakeSystem bare;
    EXPECT_EQ(os::OsVersion::text(bare.sources()), "Linux 6.1.0-18-amd64 x86_64");
    // With no distribution and no kernel the text is empty, without a stray comma or blank.
    EXPECT_EQ(os::OsVersion::text(bare.sources(os::KernelInfo{})), "");
}

TEST(OsVersionTest, TheLiveSystemGivesAKernelName)
{
    // The real values differ from machine to machine, so only the presence of a text and its fixed
    // beginning are checked.
    EXPECT_FALSE(os::OsVersion::text().isEmpty());
    EXPECT_TRUE(os::HostDescription::text().startsWith(QStringLiteral("Kernel: ")));
}

TEST(BoundedFileTest, ReadsAtMostTheBound)
{
    FakeSystem system;
    // One mebibyte, chosen larger than the bound so that the read has something to cut off.
    system.write(QStringLiteral("proc/cpuinfo"), QByteArray(1 << 20, 'x'));
    const QString path = system.sources().path(QStringLiteral("proc/cpuinfo"));
    EXPECT_EQ(os::BoundedFile::read(path).size(), os::BoundedFile::kMaxBytes);
    EXPECT_EQ(os::BoundedFile::read(path, 10), QByteArray(10, 'x'));
    // A missing file gives empty bytes, the same as an empty one; callers are not told the
    // difference.
    EXPECT_TRUE(os::BoundedFile::read(system.sources().path(QStringLiteral("missing"))).isEmpty());
    // A folder in place of the file reads as nothing.
    EXPECT_TRUE(os::BoundedFile::read(system.sources().path(QStringLiteral("proc"))).isEmpty());
}

TEST(HostDescriptionTest, DescribesKernelProcessorCountAndMemory)
{
    FakeSystem system;
    system.write(QStringLiteral("proc/cpuinfo"),
                 "processor\t: 0\nvendor_id\t: GenuineIntel\n"
                 "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n\nprocessor\t: 1\n");
    // The count comes from this list, 0 to 5, 8, and 10 to 11, so 6 + 1 + 2 = 9, and not from the
    // two processor entries in cpuinfo.
    system.write(QStringLiteral("sys/devices/system/cpu/online"), "0-5,8,10-11\n");
    // 16314512 kB divided by 1048576 is 15.5587, shown as 15.56; a gigabyte here is 1024 * 1024
    // kB.
    system.write(QStringLiteral("proc/meminfo"), "MemTotal:       16314512 kB\nMemFree: 1 kB\n");
    EXPECT_EQ(os::HostDescription::text(system.sources()),
              "Kernel: Linux 6.1.0-18-amd64 #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 x86_64\n"
              "Processor type: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
              "Processors available: 9\n"
              "Primary memory available: 15.56 gigabytes\n");
}

TEST(HostDescriptionTest, LeavesOutWhatCannotBeRead)
{
    FakeSystem system;
    system.write(QStringLiteral("proc/meminfo"), "MemFree: 12 kB\n");
    system.write(QStringLiteral("sys/devices/system/cpu/online"), "garbage");
    // No MemTotal, an unreadable processor list and an empty kernel record: each fact drops its
    // whole line, and no label is left without a value.
    EXPECT_EQ(os::HostDescription::text(system.sources(os::KernelInfo{})), "");
    // There is no model name in this file, so the Hardware entry supplies the processor type.
    system.write(QStringLiteral("proc/cpuinfo"), "Hardware\t: BCM2835\n");
    EXPECT_EQ(os::HostDescription::text(system.sources(os::KernelInfo{})),
              "Processor type: BCM2835\n");
}

TEST(HostDescriptionTest, AHugeCpuinfoIsReadOnlyAsFarAsTheBound)
{
    // Grows to more than four times the bound, with a processor name at each end, so the last one
    // lies far outside what is read.
    FakeSystem system;
    QByteArray huge = "model name\t: First CPU\n";
    while (huge.size() < 4 * os::BoundedFile::kMaxBytes)
        huge += "flags\t\t: fpu vme de pse tsc msr pae mce cx8 apic sep mtrr pge mca cmov\n";
    huge += "model name\t: Beyond the bound\n";
    system.write(QStringLiteral("proc/cpuinfo"), huge);
    EXPECT_EQ(os::HostDescription::cpuModel(
                  os::BoundedFile::read(system.sources().path(QStringLiteral("proc/cpuinfo")))),
              "First CPU");
}

TEST(HostDescriptionTest, CpuListsAndMemoryLines)
{
    EXPECT_EQ(os::HostDescription::cpuCount("0\n"), 1);
    EXPECT_EQ(os::HostDescription::cpuCount("0-63"), 64);
    // Single numbers count one and ranges include both ends: 1 + 1 + 4 = 6.
    EXPECT_EQ(os::HostDescription::cpuCount("0,2,4-7"), 6);
    // One bad piece spoils the whole list: "0,,1" gives 0 and not 2. A well-formed range is
    // refused too when it is absurdly large.
    for (const char* bad : {"", "-", "3-1", "0-2-4", "a-b", "0,,1", "0-99999999", "-1"})
        EXPECT_EQ(os::HostDescription::cpuCount(bad), 0) << bad;

    EXPECT_EQ(os::HostDescription::memoryBytes("MemTotal: 1024 kB\n"), 1024 * 1024);
    // A result of 0 means unknown. The last number has twenty digits and does not fit into 64
    // bits, so it must be refused and not wrap around.
    for (const char* bad : {"", "MemTotal:\n", "MemTotal: lots kB", "MemTotal: -5 kB",
                            "MemTotal: 99999999999999999999 kB"})
        EXPECT_EQ(os::HostDescription::memoryBytes(bad), 0) << bad;
}

TEST(HostDescriptionTest, StopsGatheringAtTheTimeOut)
{
    FakeSystem system;
    system.write(QStringLiteral("proc/cpuinfo"), "model name\t: Slow CPU\n");
    // Readable and complete, so if memory is missing from the text, the time limit is the reason.
    system.write(QStringLiteral("proc/meminfo"), "MemTotal: 1048576 kB\n");
    // Each look at the clock finds another second gone: only the first fact is in time.
    fw::SeamOverride seams;
    auto clock = std::chrono::steady_clock::time_point{};
    seams->ticks = [&clock] { return clock += std::chrono::seconds(1); };
    os::SystemSources sources = system.sources();
    // Lies between one and two steps of the fake clock: after 1000 ms there is still time, after
    // 2000 ms there is none.
    sources.timeout = std::chrono::milliseconds(1500);
    EXPECT_EQ(os::HostDescription::text(sources),
              "Kernel: Linux 6.1.0-18-amd64 #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 x86_64\n");
}
