// Hostile and broken files: the open fails with a reason or the document behaves; nothing
// crashes, hangs or throws.
#include "PdfLayerTestSupport.h"
#include "framework/files/FolderItem.h"
#include "pdf/DrawCGPDFDocumentMBS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace pdflayertest;
using pdftest::Box;
using pdftest::PageSpec;

namespace {

// Whatever a broken file gives, the answers must stay sane: an open document has pages,
// a page is either null or has boxes inside a positive media box at (0, 0), and drawing
// only answers true or false.
void probe(const QString& name, const QByteArray& bytes)
{
    // Names the file in every failure below, since many inputs share these same checks.
    SCOPED_TRACE(name.toStdString());
    const auto doc = openBytes(name, bytes);
    if (!doc) {
        // A refused file must leave a reason behind. A null document with no error recorded counts
        // as a failure.
        EXPECT_TRUE(lastOpenError().failed());
        return;
    }
    EXPECT_FALSE(lastOpenError().failed());
    ASSERT_GE(doc->PageCount(), 1);
    // At most four pages are looked at, because a damaged file may claim a very large page count.
    const int last = std::min(doc->PageCount(), 4);
    for (int n = 1; n <= last; ++n) {
        const auto page = doc->Page(n);
        // A single unreadable page is allowed to be null without making the whole document wrong.
        if (!page)
            continue;
        const CGRectMBS m = page->MediaBox();
        EXPECT_EQ(m.Left, 0);
        EXPECT_EQ(m.Top, 0);
        EXPECT_GT(m.Width, 0);
        EXPECT_GT(m.Height, 0);
        for (const CGRectMBS& b :
             {page->CropBox(), page->BleedBox(), page->TrimBox(), page->ArtBox()}) {
            // The other boxes must lie within the media box. The slack of 1e-6 absorbs rounding
            // when an edge is computed as start plus size.
            EXPECT_GE(b.Left, -1e-6);
            EXPECT_GE(b.Top, -1e-6);
            EXPECT_LE(b.Left + b.Width, m.Width + 1e-6);
            EXPECT_LE(b.Top + b.Height, m.Height + 1e-6);
        }
        // Small picture, whatever the page size: the drawing scales the page into it.
        const auto pic = fw::Picture::create(64, 64);
        ASSERT_TRUE(pic);
        // The result is ignored on purpose: true and false are both acceptable for a broken page,
        // as long as the call returns.
        DrawCGPDFDocumentMBS(pic->graphics(), *doc, CGRectMBS{0, 0, 64, 64}, n);
    }
    EXPECT_FALSE(doc->Page(doc->PageCount() + 1));
}

QByteArray samplePdf()
{
    // Two identical pages, each with a crop box and one filled rectangle. The password test later
    // looks for that rectangle by colour and position.
    PageSpec p;
    p.crop = Box{10, 10, 500, 700};
    p.rects.push_back({{100, 100, 200, 50}, 0, 0.5, 1});
    return pdftest::makePdf({p, p});
}

QByteArray pageTree(const QByteArray& pageDict,
                    const QByteArray& content = "0 0 1 rg 0 0 50 50 re f")
{
    // The objects are numbered by their place in the list, so the page is object 3 and its content
    // object 4. The stream length is computed from the content, which leaves the page dictionary
    // as the part a caller can break.
    return pdfFromObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R " + pageDict + " /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
            + "\nendstream",
    });
}

} // namespace

TEST(PdfBadInput, FilesThatAreNoPdf)
{
    using Kind = PdfOpenError::Kind;
    struct Case {
        const char* name;
        QByteArray bytes;
        Kind kind;
    };
    // In these rows the PDF header decides between two kinds: a file that has it but ends too
    // early is Damaged, one without it is NotPdf. An empty file and a well-formed file without
    // pages have kinds of their own.
    const Case cases[] = {
        {"empty.pdf", "", Kind::Empty},
        {"text.pdf", "Hello, this is a plain text file.\n", Kind::NotPdf},
        {"header-only.pdf", "%PDF-1.4\n", Kind::Damaged},
        {"cut-after-header.pdf", pdftest::makePdf({PageSpec{}}).left(40), Kind::Damaged},
        {"binary.pdf", QByteArray(4096, '\xA7'), Kind::NotPdf},
        {"png.pdf", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, '\0'), Kind::NotPdf},
        {"zero-pages.pdf", pdftest::makePdf({}), Kind::NoPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(openBytes(c.name, c.bytes));
        EXPECT_EQ(lastOpenError().kind(), c.kind) << lastOpenError().text().toStdString();
    }
    // What MuPDF said about a file it could not read goes along for the log.
    openBytes("text.pdf", "Hello\n");
    EXPECT_FALSE(lastOpenError().detail().isEmpty());
    EXPECT_TRUE(lastOpenError().text().startsWith("not a PDF document: "))
        << lastOpenError().text().toStdString();
}

TEST(PdfBadInput, MissingFilesAndFolders)
{
    using Kind = PdfOpenError::Kind;
    EXPECT_FALSE(openPath(QDir::tempPath() + "/no-such-file-quorvex.pdf"));
    EXPECT_EQ(lastOpenError().kind(), Kind::Missing);
    EXPECT_TRUE(lastOpenError().text().contains("does not exist"));
    // The temporary folder exists, so this must be reported as a folder and not as a missing file.
    EXPECT_FALSE(openPath(QDir::tempPath()));
    EXPECT_EQ(lastOpenError().kind(), Kind::Folder);
    EXPECT_FALSE(CGOpenPDFDocumentMBS(nullptr));
    EXPECT_EQ(lastOpenError().kind(), Kind::NoFile);
    // A success clears the reason.
    EXPECT_TRUE(openPath(pdftest::testData("bash.pdf")));
    EXPECT_FALSE(lastOpenError().failed());
    EXPECT_TRUE(lastOpenError().text().isEmpty());
}

TEST(PdfBadInput, TruncatedAndMutatedFiles)
{
    const QByteArray good = samplePdf();
    // The length is rounded down to whole bytes, so 0.99 still loses the end of the file, where
    // the cross-reference pointer stands.
    for (const double keep : {0.1, 0.3, 0.5, 0.7, 0.9, 0.99})
        probe(QStringLiteral("cut-%1.pdf").arg(keep),
              good.left(static_cast<qsizetype>(good.size() * keep)));

    QByteArray noXref = good;
    // The replacement has the same length, so every other offset in the file stays right and just
    // the keyword is lost.
    noXref.replace("startxref", "startxreX");
    probe("no-startxref.pdf", noXref);
    QByteArray badOffset = good;
    // The keyword has nine characters and a line end follows, so position 10 is the first digit of
    // the offset. Three digits are overwritten in place: 1234 would become 9994 and point to the
    // wrong spot.
    badOffset.replace(badOffset.lastIndexOf("startxref") + 10, 3, "999");
    probe("bad-offset.pdf", badOffset);

    // Deterministic byte mutations spread over the file.
    std::uint32_t seed = 12345;
    for (int variant = 0; variant < 40; ++variant) {
        QByteArray bytes = good;
        for (int k = 0; k < 8; ++k) {
            // Unsigned 32-bit arithmetic wraps in a defined way, so the same bytes change on every
            // run and a failing variant can be repeated. The seed runs on from one variant to the
            // next, so a variant also depends on those before it.
            seed = seed * 1664525u + 1013904223u;
            const auto at = static_cast<qsizetype>(seed % static_cast<std::uint32_t>(bytes.size()));
            // The position comes from the seed modulo the file size, the new value from its top
            // eight bits. As every variant starts again from the good file, at most eight bytes
            // differ.
            bytes[at] = static_cast<char>(seed >> 24);
        }
        probe(QStringLiteral("mutated-%1.pdf").arg(variant), bytes);
    }

    // A real document cut short: what MuPDF repairs opens, the rest is refused.
    QFile real(pdftest::testData("bash.pdf"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray bash = real.readAll();
    probe("bash-half.pdf", bash.left(bash.size() / 2));
    probe("bash-head.pdf", bash.left(2000));
}

TEST(PdfBadInput, AbsurdBoxes)
{
    struct Case {
        const char* name;
        QByteArray pageDict;
        bool pageUsable;
        CGRectMBS media;
    };
    // Boxes without area or without four numbers give 612 by 792. Corners may come in any order,
    // and the box is moved to the origin: [-612 -792 0 0] becomes 612 by 792 at (0, 0). A side of
    // 1e6 is kept, while 1e11 makes the page unusable.
    const Case cases[] = {
        {"zero", "/MediaBox [0 0 0 0]", true, {0, 0, 612, 792}},
        {"flat", "/MediaBox [0 0 612 0]", true, {0, 0, 612, 792}},
        {"reversed", "/MediaBox [612 792 0 0]", true, {0, 0, 612, 792}},
        {"negative", "/MediaBox [-612 -792 0 0]", true, {0, 0, 612, 792}},
        {"huge", "/MediaBox [0 0 1000000 1000000]", true, {0, 0, 1e6, 1e6}},
        {"beyond any page", "/MediaBox [0 0 100000000000 100000000000]", false, {}},
        {"not numbers", "/MediaBox [0 0 /A (b)]", true, {0, 0, 612, 792}},
        {"three numbers", "/MediaBox [0 0 612]", true, {0, 0, 612, 792}},
        {"not an array", "/MediaBox 42", true, {0, 0, 612, 792}},
        {"nan text", "/MediaBox [0 0 nan 792]", true, {0, 0, 612, 792}},
        {"missing", "", true, {0, 0, 612, 792}},
        {"absurd crop",
         "/MediaBox [0 0 100 100] /CropBox [0 0 -1e30 1e30] /Rotate 12345678901",
         true,
         {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = openBytes(QStringLiteral("box-%1.pdf").arg(c.name), pageTree(c.pageDict));
        // A bad box must not stop the document from opening, even where its page is then refused.
        ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
        const auto page = doc->Page(1);
        ASSERT_EQ(page != nullptr, c.pageUsable);
        const auto pic = fw::Picture::create(50, 50);
        ASSERT_TRUE(pic);
        // Drawing must agree with Page(): it fails exactly where the page is null. It is tried
        // before the null check below so that refused pages are covered too.
        EXPECT_EQ(DrawCGPDFDocumentMBS(pic->graphics(), *doc, CGRectMBS{0, 0, 50, 50}, 1),
                  c.pageUsable);
        if (!page)
            continue;
        const CGRectMBS m = page->MediaBox();
        // The tolerance grows with the size, about 0.6 for a width of 612 and 1000 for one of 1e6,
        // since a fixed one would not suit both.
        EXPECT_NEAR(m.Width, c.media.Width, 1e-3 * c.media.Width);
        EXPECT_NEAR(m.Height, c.media.Height, 1e-3 * c.media.Height);
        EXPECT_EQ(m.Left, 0);
        EXPECT_EQ(m.Top, 0);
    }
}

TEST(PdfBadInput, BrokenPageTrees)
{
    // The page tree claims more pages than it has: the real ones work, the others are null.
    const QByteArray overCount = pdfFromObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 5 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
    });
    // Whether the surplus pages come back null is left to probe, which accepts that and still
    // checks the pages it gets.
    probe("over-count.pdf", overCount);
    // Kids that point back up the tree, and a page that is its own parent.
    probe("kids-cycle.pdf", pdfFromObjects({
                                "<< /Type /Catalog /Pages 2 0 R >>",
                                "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
                            }));
    // The page has no media box of its own, so a search for an inherited one follows /Parent back
    // to the page itself. That search has to end.
    probe("parent-cycle.pdf", pdfFromObjects({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 /Parent 2 0 R >>",
                                  "<< /Type /Page /Parent 3 0 R >>",
                              }));
    probe("no-pages-entry.pdf", pdfFromObjects({"<< /Type /Catalog >>"}));
    // The list holds just two objects, so 7 0 R points at nothing, and the second kid is a plain
    // number.
    probe("kid-not-a-dict.pdf", pdfFromObjects({
                                    "<< /Type /Catalog /Pages 2 0 R >>",
                                    "<< /Type /Pages /Kids [7 0 R 42] /Count 2 >>",
                                }));
    // Content that is no content stream at all.
    probe("garbage-content.pdf",
          pageTree("/MediaBox [0 0 100 100]",
                   "q q q 1 0 0 1 0 0 cm BT /F1 12 Tf (x) Tj ] >> << BI ID"));
}

TEST(PdfBadInput, PasswordProtectedFiles)
{
    const QString plain = pdftest::writeTempFile("to-encrypt.pdf", samplePdf());
    const QString folder = QFileInfo(plain).absolutePath();
    const QString userProtected = folder + "/user-password.pdf";
    // The encryption relies on an external tool, so a failure here may mean that the tool is not
    // installed and not that the layer is wrong.
    ASSERT_TRUE(pdftest::encryptPdf(plain, userProtected, "secret", "owner"))
        << "mutool (mupdf-tools) is needed for this test";
    EXPECT_FALSE(openPath(userProtected));
    EXPECT_EQ(lastOpenError().kind(), PdfOpenError::Kind::NeedsPassword)
        << lastOpenError().text().toStdString();

    // Only an owner password: anyone may read it, so it opens and draws.
    const QString ownerOnly = folder + "/owner-password.pdf";
    // The user password is left empty, which lets a reader open the file without asking.
    ASSERT_TRUE(pdftest::encryptPdf(plain, ownerOnly, "", "owner"));
    const auto doc = openPath(ownerOnly);
    ASSERT_TRUE(doc) << lastOpenError().text().toStdString();
    EXPECT_EQ(doc->PageCount(), 2);
    const Drawn drawn = drawPage(*doc, 1, 1);
    ASSERT_TRUE(drawn.ok);
    // The rectangle spans 100 to 150 from the bottom of a page 792 high, which is rows 642 to 692
    // from the top, so (200, 660) lies inside it.
    const fw::Color ink = drawn.picture->pixel(200, 660);
    // Red and blue are exact at 0 and 255. Green is half intensity and can round either way, so it
    // is not compared.
    EXPECT_EQ(ink.red(), 0);
    EXPECT_EQ(ink.blue(), 255);
    // Searching for the sampled colour shows that the whole rectangle was drawn in its place,
    // which a page decrypted wrongly would not give.
    EXPECT_EQ(boundsOfColour(*drawn.picture, ink), (PixelRect{100, 792 - 150, 300, 792 - 100}));
}
