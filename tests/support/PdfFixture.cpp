/*
 * Builds PDF files in memory, stores them on disk and has mutool encrypt them or extract their
 * text. Page specs are first turned into the bodies of numbered objects by makePdf, and
 * pdfFromObjects then adds the header, the cross-reference table and the trailer, so hand-written
 * objects can enter at that second step. The bytes reach mutool only through a file, which
 * writeTempFile provides. Most failures come back as false or an empty string, but testData throws
 * when a stored document is absent.
 */
#include "PdfFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace pdftest {
namespace {

QByteArray number(double v)
{
    // Fixed notation, because PDF syntax has no exponents; 1/7 becomes 0.1429.
    return QByteArray::number(v, 'f', 4);
}

QByteArray boxEntry(const char* key, const Box& b)
{
    // A PDF box is two opposite corners, not a corner and a size: x 100, y 200, width 50, height
    // 60 gives 100 200 150 260.
    return QByteArray("/") + key + " [" + number(b.x) + ' ' + number(b.y) + ' '
           + number(b.x + b.width) + ' ' + number(b.y + b.height) + "]";
}

QByteArray content(const PageSpec& page)
{
    QByteArray text;
    for (const FilledRect& r : page.rects) {
        text += number(r.red) + ' ' + number(r.green) + ' ' + number(r.blue) + " rg\n";
        // Unlike a page box, the re operator takes width and height, so the size goes in as it is.
        text += number(r.box.x) + ' ' + number(r.box.y) + ' ' + number(r.box.width) + ' '
                + number(r.box.height) + " re f\n";
    }
    return text;
}

} // namespace

QByteArray makePdf(const std::vector<PageSpec>& pages)
{
    // Objects: 1 catalog, 2 page tree, then a page and its content stream per page.
    std::vector<QByteArray> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    // Page i is object 3 + 2i and its content stream 4 + 2i, so two pages are objects 3 and 5 with
    // streams 4 and 6. The loop below must push each page directly before its stream, or these
    // references point at the wrong objects.
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(3 + 2 * static_cast<int>(i)) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count "
                      + QByteArray::number(static_cast<int>(pages.size())) + " >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageSpec& p = pages[i];
        QByteArray dict = "<< /Type /Page /Parent 2 0 R " + boxEntry("MediaBox", p.media);
        if (p.crop)
            dict += ' ' + boxEntry("CropBox", *p.crop);
        if (p.bleed)
            dict += ' ' + boxEntry("BleedBox", *p.bleed);
        if (p.trim)
            dict += ' ' + boxEntry("TrimBox", *p.trim);
        if (p.art)
            dict += ' ' + boxEntry("ArtBox", *p.art);
        if (p.rotate != 0)
            dict += " /Rotate " + QByteArray::number(p.rotate);
        dict += " /Resources << >> /Contents " + QByteArray::number(4 + 2 * static_cast<int>(i))
                + " 0 R >>";
        objects.push_back(dict);
        const QByteArray stream = content(p);
        // Length leaves out the line break added before endstream.
        objects.push_back("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n"
                          + stream + "\nendstream");
    }
    return pdfFromObjects(objects);
}

QByteArray pdfFromObjects(const std::vector<QByteArray>& objects)
{
    QByteArray file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number; the first
        // object starts at byte 15, right after the header.
        offsets.push_back(file.size());
        file +=
            QByteArray::number(static_cast<int>(i) + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = file.size();
    // The count includes the free entry 0, hence one more than the objects.
    file += "xref\n0 " + QByteArray::number(static_cast<int>(objects.size()) + 1) + "\n";
    file += "0000000000 65535 f \n";
    // Readers find an entry by its position, so each must be exactly 20 bytes, including the space
    // before the line break.
    for (const qsizetype offset : offsets)
        file += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    file += "trailer\n<< /Size " + QByteArray::number(static_cast<int>(objects.size()) + 1)
            + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return file;
}

std::vector<PageSpec> manyPathPages(int pageCount, int busyPage)
{
    constexpr int kPaths = 120000;
    std::vector<PageSpec> pages(static_cast<std::size_t>(pageCount));
    // A busyPage outside 1 to pageCount makes at() throw std::out_of_range.
    std::vector<FilledRect>& rects = pages.at(static_cast<std::size_t>(busyPage - 1)).rects;
    rects.reserve(kPaths);
    // Lays the squares out in rows of 577, one point apart: i = 1000 lands at x 423, y 1. The
    // 120000 paths fill 208 rows, so no position repeats and all stay on the default page.
    for (int i = 0; i < kPaths; ++i)
        rects.push_back(
            {{double(i % 577), double(i / 577 % 757), 3, 3}, (i % 7) / 7.0, (i % 5) / 5.0, 0});
    return pages;
}

bool isLocked(std::mutex& lock)
{
    // The calling thread must not hold the mutex itself, as try_lock is then undefined. The answer
    // can be outdated as soon as it is returned.
    if (!lock.try_lock())
        return true;
    lock.unlock();
    return false;
}

bool encryptPdf(const QString& plainPath, const QString& outPath, const QString& userPassword,
                const QString& ownerPassword)
{
    const QString mutool = QStringLiteral(QV_MUTOOL);
    if (!QFile::exists(mutool))
        return false;
    QStringList args{QStringLiteral("clean"), QStringLiteral("-E"), QStringLiteral("aes-128")};
    if (!userPassword.isEmpty())
        args << QStringLiteral("-U") << userPassword;
    args << QStringLiteral("-O") << ownerPassword << plainPath << outPath;
    QProcess process;
    process.start(mutool, args);
    // A failed start or a run of over 60 seconds ends the test here; the exit code means something
    // only after a normal exit.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

QString pdfText(const QString& pdfPath)
{
    const QString mutool = QStringLiteral(QV_MUTOOL);
    if (!QFile::exists(mutool))
        return {};
    QProcess process;
    // The lone dash after -o sends the text to standard output, which is read below.
    process.start(mutool,
                  {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                   QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"), pdfPath});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString writeTempFile(const QString& name, const QByteArray& bytes)
{
    // Created on the first call and shared by later ones, so writing the same name again replaces
    // the earlier file.
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    // A file that cannot be opened or takes only part of the bytes yields an empty path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return QDir(path).absolutePath();
}

QString testDataFolder()
{
    // The environment wins, so a run can point at another copy of the documents.
    return qEnvironmentVariableIsEmpty("QV_TESTDATA") ? QStringLiteral(QV_DEFAULT_TESTDATA)
                                                      : qEnvironmentVariable("QV_TESTDATA");
}

QString testData(const QString& name)
{
    const QString folder = testDataFolder();
    const QString path = QDir(folder).absoluteFilePath(name);
    if (!QFileInfo(path).isFile()) {
        const QString hint = qEnvironmentVariableIsEmpty("QV_TESTDATA")
                                 ? QStringLiteral("set QV_TESTDATA to another folder")
                                 : QStringLiteral("the folder QV_TESTDATA names");
        throw std::runtime_error(QStringLiteral("test document %1 not found in %2 (%3)")
                                     .arg(name, QDir(folder).absolutePath(), hint)
                                     .toStdString());
    }
    return path;
}

} // namespace pdftest
