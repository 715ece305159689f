#pragma once
// Small PDF files written by the tests themselves, so a single fault shows on a page whose
// boxes, rotation and content the test chose: filled rectangles in page space (y upward) on
// a white page. Rectangles are given in the page's own coordinates, so with a media box at
// (100, 200) a rectangle at (100, 200) sits in the media box's lower-left corner.

#include <QByteArray>
#include <QString>
#include <mutex>
#include <optional>
#include <vector>

namespace pdftest {

struct Box {
    double x = 0, y = 0, width = 0, height = 0; // lower-left corner and size, in points
};

struct FilledRect {
    Box box;
    double red = 0, green = 0, blue = 0; // 0 to 1
};

struct PageSpec {
    Box media{0, 0, 612, 792};
    std::optional<Box> crop, bleed, trim, art;
    int rotate = 0; // /Rotate, written only when not 0
    std::vector<FilledRect> rects;
};

// A complete PDF 1.4 file with one page per spec, with a correct cross-reference table.
QByteArray makePdf(const std::vector<PageSpec>& pages);

// `pageCount` blank pages but page `busyPage` (from 1), which holds 120000 small filled paths:
// MuPDF reads that page, holding its document, for far longer than it takes to draw a blank
// page, so a test can cancel a drawing while MuPDF is inside it.
std::vector<PageSpec> manyPathPages(int pageCount, int busyPage);

// Whether another thread holds the lock (tried and, when free, given back at once).
bool isLocked(std::mutex& lock);

// A PDF 1.4 file of the given objects, numbered from 1 (object 1 is the catalog), with a
// correct cross-reference table: for files whose page tree a test writes by hand.
QByteArray pdfFromObjects(const std::vector<QByteArray>& objects);

// Writes the PDF at `plainPath` to `outPath` encrypted with AES-128 under the two passwords
// (an empty user password: anyone may open it), with mutool of mupdf-tools. False when mutool
// is missing or fails.
bool encryptPdf(const QString& plainPath, const QString& outPath, const QString& userPassword,
                const QString& ownerPassword);

// The text of every page of a PDF file, extracted with mutool of mupdf-tools; empty when
// mutool is missing or fails.
QString pdfText(const QString& pdfPath);

// Writes the bytes to `name` in a folder that lives as long as the test program and returns
// the absolute path.
QString writeTempFile(const QString& name, const QByteArray& bytes);

// The one place that finds the stored test documents: the folder QV_TESTDATA names when it is
// set and not empty, else the repository's tests/data.
QString testDataFolder();

// The absolute path of the stored test document `name` in testDataFolder(), e.g.
// testData("bash.pdf"). A document that is not there throws std::runtime_error, whose text is
// the one line the test fails with: "test document bash.pdf not found in <folder> (...)".
// Thrown rather than returned, so that a test fails at once with that line instead of a
// second, vaguer failure where the missing document is opened; call it on the test's own
// thread (GoogleTest reports what the test body throws, another thread would end the run).
QString testData(const QString& name);

} // namespace pdftest
