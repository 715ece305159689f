/*
 * Drives the HTML viewer widget through real files, mouse and key events, and checks what it
 * shows, reports and refuses. The fixture builds a small site in a temporary folder, with a "book"
 * folder as the viewer's root and an "outside" folder beside it that pages must not reach. The
 * viewer's signals and its CancelLoad hook append to lists in the fixture, and the tests compare
 * those lists with what they expect. Loads finish from the event loop, so a test starts a load,
 * runs events until a completion arrives, and then looks at the lists, the shown text or the drawn
 * pixels.
 */
#include "framework/html/HTMLViewer.h"

#include "EventPump.h"
#include "PdfFixture.h"
#include "TextBrowserClicks.h"
#include "framework/files/FolderItem.h"
#include "framework/menus/EditCommands.h"
#include "framework/menus/MenuItem.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace {

using namespace std::chrono_literals;

// The tests find links by their visible text and compare the hrefs letter for letter with the case
// table of the followed-link test, so the two must change together. The order matters as well: the
// keyboard test reaches "#far" as the second link. The 3000 pixel margin puts the last paragraph
// well below a 700 pixel high view, and onto a later sheet when printed.
const char* const kIndexPage = R"(<html><body>
<h1>Bramblewood index</h1>
<p><a href="sub/page.html">Relative link</a></p>
<p><a href="#far">Fragment link</a></p>
<p><a href="https://example.com/x">Web link</a></p>
<p><a href="mailto:help@example.com">Mail link</a></p>
<p><a href="file:///etc/passwd">Passwd link</a></p>
<p><a href="data:text/html;base64,PGI+eDwvYj4=">Data link</a></p>
<p><a href="LDScript:a%20%26%20'b'">Script link</a></p>
<p><a href="../outside/secret.html">Dotdot link</a></p>
<p><a href="escape/secret.html">Symlink link</a></p>
<p><a href="sub/gone.html">Missing link</a></p>
<p style="margin-top: 3000px"><a name="far"></a>Far section</p>
</body></html>)";

// Each colour stands for one outcome: red is a picture inside the root, green comes from the style
// sheet, and blue would show that a file outside the root was drawn. The blue picture is asked for
// twice, once through ".." and once through the symbolic link.
const char* const kPicturePage = R"(<html><head><link rel="stylesheet" href="pics/style.css">
</head><body><p>Picture page</p><p class="boxed">Boxed by the style sheet</p>
<p><img src="pics/red.png" width="40" height="40"></p>
<p><img src="pics/none.png" width="40" height="40"></p>
<p><img src="../outside/blue.png" width="40" height="40"></p>
<p><img src="escape/blue.png" width="40" height="40"></p>
</body></html>)";

class HTMLViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        // The tests compare addresses as text, so symbolic links in the path of the temporary
        // folder itself are resolved first, as with /tmp on macOS.
        base = QDir(m_temp.path()).canonicalPath();
        book = base + QStringLiteral("/book");
        QDir folder(base);
        ASSERT_TRUE(folder.mkpath(QStringLiteral("book/sub")));
        ASSERT_TRUE(folder.mkpath(QStringLiteral("book/pics")));
        ASSERT_TRUE(folder.mkpath(QStringLiteral("outside")));
        write(QStringLiteral("book/index.html"), kIndexPage);
        write(QStringLiteral("book/picture.html"), kPicturePage);
        write(QStringLiteral("book/sub/page.html"),
              "<html><body><p>Quillfeather page</p></body></html>");
        write(QStringLiteral("book/notes.txt"), "Plain notes of Thistledown");
        // The movie and the sound hold no real media; the test that loads them expects just the
        // file name on the page.
        write(QStringLiteral("book/clip.mov"), "not really a movie");
        write(QStringLiteral("book/chime.wav"), "not really a sound");
        // This file exists but can't be decoded, which sets an unreadable picture apart from a
        // missing file.
        write(QStringLiteral("book/broken.png"), "not really a picture");
        write(QStringLiteral("outside/secret.html"), "<p>Secret</p>");
        write(QStringLiteral("book/pics/style.css"), "p.boxed { background-color: #00ff00; }");
        savePicture(QStringLiteral("book/pics/red.png"), Qt::red);
        savePicture(QStringLiteral("outside/blue.png"), Qt::blue);
        // By its spelling, book/escape/secret.html lies inside the root, but it leads to the
        // outside folder. A check on the path text alone would let it through.
        ASSERT_TRUE(
            QFile::link(base + QStringLiteral("/outside"), book + QStringLiteral("/escape")));

        view = std::make_unique<fw::HTMLViewer>();
        // The size is part of the tests: the status test points at x = 480 as a blank spot within
        // the 500 pixel width, and the fragment test needs a page taller than the view.
        view->resize(500, 700);
        view->setRootFolder(fw::FolderItem::FromPath(book));
        // The hook records the address it is given before it answers, so a cancelled link still
        // appears in the list. Returning true stops the load.
        view->CancelLoad = [this](const QString& url) {
            asked << url;
            return cancel;
        };
        QObject::connect(view.get(), &fw::HTMLViewer::DocumentComplete,
                         [this](const QString& url) { completes << url; });
        QObject::connect(
            view.get(), &fw::HTMLViewer::Error,
            [this](int code, const QString& message) { errors.emplace_back(code, message); });
        QObject::connect(view.get(), &fw::HTMLViewer::StatusChanged,
                         [this](const QString& text) { statuses << text; });
        QObject::connect(view.get(), &fw::HTMLViewer::LogMessage,
                         [this](const QString& line) { logs << line; });
        view->show();
    }

    // A failed assertion ends this helper but not its caller, which runs on with the test already
    // marked as failed. The file is closed when it goes out of scope, so the bytes are on disk
    // once the helper returns.
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(base + QLatin1Char('/') + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The suffix of the name picks the file format. The 40 by 40 size gives the 1600 pixels that
    // the drawing tests count.
    void savePicture(const QString& relative, Qt::GlobalColor color)
    {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(color);
        ASSERT_TRUE(picture.save(base + QLatin1Char('/') + relative));
    }

    // Paths start at the temporary folder and not at the book, so that a test can also name files
    // in "outside".
    std::shared_ptr<fw::FolderItem> item(const QString& relative) const
    {
        return fw::FolderItem::FromPath(base + QLatin1Char('/') + relative);
    }

    // A file's address as DocumentComplete gives it; "name#part" names a fragment of it.
    static QString urlOf(const QString& path)
    {
        // Passed whole to fromLocalFile, a '#' would be taken as part of the file name and
        // encoded. For "/b/index.html#far" the hash is at 13, so the first 13 characters become
        // the path and "far" becomes the fragment.
        const qsizetype hash = path.indexOf(QLatin1Char('#'));
        QUrl url = QUrl::fromLocalFile(hash < 0 ? path : path.left(hash));
        if (hash >= 0)
            url.setFragment(path.mid(hash + 1));
        return url.toString(QUrl::FullyEncoded);
    }

    // Waits for the next DocumentComplete, then lets the event loop run on a while so a
    // second one would be seen too.
    void waitForLoad()
    {
        // The wait is for the list to grow beyond its size on entry, so earlier entries need not
        // be cleared. Call this before events run again after starting a load: a completion that
        // has already arrived would not count, and the wait would fail.
        const qsizetype before = completes.size();
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return completes.size() > before; }));
        settle();
    }

    static void settle()
    {
        // The condition never holds, so events are handled for the whole 100 ms. Tests that expect
        // nothing to happen rely on this pause to give an unwanted event time to show up.
        testsupport::runEventsUntil([] { return false; }, 100ms);
    }

    void loadIndex()
    {
        // Leaves the index on show with the completion, error and question lists empty. The
        // statuses and logs are kept, so a test that counts log lines has to clear them itself.
        view->LoadPage(item(QStringLiteral("book/index.html")));
        waitForLoad();
        completes.clear();
        errors.clear();
        asked.clear();
    }

    QTextBrowser* browser() const { return view->findChild<QTextBrowser*>(); }

    QPoint pointOf(const QString& text) const { return testsupport::pointOfText(browser(), text); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        testsupport::sendMouse(browser(), type, at, button, buttons);
    }

    void click(const QString& text) { testsupport::clickText(browser(), text); }

    // No button is held, which makes this a plain pointer move and not a drag.
    void hover(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }

    // How many pixels of the view, as drawn, are close to the colour.
    int pixelsOf(QColor color) const
    {
        // The widget is rendered as it stands, so a picture scrolled out of view is not counted.
        // On a high density screen one page pixel can cover several in the image, which is why the
        // tests ask for at least 40 * 40 and not for an exact number.
        const QImage shot = view->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                // Each channel may differ by up to 15, which allows for small drawing differences
                // while red, green and blue stay far apart.
                if (std::abs(pixel.red() - color.red()) < 16
                    && std::abs(pixel.green() - color.green()) < 16
                    && std::abs(pixel.blue() - color.blue()) < 16)
                    ++count;
            }
        }
        return count;
    }

    // Declared first and so destroyed last: the folder is removed after the view that reads from
    // it is gone.
    QTemporaryDir m_temp;
    QString base;
    QString book;
    std::unique_ptr<fw::HTMLViewer> view;
    // The answer CancelLoad gives; a test sets it to true to refuse the links it clicks.
    bool cancel = false;
    QStringList asked;
    QStringList completes;
    // Pairs of error code and message, in the order they were reported.
    std::vector<std::pair<int, QString>> errors;
    QStringList statuses;
    QStringList logs;
};

TEST_F(HTMLViewerTest, ShowsEachKindOfFileAndCompletesEachLoadOnceFromTheEventLoop)
{
    struct Case {
        const char* file;
        const char* shows;
    };
    const Case cases[] = {
        {"book/index.html", "Bramblewood index"},
        {"book/notes.txt", "Plain notes of Thistledown"},
        {"book/clip.mov", "clip.mov"},
        {"book/chime.wav", "chime.wav"},
        {"book/sub/page.html", "Quillfeather page"},
    };
    for (const Case& c : cases) {
        completes.clear();
        view->LoadPage(item(QString::fromLatin1(c.file)));
        // No events have run yet, so an entry here would mean the signal was sent from within the
        // call, before the caller got control back.
        EXPECT_TRUE(completes.isEmpty()) << c.file << ": completed inside LoadPage";
        waitForLoad();
        // Comparing the whole list also catches a second completion, because waitForLoad keeps
        // running events after the first.
        EXPECT_EQ(completes, QStringList{urlOf(base + QLatin1Char('/') + c.file)}) << c.file;
        EXPECT_TRUE(view->shownText().contains(QLatin1String(c.shows))) << c.file;
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(view->IsAvailable());
}

TEST_F(HTMLViewerTest, APictureFileIsDrawn)
{
    view->LoadPage(item(QStringLiteral("book/pics/red.png")));
    waitForLoad();
    EXPECT_EQ(completes, QStringList{urlOf(book + QStringLiteral("/pics/red.png"))});
    // 1600 pixels are the whole picture at its natural size, so a cropped or shrunken one fails.
    EXPECT_GE(pixelsOf(Qt::red), 40 * 40);
}

TEST_F(HTMLViewerTest, ALoadStartedBeforeTheLastCompletedIsDropped)
{
    view->LoadPage(item(QStringLiteral("book/notes.txt")));
    // No events run between the two calls, so the first load is still pending when the second
    // replaces it. One completion, with the second address, is expected.
    view->LoadPage(item(QStringLiteral("book/index.html")));
    waitForLoad();
    EXPECT_EQ(completes, QStringList{urlOf(book + QStringLiteral("/index.html"))});
}

TEST_F(HTMLViewerTest, AFailedLoadReportsAnErrorKeepsThePageAndStillCompletes)
{
    // A page must already be on show, or there would be nothing for the failed loads to leave in
    // place.
    loadIndex();
    struct Case {
        const char* file;
        int code;
    };
    // A folder counts as a file not found, while a file that exists but holds no picture counts as
    // unreadable.
    const Case cases[] = {
        {"book/nothere.html", fw::HTMLViewer::kErrorFileNotFound},
        {"book/sub", fw::HTMLViewer::kErrorFileNotFound},
        {"book/broken.png", fw::HTMLViewer::kErrorFileUnreadable},
    };
    for (const Case& c : cases) {
        errors.clear();
        completes.clear();
        view->LoadPage(item(QString::fromLatin1(c.file)));
        waitForLoad();
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_EQ(errors[0].first, c.code) << c.file;
        EXPECT_TRUE(errors[0].second.contains(QFileInfo(QLatin1String(c.file)).fileName()))
            << c.file;
        // The completion carries the address that failed, not that of the page still showing. A
        // caller waiting for the load to end is released either way.
        EXPECT_EQ(completes, QStringList{urlOf(base + QLatin1Char('/') + c.file)});
        EXPECT_TRUE(view->shownText().contains(QLatin1String("Bramblewood index")));
    }
}

TEST_F(HTMLViewerTest, AFileTheGateRefusesIsNeitherReadNorLoadedWhoeverAsksForIt)
{
    // The link's own path is inside the root, but the file it leads to is not.
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/outside/secret.html"),
                            book + QStringLiteral("/alias.html")));
    // Reading /dev/zero never reaches an end, and opening a pipe with no writer blocks. A viewer
    // that opened either one before checking what kind of file it is would hang here instead of
    // failing.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), book + QStringLiteral("/zero.html")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(book + QStringLiteral("/pipe.txt")).constData(), 0600), 0);
    for (const char* name : {"book/huge.html", "book/pics/huge.png"}) {
        QFile huge(base + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that has to be refused.
        ASSERT_TRUE(huge.resize(fw::HTMLFileGate::kMaxFileBytes + 1)); // sparse: costs nothing
    }

    // Given to LoadPage: refused at once, nothing loads, no event follows, the page stays.
    for (const char* file : {"book/alias.html", "book/zero.html", "book/pipe.txt", "book/huge.html",
                             "outside/secret.html", "book/escape/secret.html"}) {
        // Reloading the index on each pass empties the lists and puts back a known page, so one
        // refusal can't hide behind the one before it.
        loadIndex();
        logs.clear();
        // A refusal differs from a failed load: the call itself returns false, and neither an
        // error nor a completion follows. The log line is the one trace it leaves.
        EXPECT_FALSE(view->LoadPage(item(QString::fromLatin1(file)))) << file;
        settle();
        EXPECT_TRUE(completes.isEmpty()) << file;
        EXPECT_TRUE(errors.empty()) << file;
        EXPECT_TRUE(view->shownText().contains(QLatin1String("Bramblewood index"))) << file;
        EXPECT_EQ(logs.filter(QStringLiteral("file not shown")).size(), 1) << file;
    }
    // The refusals must not leave the viewer stuck; an ordinary file loads straight afterwards.
    EXPECT_TRUE(view->LoadPage(item(QStringLiteral("book/sub/page.html"))));
    waitForLoad();

    // Reached from a page: the link is not followed, the picture is drawn as nothing.
    completes.clear();
    logs.clear();
    // The text takes the place of index.html, so "huge.html" and "pics/huge.png" resolve to the
    // two oversized files in the book.
    view->LoadPage(QStringLiteral("<p><a href=\"huge.html\">Huge link</a></p>"
                                  "<p><img src=\"pics/huge.png\" width=\"40\" height=\"40\">"
                                  "<img src=\"pics/red.png\" width=\"40\" height=\"40\"></p>"),
                   item(QStringLiteral("book/index.html")));
    waitForLoad();
    // The small picture next to the refused one is still drawn in full.
    EXPECT_GE(pixelsOf(Qt::red), 40 * 40);
    completes.clear();
    click(QStringLiteral("Huge link"));
    // The owner is asked about the link even though its file is too large to load, so the question
    // marks the point after which a load could have begun.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !asked.isEmpty(); }));
    settle();
    EXPECT_TRUE(completes.isEmpty());
    EXPECT_TRUE(view->shownText().contains(QLatin1String("Huge link")));
    // One line for the picture and one for the link. The logs were cleared before the page was
    // loaded, so both refusals are counted here.
    EXPECT_EQ(logs.filter(QStringLiteral("larger than")).size(), 2)
        << logs.join('\n').toStdString();
}

TEST_F(HTMLViewerTest, WithoutARootAPageIsJudgedByItsOwnFolder)
{
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/outside/secret.html"),
                            book + QStringLiteral("/alias.html")));
    // With no root set, the folder of the page asked for becomes the boundary. The alias leads out
    // of the book and is refused, while secret.html, refused under the book root, now loads
    // because it lies in its own folder.
    view->setRootFolder(nullptr);
    EXPECT_FALSE(view->LoadPage(item(QStringLiteral("book/alias.html"))));
    EXPECT_TRUE(view->LoadPage(item(QStringLiteral("outside/secret.html"))));
    waitForLoad();
    EXPECT_TRUE(view->shownText().contains(QLatin1String("Secret")));
    EXPECT_TRUE(view->LoadPage(item(QStringLiteral("book/index.html"))));
    waitForLoad();
    EXPECT_TRUE(errors.empty());
}

TEST_F(HTMLViewerTest, RelativePicturesAndStyleSheetsInsideTheRootAreUsedAndTheRestDrawNothing)
{
    view->LoadPage(item(QStringLiteral("book/picture.html")));
    waitForLoad();
    EXPECT_GE(pixelsOf(Qt::red), 40 * 40);
    // The green can come from nowhere but the style sheet, so this shows the sheet was read and
    // applied. The size of the box depends on the font, hence the loose limit.
    EXPECT_GT(pixelsOf(Qt::green), 100);
    EXPECT_EQ(pixelsOf(Qt::blue), 0);
    // Three messages are due: one for the missing picture and one for each route to the blue one.
    // The wait's result is not checked, because the two expectations below print or count the logs
    // anyway.
    testsupport::runEventsUntil([&] { return logs.size() >= 3; });
    EXPECT_TRUE(logs.filter(QStringLiteral("none.png")).size() == 1)
        << logs.join('\n').toStdString();
    EXPECT_EQ(logs.filter(QStringLiteral("blue.png")).size(), 2);
}

TEST_F(HTMLViewerTest, HtmlTextIsShownAsThePageItsBaseNames)
{
    // The relative addresses start from book/sub, so "../pics/red.png" ends at book/pics/red.png,
    // still inside the root.
    const QString html =
        QStringLiteral("<p>Marked <b>Quillfeather</b></p><p><img src=\"../pics/red.png\"></p>"
                       "<p><a href=\"page.html\">Plain again</a></p>");
    view->LoadPage(html, item(QStringLiteral("book/sub/page.html")));
    waitForLoad();
    EXPECT_EQ(completes, QStringList{urlOf(book + QStringLiteral("/sub/page.html"))});
    EXPECT_GE(pixelsOf(Qt::red), 40 * 40);

    completes.clear();
    // The link leads to the very address already on show. It must still load, since the page so
    // far came from the given text and not from the file.
    click(QStringLiteral("Plain again"));
    waitForLoad();
    EXPECT_EQ(asked, QStringList{QStringLiteral("page.html")});
    EXPECT_EQ(completes, QStringList{urlOf(book + QStringLiteral("/sub/page.html"))});
    // These two words stand together in the file but not in the given text, so the file was really
    // read.
    EXPECT_TRUE(view->shownText().contains(QLatin1String("Quillfeather page")));
}

TEST_F(HTMLViewerTest, AFollowedLinkIsAskedAboutAsWrittenAndOnlyFilesInsideTheRootLoad)
{
    struct Case {
        const char* link;
        const char* href;  // as written in the page
        const char* loads; // the completed address below the book; nullptr: nothing loads
    };
    // The hrefs are expected unchanged, with escapes such as %20 left as they are. The missing
    // file is listed as loading because a failed load completes too. The owner allows every link
    // here, so it is the viewer that holds back the last seven.
    const Case cases[] = {
        {"Relative link", "sub/page.html", "sub/page.html"},
        {"Fragment link", "#far", "index.html#far"},
        {"Missing link", "sub/gone.html", "sub/gone.html"},
        {"Web link", "https://example.com/x", nullptr},
        {"Mail link", "mailto:help@example.com", nullptr},
        {"Passwd link", "file:///etc/passwd", nullptr},
        {"Data link", "data:text/html;base64,PGI+eDwvYj4=", nullptr},
        {"Script link", "LDScript:a%20%26%20'b'", nullptr},
        {"Dotdot link", "../outside/secret.html", nullptr},
        {"Symlink link", "escape/secret.html", nullptr},
    };
    for (const Case& c : cases) {
        loadIndex();
        click(QString::fromLatin1(c.link));
        // A refused link produces no completion to wait for, so the question to the owner serves
        // as the signal that the click was handled.
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return !asked.isEmpty(); })) << c.link;
        settle();
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.href)}) << c.link;
        if (c.loads) {
            EXPECT_EQ(completes, QStringList{urlOf(book + QLatin1Char('/') + c.loads)}) << c.link;
        } else {
            EXPECT_TRUE(completes.isEmpty()) << c.link;
            EXPECT_TRUE(view->shownText().contains(QLatin1String("Bramblewood index"))) << c.link;
        }
        // Checked for the links that load as well; the word stands in the file outside the root
        // and in none of the pages inside it.
        EXPECT_FALSE(view->shownText().contains(QLatin1String("Secret"))) << c.link;
    }
    // The fragment was scrolled to.
    loadIndex();
    click(QStringLiteral("Fragment link"));
    waitForLoad();
    // The target lies below a 3000 pixel margin, so a value above 1000 can't come from a page that
    // stayed at the top.
    EXPECT_GT(browser()->verticalScrollBar()->value(), 1000);
}

TEST_F(HTMLViewerTest, ALinkActivatedFromTheKeyboardIsAskedAboutAsWritten)
{
    loadIndex();
    // The first Tab reaches "Relative link", the second "Fragment link", and Return follows it.
    // The events go straight to the browser, so the window needs no keyboard focus.
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(browser(), &press);
    }
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !asked.isEmpty(); }));
    settle();
    EXPECT_EQ(asked, QStringList{QStringLiteral("#far")}) << asked.join(' ').toStdString();
    EXPECT_EQ(completes, QStringList{urlOf(book + QStringLiteral("/index.html#far"))});
}

TEST_F(HTMLViewerTest, ALinkCancelledByItsOwnerLeavesThePageAsItIs)
{
    loadIndex();
    cancel = true;
    click(QStringLiteral("Relative link"));
    // The click is seen to have reached the owner before the test concludes that nothing loaded;
    // otherwise a missed click would pass as well.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !asked.isEmpty(); }));
    settle();
    EXPECT_TRUE(completes.isEmpty());
    EXPECT_TRUE(view->shownText().contains(QLatin1String("Bramblewood index")));
}

TEST_F(HTMLViewerTest, TheStatusNamesTheLinkUnderThePointerInQuotesAndEmptiesOffIt)
{
    loadIndex();
    const QPoint onLink = pointOf(QStringLiteral("Web link"));
    hover(onLink);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), QStringLiteral("Go to \"https://example.com/x\""));

    hover(QPoint(480, onLink.y())); // beside the link, on no text
    EXPECT_EQ(statuses.last(), QString());

    hover(pointOf(QStringLiteral("Script link")));
    EXPECT_EQ(statuses.last(), QStringLiteral("Go to \"LDScript:a%20%26%20'b'\""));
    // Leaving the widget altogether must empty the status just as moving off the link does. The
    // event goes to the viewport, the part of the browser that lies under the pointer.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(browser()->viewport(), &leave);
    EXPECT_EQ(statuses.last(), QString());
    // Link, empty, link, empty: loading the page adds no status, and neither does any repeat of
    // the same one.
    EXPECT_EQ(statuses.size(), 4);
}

TEST_F(HTMLViewerTest, PrintingToAPdfFileHoldsThePagesWords)
{
    loadIndex();
    const QString pdf = base + QStringLiteral("/printed.pdf");
    ASSERT_TRUE(view->printToPDF(fw::FolderItem::FromPath(pdf)));
    const QString text = pdftest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Bramblewood index"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Far section"))); // the second page too

    // The folder doesn't exist, so the file can't be created and the failure has to come back as
    // false.
    EXPECT_FALSE(view->printToPDF(item(QStringLiteral("no/such/folder/printed.pdf"))));
}

TEST_F(HTMLViewerTest, ThePrintDialogDecidesWhetherThePagePrints)
{
    loadIndex();
    fw::SeamOverride guard;
    int dialogs = 0;
    bool accept = false;
    // Starts out as something other than null, so that finding null at the end proves the dialog
    // was called and was handed the caller's parent.
    QWidget* parentSeen = view.get();
    // Stands in for the real dialog, which would wait for a user. Its result decides whether
    // printing goes ahead.
    guard->printDialog = [&](QPrinter&, QWidget* parent) {
        ++dialogs;
        parentSeen = parent;
        return accept;
    };
    const QString pdf = base + QStringLiteral("/dialog.pdf");
    EXPECT_FALSE(view->PrintDialogMBS(nullptr, fw::FolderItem::FromPath(pdf)));
    // Declining must leave no file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(pdf));

    accept = true;
    EXPECT_TRUE(view->PrintDialogMBS(nullptr, fw::FolderItem::FromPath(pdf)));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(parentSeen, nullptr);
    EXPECT_TRUE(pdftest::pdfText(pdf).contains(QLatin1String("Bramblewood index")));
}

TEST_F(HTMLViewerTest, SelectAllAndCopyPutThePagesTextOnTheClipboard)
{
    view->LoadPage(item(QStringLiteral("book/notes.txt")));
    waitForLoad();
    // Emptied first so that text left there by another test can't make this one pass.
    QApplication::clipboard()->clear();
    view->SelectAll();
    view->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Plain notes of Thistledown"));
}

TEST_F(HTMLViewerTest, TheEditMenuCopiesAndSelectsAllInTheFocusedViewAndChangesNothing)
{
    view->LoadPage(item(QStringLiteral("book/notes.txt")));
    waitForLoad();
    // Activation may arrive later through the window system, so events are run until it does, for
    // at most ten seconds. If it never does, the focus assertion below stops the test.
    QApplication::setActiveWindow(view.get());
    const QDeadlineTimer deadline(10000);
    while (QApplication::activeWindow() != view.get() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    view->setFocus();
    // Focus given to the viewer has to end up on the browser inside it, since the edit commands
    // look at the focused widget.
    ASSERT_EQ(QApplication::focusWidget(), browser()) << "the platform gave no focus";

    fw::MenuItem menu;
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        auto entry = std::make_shared<fw::MenuItem>();
        entry->setName(QString::fromLatin1(name));
        // Starting switched off means that a later "enabled" can't simply be left over from the
        // setup.
        entry->setEnabled(false);
        menu.Append(entry);
    }
    const auto entry = [&](const char* name) { return menu.find(QString::fromLatin1(name)); };
    // With text on the clipboard, Paste has something to offer, so it stays off because the view
    // can't be edited and not for lack of content.
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    // Selects the text before the menu is brought up to date, because Copy needs a selection to be
    // enabled. The entry itself is still switched off at this point, and perform acts all the
    // same.
    EXPECT_TRUE(fw::EditCommands::perform(*entry("EditSelectAll")));
    fw::EditCommands::enable(menu);
    EXPECT_TRUE(entry("EditCopy")->Enabled());
    for (const char* name : {"EditCut", "EditPaste", "EditClear"}) {
        EXPECT_FALSE(entry(name)->Enabled()) << name;
        EXPECT_FALSE(fw::EditCommands::perform(*entry(name))) << name;
    }
    EXPECT_TRUE(fw::EditCommands::perform(*entry("EditCopy")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Plain notes of Thistledown"));
    EXPECT_EQ(view->shownText(), QStringLiteral("Plain notes of Thistledown"));
}

} // namespace

namespace {

// The runs of the shown page that carry the background of `mark`.
QStringList markedRuns(const QTextBrowser* browser, const QColor& background)
{
    // A fragment is a stretch of text with one character format, so a marked match comes out as a
    // run of its own, in document order. List items and table cells are blocks too and are visited
    // as well. Text without a background reports black here, so black can't be used as the mark.
    QStringList runs;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().background().color() == background)
                runs << it.fragment().text();
        }
    }
    return runs;
}

} // namespace

TEST_F(HTMLViewerTest, AHighlightMarksThePageOfTheNextLoadOnlyAndKeepsItsText)
{
    const QColor yellow(0xFF, 0xFF, 0x66);
    QTextCharFormat mark;
    mark.setBackground(yellow);
    // One pattern serves both files: "quill" is found in page.html and "thistle" in notes.txt,
    // each as the start of a longer word.
    const QRegularExpression anyCase(QStringLiteral("quill|thistle"),
                                     QRegularExpression::CaseInsensitiveOption);

    // A page file and a plain text, each marked when asked before its load.
    view->HighlightOnNextPage(anyCase, mark);
    view->LoadPage(item(QStringLiteral("book/sub/page.html")));
    waitForLoad();
    EXPECT_EQ(markedRuns(browser(), yellow), QStringList{QStringLiteral("Quill")});
    EXPECT_EQ(view->shownText().trimmed(), QStringLiteral("Quillfeather page"));
    view->HighlightOnNextPage(anyCase, mark);
    view->LoadPage(item(QStringLiteral("book/notes.txt")));
    waitForLoad();
    EXPECT_EQ(markedRuns(browser(), yellow), QStringList{QStringLiteral("Thistle")});

    // The load after is not marked, and a load that fails takes its request with it.
    view->LoadPage(item(QStringLiteral("book/sub/page.html")));
    waitForLoad();
    EXPECT_TRUE(markedRuns(browser(), yellow).isEmpty());
    // This request belongs to the load of the missing file. If the failure left it waiting, the
    // good page loaded afterwards would show a mark.
    view->HighlightOnNextPage(anyCase, mark);
    view->LoadPage(item(QStringLiteral("book/sub/gone.html")));
    waitForLoad();
    view->LoadPage(item(QStringLiteral("book/sub/page.html")));
    waitForLoad();
    EXPECT_TRUE(markedRuns(browser(), yellow).isEmpty());

    // HTML text given with its page: the pattern's own letter case rule holds.
    const QString html = QStringLiteral("<p>Quill and quill</p>");
    // Without the case option the small "quill" stays unmarked; the same text with the other
    // pattern marks both words.
    view->HighlightOnNextPage(QRegularExpression(QStringLiteral("Quill")), mark);
    view->LoadPage(html, item(QStringLiteral("book/sub/page.html")));
    waitForLoad();
    EXPECT_EQ(markedRuns(browser(), yellow), QStringList{QStringLiteral("Quill")});
    view->HighlightOnNextPage(anyCase, mark);
    view->LoadPage(html, item(QStringLiteral("book/sub/page.html")));
    waitForLoad();
    EXPECT_EQ(markedRuns(browser(), yellow),
              QStringList({QStringLiteral("Quill"), QStringLiteral("quill")}));
    EXPECT_EQ(view->shownText().trimmed(), QStringLiteral("Quill and quill"));

    // Every paragraph, list item and table cell is marked, a match never runs from one into
    // the next, and a blank of the pattern matches a no-break space of the page.
    view->HighlightOnNextPage(QRegularExpression(QStringLiteral("no quill|quill|two a"),
                                                 QRegularExpression::CaseInsensitiveOption),
                              mark);
    // "two a" could match just by running from the end of the paragraph into the list item, so its
    // absence below shows that each block is searched alone. In the last paragraph "no quill"
    // matches from the "n", and the marked run keeps the page's no-break space.
    view->LoadPage(QStringLiteral("<p>Quill, one quill two</p><ul><li>a quill</li></ul>"
                                  "<table><tr><td>QUILL</td></tr></table><p>no&nbsp;quill</p>"),
                   item(QStringLiteral("book/sub/page.html")));
    waitForLoad();
    EXPECT_EQ(
        markedRuns(browser(), yellow),
        QStringList({QStringLiteral("Quill"), QStringLiteral("quill"), QStringLiteral("quill"),
                     QStringLiteral("QUILL"), QStringLiteral("no\u00A0quill")}));
}
