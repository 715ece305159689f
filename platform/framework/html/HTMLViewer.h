#pragma once
// The framework's HTML view: a control that shows local HTML pages, plain texts and
// pictures, reports the links a user follows and the link under the pointer, and prints its
// page. Windows place and size it like any control. There is no script engine: pages are
// drawn as rich text, which is what help books and about pages need.
//
// Loading. LoadPage shows a file by its kind (HTMLFileKind) or HTML text as if it were a
// given page. Every load ends with exactly one DocumentComplete, delivered from the event
// loop after the call has returned, with the page's address (a file URL for a local file,
// with the fragment when a link named one) - unless a newer load starts before it is
// delivered: a superseded load is dropped silently, as a browser drops a navigation it has
// left. A failed load (missing or unreadable file) keeps the page that was shown and raises
// Error(code, message) just before its DocumentComplete.
//
// What the view reads. Every file it reads or shows - the file given to LoadPage, a followed
// link, a picture, a style sheet - passes its HTMLFileGate: it lies inside the root folder
// (setRootFolder; without one, the folder of the page given to LoadPage), symbolic links and
// ".." resolved, and what is read is an ordinary file of at most HTMLFileGate::kMaxFileBytes
// (16 MB). LoadPage refuses any other file at once: it answers false, loads nothing and raises
// no event. The view follows in-page fragments and links to admitted files; it never follows
// other addresses (web, mail, data:, scripts, files elsewhere), whatever CancelLoad answered.
// A link or picture it may not or cannot read is left alone or drawn as nothing, and reported
// by LogMessage. Whoever reads a page's text for the view's sake (a search of the pages)
// reads it through fileGate().
//
// Links. Before a followed link is loaded, CancelLoad is asked with the address exactly as
// the page wrote it; true leaves the page as it is. Unset, it answers false.
//
// Status. StatusChanged gives `Go to "<address as written>"` when the pointer moves onto a
// link and an empty text when it leaves the link or the page is replaced.
//
// Highlights. HighlightOnNextPage asks that the page the next load shows (of either form of
// LoadPage, or a followed link) has every match of a pattern marked with a format merged
// into the page's own, in the document the view shows: the page's text and markup stay as
// they are. The request belongs to that one load; a load that fails drops it.
//
// Edit commands. Copy and SelectAll act on the page's text; the inner text browser takes the
// focus for the view, so the framework's Edit menu commands reach it as a focused text
// control too. GUI thread only; events are delivered on it.

#include "framework/controls/Control.h"
#include "framework/html/HTMLFileGate.h"

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QTextCharFormat>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace fw {

class FolderItem;
class HTMLPageBrowser;

class HTMLViewer : public QWidget, public fw::Control {
    Q_OBJECT

public:
    // The error codes of Error.
    static constexpr int kErrorFileNotFound = -1100;
    static constexpr int kErrorFileUnreadable = -1102;

    explicit HTMLViewer(QWidget* parent = nullptr);
    ~HTMLViewer() override;

    // Whether the view can show pages on this system; always so, it needs nothing further.
    bool IsAvailable() const { return true; }

    // The folder whose files the view reads for pages, links and pictures; nullptr returns to
    // following the folder of each page given to LoadPage.
    void setRootFolder(const std::shared_ptr<FolderItem>& folder);
    // The judge of every file the view reads.
    const HTMLFileGate& fileGate() const { return m_gate; }

    // Shows a local file by its kind. False when the gate refuses the file (outside the root
    // folder, not an ordinary file, too large): nothing is loaded and no event follows. A
    // missing or unreadable file starts a load that fails (Error, then DocumentComplete).
    bool LoadPage(const std::shared_ptr<FolderItem>& file);
    // Shows HTML text as if it were the page `base` (a file, or a folder for a page inside
    // it): relative links and pictures resolve against it, and DocumentComplete names it.
    void LoadPage(const QString& html, const std::shared_ptr<FolderItem>& base);

    // Marks every match of `pattern` (matched against the page's shown text, one paragraph at
    // a time) with `mark` in the page the next load shows.
    void HighlightOnNextPage(const QRegularExpression& pattern, const QTextCharFormat& mark);

    // Shows the print dialog (through the seams; modal to sheetTarget's window when given)
    // and prints the page as chosen there, into PDFFile when one is given. False when the
    // dialog was cancelled or printing failed.
    bool PrintDialogMBS(QWidget* sheetTarget = nullptr,
                        const std::shared_ptr<FolderItem>& PDFFile = nullptr);
    // Prints the page into a PDF file without asking; false when the file cannot be written.
    bool printToPDF(const std::shared_ptr<FolderItem>& pdfFile);

    void Copy();
    void SelectAll();
    // The text of the page as shown (without markup).
    QString shownText() const;

    std::function<bool(const QString& url)> CancelLoad;

signals:
    void DocumentComplete(const QString& url);
    void StatusChanged(const QString& text);
    void Error(int code, const QString& message);
    // A line for the diagnostics log (a picture that could not be drawn, a refused link).
    void LogMessage(const QString& line);

private:
    struct Highlight {
        QRegularExpression pattern;
        QTextCharFormat mark;
    };

    // Starts the load of a file and returns nullptr, or returns why the gate refused it and
    // changes nothing.
    const char* loadFile(const QString& path, const QString& fragment);
    // Replaces the page: `html` (or plain text) shown as the page at `location`. A picture
    // given is the document's image at `location`, so the page drawing it reads nothing.
    void showContent(const QString& content, bool isHtml, const QUrl& location,
                     const QImage& picture = QImage());
    void followLink(const QString& href);
    void refuse(const QString& href, const char* why);
    // Starts a load: older loads will not complete, the link under the pointer is forgotten.
    void startLoad();
    // Delivers the end of the current load from the event loop, after Error when the load
    // failed (a code other than 0).
    void completeLoad(const QUrl& url, int code = 0, const QString& message = QString());
    QVariant readResource(int type, const QUrl& url);
    void log(const QString& line);
    // Without a root folder of its own the view reads from the folder of the shown page.
    void followRootOf(const QString& folderPath);
    bool printTo(QPrinter& printer);
    void markMatches(const Highlight& highlight);

    HTMLPageBrowser* m_browser; // a child, lives as long as the view
    HTMLFileGate m_gate;
    bool m_rootGiven = false;
    QUrl m_location; // the shown page's address, without a fragment
    quint64 m_loadSerial = 0;
    std::optional<Highlight> m_nextHighlight; // asked for, for the next load
    std::optional<Highlight> m_loadHighlight; // of the load under way
};

} // namespace fw
