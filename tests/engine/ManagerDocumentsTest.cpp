// Documents, start pages, page counts, the current page and its moves, and clear.

#include "ManagerTestSupport.h"

using namespace enginetest;

using ManagerDocuments = ManagerTest;

// A slot without a document has start page 0, while the current page counts from 1 even with
// nothing open.
TEST_F(ManagerDocuments, NothingOpenAtCreation)
{
    EXPECT_FALSE(engine().getPDFsValid());
    EXPECT_EQ(engine().getNumPages(), 0);
    EXPECT_EQ(engine().getPDF1PageCount(), 0);
    EXPECT_EQ(engine().getPDF2PageCount(), 0);
    EXPECT_EQ(engine().getPDF1Start(), 0);
    EXPECT_EQ(engine().getPDF2Start(), 0);
    EXPECT_EQ(engine().getCurrentPage(), 1);
    EXPECT_EQ(engine().getP1(), nullptr);
    EXPECT_EQ(engine().getNumDiffPixels(), 0);
}

TEST_F(ManagerDocuments, RealDocumentsOpenWithTheirPageCounts)
{
    const auto bash = fw::FolderItem::FromPath(pdftest::testData(QStringLiteral("bash.pdf")));
    const auto minus =
        fw::FolderItem::FromPath(pdftest::testData(QStringLiteral("bash-minus-p10.pdf")));
    engine().setPDF1(bash);
    EXPECT_EQ(engine().getPDF1PageCount(), 87);
    EXPECT_EQ(engine().getPDF1Start(), 1);
    // Only one document: no comparison pages, and a page change renders nothing.
    EXPECT_FALSE(engine().getPDFsValid());
    EXPECT_EQ(engine().getNumPages(), 0);
    engine().setPDF2(minus);
    EXPECT_TRUE(engine().getPDFsValid());
    EXPECT_EQ(engine().getPDF2PageCount(), 86);
    // The shorter document sets the limit: min(87, 86) is 86.
    EXPECT_EQ(engine().getNumPages(), 86);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ManagerDocuments, StartPageCountTable)
{
    // The number of comparison pages is the smaller of what each document has left from its start
    // page, pages - start + 1. With start 3 in the ten-page document that is 10 - 3 + 1 = 8, so
    // the result stays at 8.
    openDocuments(10, 8);
    EXPECT_EQ(engine().getNumPages(), 8);

    engine().setPDF1Start(3);
    EXPECT_EQ(engine().getNumPages(), 8); // min(8, 8)

    engine().setPDF1Start(1);
    engine().setPDF2Start(4);
    EXPECT_EQ(engine().getNumPages(), 5); // min(10, 5)
    EXPECT_EQ(engine().getActualPageNumPDF1(2), 2);
    // A comparison page maps to start + page - 1 in each document, here 4 + 2 - 1 = 5.
    EXPECT_EQ(engine().getActualPageNumPDF2(2), 5);

    engine().setPDF1Start(10);
    EXPECT_EQ(engine().getNumPages(), 1); // min(1, 5)
    EXPECT_EQ(engine().getPDF1Start(), 10);
    EXPECT_EQ(engine().getPDF2Start(), 4);
}

TEST_F(ManagerDocuments, StartPageChangeRendersTheCurrentPageOnce)
{
    openDocuments(10, 8);
    engine().setPage(2);
    // Settling finishes the render caused by setPage and empties the record of runs, so what is
    // counted below comes from the new start page alone.
    settle();
    engine().setPDF2Start(4);
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(script().renderRuns.size(), 1u);
    EXPECT_EQ(script().renderRuns[0].page1, 2);
    // Comparison page 2 with start 4 is page 5 of the second document; the first still starts at 1
    // and shows page 2.
    EXPECT_EQ(script().renderRuns[0].page2, 5);
    EXPECT_FALSE(script().renderRuns[0].diffOnly);
    EXPECT_EQ(engine().getCurrentPage(), 2);

    // The same value again changes nothing and renders nothing.
    settle();
    engine().setPDF2Start(4);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_TRUE(script().renderRuns.empty());
}

TEST_F(ManagerDocuments, StartPageOutsideTheDocumentIsRefused)
{
    openDocuments(5, 8);
    engine().setPDF1Start(2);
    settle();
    // The document has 5 pages, so 0 and -1 lie below the range and 6 is the first value above it.
    // A refused value is not clamped: the start stays at 2, which leaves 5 - 2 + 1 = 4 pages.
    for (qint32 start : {0, -1, 6, 7, 1000}) {
        SCOPED_TRACE(start);
        engine().setPDF1Start(start);
        EXPECT_EQ(engine().getPDF1Start(), 2);
        EXPECT_EQ(engine().getNumPages(), 4);
    }
    // One past the last of 8 pages.
    engine().setPDF2Start(9);
    EXPECT_EQ(engine().getPDF2Start(), 1);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_TRUE(script().renderRuns.empty());
    // The last page of a document is a valid start.
    engine().setPDF1Start(5);
    EXPECT_EQ(engine().getPDF1Start(), 5);
    EXPECT_EQ(engine().getNumPages(), 1);
}

TEST_F(ManagerDocuments, StartPageOfAMissingDocumentIsRefused)
{
    engine().setPDF1(pdfWithPages(QStringLiteral("pages5.pdf"), 5));
    // An empty slot has no page to start from, so the value is dropped and not kept for a document
    // opened later.
    engine().setPDF2Start(3);
    EXPECT_EQ(engine().getPDF2Start(), 0);
}

TEST_F(ManagerDocuments, CurrentPageStaysWithinTheComparisonPages)
{
    openDocuments(10, 8);
    struct Case {
        qint32 asked;
        qint32 page;
    };
    // Requests are clamped to 1 through 8, unlike start pages, which are refused when out of
    // range.
    for (const Case& c :
         {Case{3, 3}, Case{8, 8}, Case{9, 8}, Case{500, 8}, Case{0, 1}, Case{-4, 1}}) {
        SCOPED_TRACE(c.asked);
        engine().setPage(c.asked);
        EXPECT_EQ(engine().getCurrentPage(), c.page);
        ASSERT_TRUE(pumpUntilIdle());
        // Asking for 9 or 500 while page 8 is already current still renders, as does -4 while on
        // page 1. An unchanged start page, in contrast, renders nothing.
        ASSERT_FALSE(script().renderRuns.empty());
        EXPECT_EQ(script().renderRuns.back().page1, c.page);
        settle();
    }

    // A start page that leaves fewer pages brings the current page along, and the render
    // asks for pages the documents have.
    engine().setPage(8);
    settle();
    engine().setPDF2Start(4);
    // Start 4 leaves 8 - 4 + 1 = 5 pages, so page 8 drops to 5. That is page 4 + 5 - 1 = 8 of the
    // second document, its last, and one render covers both changes.
    EXPECT_EQ(engine().getCurrentPage(), 5);
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(script().renderRuns.size(), 1u);
    EXPECT_EQ(script().renderRuns[0].page1, 5);
    EXPECT_EQ(script().renderRuns[0].page2, 8);
}

TEST_F(ManagerDocuments, WithoutComparisonPagesThePageIsOne)
{
    engine().setPDF1(pdfWithPages(QStringLiteral("pages10.pdf"), 10));
    engine().setPage(4);
    // One document gives no comparison pages, and with a count of 0 the clamp ends at 1, not at 0.
    EXPECT_EQ(engine().getCurrentPage(), 1);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_TRUE(script().renderRuns.empty());
    EXPECT_TRUE(cursors.empty());
}

TEST_F(ManagerDocuments, MovesAtBothEnds)
{
    openDocuments(10, 8);
    engine().moveLast();
    EXPECT_EQ(engine().getCurrentPage(), 8);
    // At either end a further move leaves the page where it is and does not wrap round.
    engine().moveNext();
    EXPECT_EQ(engine().getCurrentPage(), 8);
    engine().movePrevious();
    EXPECT_EQ(engine().getCurrentPage(), 7);
    engine().moveFirst();
    EXPECT_EQ(engine().getCurrentPage(), 1);
    engine().movePrevious();
    EXPECT_EQ(engine().getCurrentPage(), 1);
    engine().moveNext();
    EXPECT_EQ(engine().getCurrentPage(), 2);
}

TEST_F(ManagerDocuments, MoveNextNeverWalksPastTheEnd)
{
    // No documents: no pages to move to.
    engine().moveNext();
    EXPECT_EQ(engine().getCurrentPage(), 1);
    engine().moveLast();
    engine().moveFirst();
    EXPECT_EQ(engine().getCurrentPage(), 1);

    // After clear the page is kept while the count is 0: still no move.
    openDocuments(10, 8);
    engine().setPage(5);
    engine().clear();
    engine().moveNext();
    EXPECT_EQ(engine().getCurrentPage(), 5);
    engine().movePrevious();
    // Going back from 5 does not lead to 4: the target is fitted to a count of 0, and that gives
    // page 1.
    EXPECT_EQ(engine().getCurrentPage(), 1);
}

TEST_F(ManagerDocuments, ChoosingADocumentAgainResetsItsStartAndThePage)
{
    openDocuments(10, 8);
    engine().setPDF1Start(3);
    engine().setPDF2Start(2);
    // The starts leave min(8, 7) = 7 pages, so page 4 is valid and stays current until the
    // document is chosen again.
    engine().setPage(4);
    engine().setPDF1(pdfWithPages(QStringLiteral("pages10.pdf"), 10));
    EXPECT_EQ(engine().getPDF1Start(), 1);
    EXPECT_EQ(engine().getPDF2Start(), 2);
    // Page 4 would still fit the 7 pages left, so the return to 1 is a reset and not the result of
    // clamping. The second document's start is not touched.
    EXPECT_EQ(engine().getCurrentPage(), 1);
}

TEST_F(ManagerDocuments, AFileThatIsNotAPdfEmptiesItsSlot)
{
    openDocuments(3, 3);
    // Without a picture at this point, the comparison near the end would hold for two null
    // pointers and prove nothing.
    ASSERT_NE(engine().getP1(), nullptr);
    const auto pictureBefore = engine().getP1();
    const auto text = fw::FolderItem::FromPath(
        pdftest::writeTempFile(QStringLiteral("not-a-pdf.pdf"), "just some text\n"));
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().setPDF2(text);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("Failed to open PDF file!"));
    // The document that was open in the slot is gone too; a failed open does not fall back to it.
    EXPECT_FALSE(engine().getPDFsValid());
    EXPECT_EQ(engine().getNumPages(), 0);
    EXPECT_EQ(engine().getPDF2PageCount(), 0);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_TRUE(script().renderRuns.empty());
    // The failure is reported through the dialog alone; the subscribed listener hears nothing.
    EXPECT_TRUE(log.empty());
    // The last comparison's pictures stay until clear or the next rendering.
    EXPECT_EQ(engine().getP1(), pictureBefore);
    // The listener is a local whose address was given to the engine, so it is taken out before it
    // goes out of scope.
    engine().unsubscribe(&a);
}

TEST_F(ManagerDocuments, NoFileChangesNothing)
{
    openDocuments(3, 3);
    engine().setPage(2);
    settle();
    // A null file is ignored, unlike one that cannot be opened: no dialog appears, the slot keeps
    // its document and the page is not reset.
    engine().setPDF1(nullptr);
    engine().setPDF2(nullptr);
    EXPECT_TRUE(engine().getPDFsValid());
    EXPECT_EQ(engine().getCurrentPage(), 2);
    EXPECT_TRUE(dialogs.empty());
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_TRUE(script().renderRuns.empty());
}

TEST_F(ManagerDocuments, ClearForgetsDocumentsAndPicturesOnly)
{
    openDocuments(10, 8);
    engine().setPDF2Start(2);
    engine().setPage(3);
    ASSERT_TRUE(pumpUntilIdle());
    const qint32 count = engine().getNumDiffPixels();
    // The scripted renderer gives a count that depends on the page, so this shows that page 3 was
    // really rendered before clear is tested.
    ASSERT_EQ(count, renderCountFor(3));
    const auto params = engine().getRasterParams();
    RecordingListener a("A", log), b("B", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    engine().clear();
    // The two announcements run in opposite directions: paramsChanged goes out in the order of
    // subscription, newPixReady in the reverse.
    EXPECT_EQ(log, (std::vector<std::string>{"A:paramsChanged", "B:paramsChanged", "B:newPixReady",
                                             "A:newPixReady"}));
    EXPECT_EQ(engine().getP1(), nullptr);
    EXPECT_EQ(engine().getP2(), nullptr);
    EXPECT_EQ(engine().getPDiff(), nullptr);
    EXPECT_FALSE(engine().getPDFsValid());
    EXPECT_EQ(engine().getNumPages(), 0);
    // The page, the difference count, the start page and the raster parameters outlive clear, so
    // after it the page can be higher than the number of pages, which is 0.
    EXPECT_EQ(engine().getCurrentPage(), 3);
    EXPECT_EQ(engine().getNumDiffPixels(), count);
    EXPECT_EQ(engine().getPDF2Start(), 2);
    EXPECT_EQ(engine().getRasterParams(), params);
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}

TEST_F(ManagerDocuments, ClearDropsARenderStillRunning)
{
    openDocuments(3, 3);
    // Holding the renders keeps the one for page 2 unfinished while clear runs.
    script().holdRenders = true;
    engine().setPage(2);
    // Waits until the render has really started; otherwise clear would meet a request that is
    // still pending, which is a different case.
    ASSERT_TRUE(pumpUntil([] { return !script().renderRuns.empty(); }));
    RecordingListener a("A", log);
    engine().subscribe(&a);
    engine().clear();
    script().holdRenders = false;
    // Now the held render finishes, and its late result reaches an engine that has already been
    // cleared.
    ASSERT_TRUE(pumpUntilIdle());
    // Only clear's own announcement; the old pictures do not come back.
    EXPECT_EQ(countOf(log, "A:newPixReady"), 1);
    EXPECT_EQ(engine().getP1(), nullptr);
    EXPECT_EQ(engine().getPDiff(), nullptr);
    // Page 2's count would appear here if the late result had been accepted, even with its
    // pictures dropped.
    EXPECT_NE(engine().getNumDiffPixels(), renderCountFor(2));
    engine().unsubscribe(&a);
}
