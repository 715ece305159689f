// Drawing on several OS threads at once: two documents, and one document shared by two
// threads, while another thread keeps asking for pages and boxes. Every result must equal
// the one drawn alone.
#include "PdfLayerTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace pdflayertest;

namespace {

struct Job {
    std::shared_ptr<CGPDFDocumentMBS> doc;
    int page;
    double scale;
};

QByteArray drawnAlone(const Job& job)
{
    const Drawn d = drawPage(*job.doc, job.page, job.scale);
    return d.ok ? pixelBytes(*d.picture) : QByteArray();
}

// Runs each job list on its own thread, `rounds` times over, and counts results that differ
// from the reference.
int mismatchesInParallel(const std::vector<std::vector<Job>>& lists,
                         const std::vector<std::vector<QByteArray>>& references, int rounds)
{
    std::atomic<int> mismatches{0};
    std::atomic<bool> drawing{true};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < lists.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round)
                for (std::size_t i = 0; i < lists[t].size(); ++i)
                    if (drawnAlone(lists[t][i]) != references[t][i])
                        ++mismatches;
        });
    }
    // Meanwhile the main thread reads counts and boxes of the same documents.
    int reads = 0;
    std::thread reader([&] {
        while (drawing) {
            for (const auto& list : lists)
                for (const Job& job : list) {
                    const auto page = job.doc->Page(job.page);
                    if (!page || page->MediaBox().Width <= 0 || job.doc->PageCount() < job.page)
                        ++mismatches;
                    ++reads;
                }
        }
    });
    for (std::thread& t : threads)
        t.join();
    drawing = false;
    reader.join();
    EXPECT_GT(reads, 0);
    return mismatches;
}

// Every job drawn on its own, in the lists' shape: what the parallel drawings must equal.
void drawEachAlone(const std::vector<std::vector<Job>>& lists,
                   std::vector<std::vector<QByteArray>>& references)
{
    for (const auto& list : lists) {
        references.emplace_back();
        for (const Job& job : list) {
            references.back().push_back(drawnAlone(job));
            ASSERT_FALSE(references.back().back().isEmpty());
        }
    }
}

} // namespace

TEST(PdfThreads, TwoDocumentsOnTwoThreads)
{
    const auto bash = openPath(pdftest::testData("bash.pdf"));
    const auto book = openPath(pdftest::testData("thbook.pdf"));
    ASSERT_TRUE(bash && book);
    const std::vector<std::vector<Job>> lists = {
        {{bash, 1, 1.0}, {bash, 5, 1.5}, {bash, 40, 1.0}},
        {{book, 1, 1.0}, {book, 10, 1.0}, {book, 30, 0.75}},
    };
    std::vector<std::vector<QByteArray>> references;
    ASSERT_NO_FATAL_FAILURE(drawEachAlone(lists, references));
    EXPECT_EQ(mismatchesInParallel(lists, references, 2), 0);
}

TEST(PdfThreads, OneDocumentOnTwoThreads)
{
    const auto doc = openPath(pdftest::testData("thbook.pdf"));
    ASSERT_TRUE(doc);
    // Both threads draw the same pages (in another order), so they meet on one page too.
    const std::vector<std::vector<Job>> lists = {
        {{doc, 2, 1.0}, {doc, 12, 1.0}, {doc, 20, 1.0}},
        {{doc, 20, 1.0}, {doc, 12, 1.0}, {doc, 2, 1.0}},
    };
    std::vector<std::vector<QByteArray>> references;
    ASSERT_NO_FATAL_FAILURE(drawEachAlone(lists, references));
    EXPECT_EQ(mismatchesInParallel(lists, references, 2), 0);
}

TEST(PdfThreads, DocumentOutlivesItsOpenerThread)
{
    // Opened on one thread, drawn on another, released on a third.
    std::shared_ptr<CGPDFDocumentMBS> doc;
    // Looked up here: a missing document throws, which only the test's own thread may do.
    const QString path = pdftest::testData("bash.pdf");
    std::thread([&] { doc = openPath(path); }).join();
    ASSERT_TRUE(doc);
    bool ok = false;
    std::thread([&] { ok = drawPage(*doc, 2, 0.5).ok; }).join();
    EXPECT_TRUE(ok);
    std::thread([moved = std::move(doc)]() mutable { moved.reset(); }).join();
}
