#include "framework/html/HTMLViewer.h"

#include "framework/files/FolderItem.h"
#include "framework/html/HTMLFileKind.h"
#include "framework/html/HTMLPageBrowser.h"
#include "framework/html/HTMLPageText.h"
#include "framework/seams/Seams.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <utility>

namespace fw {
namespace {

QString quoted(const QString& name)
{
    return QStringLiteral("\u201C%1\u201D").arg(name);
}

// The page shown for a file the view cannot show itself: it names the file.
QString namingPage(const QString& fileName, HTMLFileKind::Kind kind)
{
    QString sentence;
    switch (kind) {
    case HTMLFileKind::Movie:
        sentence = QStringLiteral("The movie %1 cannot be played here.");
        break;
    case HTMLFileKind::Sound:
        sentence = QStringLiteral("The sound %1 cannot be played here.");
        break;
    default:
        sentence = QStringLiteral("The file %1 cannot be shown here.");
        break;
    }
    const QString name = fileName.toHtmlEscaped();
    return QStringLiteral("<html><head><title>%1</title></head><body><h3>%1</h3><p>%2</p>"
                          "</body></html>")
        .arg(name, sentence.arg(quoted(name)));
}

// The text browser applies a linked style sheet only when the link names its type, which
// pages seldom do; the type is added where it is missing.
QString withStyleSheetTypes(const QString& html)
{
    static const QRegularExpression linkTag(QStringLiteral("<link\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression styleSheet(
        QStringLiteral("\\brel\\s*=\\s*[\"']?\\s*stylesheet\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression typed(QStringLiteral("\\btype\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype copied = 0;
    auto tags = linkTag.globalMatch(html);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        const QString text = tag.captured();
        if (!styleSheet.match(text).hasMatch() || typed.match(text).hasMatch())
            continue;
        result += QStringView(html).mid(copied, tag.capturedStart() + 5 - copied);
        result += QLatin1String(" type=\"text/css\"");
        copied = tag.capturedStart() + 5;
    }
    if (copied == 0)
        return html;
    result += QStringView(html).mid(copied);
    return result;
}

bool isFileUrl(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

// Why the gate refused a file; nullptr when it did not (the file was read, or it is missing
// or unreadable, which a load reports as a failure of its own).
const char* refusalOf(const HTMLFileGate::Read& file)
{
    if (!file.inside)
        return "outside the folder the view may read";
    switch (file.outcome) {
    case LimitedFile::Outcome::NotAFile:
        return "not an ordinary file";
    case LimitedFile::Outcome::TooLarge:
        return "larger than the view reads";
    default:
        return nullptr;
    }
}

// The kinds the view reads to show them; the others are named, never read.
bool isReadToShow(HTMLFileKind::Kind kind)
{
    return kind == HTMLFileKind::Page || kind == HTMLFileKind::Text
           || kind == HTMLFileKind::Picture;
}

QImage pictureOf(const QByteArray& bytes, const QString& path)
{
    // The ending is a hint only: the picture's own bytes decide when they say otherwise.
    return QImage::fromData(bytes, QFileInfo(path).suffix().toLatin1().constData());
}

} // namespace

HTMLViewer::HTMLViewer(QWidget* parent)
    : QWidget(parent), fw::Control(this), m_browser(new HTMLPageBrowser(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    setFocusProxy(m_browser);

    m_browser->resourceLoader = [this](int type, const QUrl& url) {
        return readResource(type, url);
    };
    connect(m_browser, &HTMLPageBrowser::linkFollowed, this, &HTMLViewer::followLink);
    connect(m_browser, &HTMLPageBrowser::hoveredLinkChanged, this, [this](const QString& href) {
        emit StatusChanged(href.isEmpty() ? QString() : QStringLiteral("Go to \"%1\"").arg(href));
    });
}

HTMLViewer::~HTMLViewer()
{
    // The browser asks for resources while it is torn down with the page; nothing is read
    // for it any more.
    m_browser->resourceLoader = nullptr;
}

void HTMLViewer::setRootFolder(const std::shared_ptr<FolderItem>& folder)
{
    m_rootGiven = folder != nullptr;
    m_gate.setRoot(folder ? folder->NativePath() : QString());
}

void HTMLViewer::followRootOf(const QString& folderPath)
{
    if (!m_rootGiven)
        m_gate.setRoot(folderPath);
}

bool HTMLViewer::LoadPage(const std::shared_ptr<FolderItem>& file)
{
    if (file == nullptr) {
        startLoad();
        completeLoad(QUrl(), kErrorFileNotFound, QStringLiteral("No file was given."));
        return true;
    }
    if (const char* why = loadFile(file->NativePath(), QString())) {
        log(QStringLiteral("HTML view: file not shown (%1): %2")
                .arg(QLatin1String(why), file->NativePath()));
        return false;
    }
    return true;
}

void HTMLViewer::LoadPage(const QString& html, const std::shared_ptr<FolderItem>& base)
{
    startLoad();
    QUrl location;
    if (base != nullptr) {
        // A folder's address ends with "/", so names in the page resolve inside it.
        const bool folder = base->IsDirectory();
        location = QUrl::fromLocalFile(folder ? base->AbsolutePath() : base->NativePath());
        followRootOf(folder ? base->NativePath() : QFileInfo(base->NativePath()).absolutePath());
    }
    showContent(html, true, location);
    completeLoad(location);
}

const char* HTMLViewer::loadFile(const QString& path, const QString& fragment)
{
    using Outcome = LimitedFile::Outcome;
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString folder = info.absolutePath();
    // Without a root folder of its own the view reads from the page's folder: the page is
    // judged by it like everything the page asks for.
    HTMLFileGate gate = m_gate;
    if (!m_rootGiven)
        gate.setRoot(folder);
    const HTMLFileKind::Kind kind = HTMLFileKind::of(name);
    HTMLFileGate::Read file;
    if (isReadToShow(kind)) {
        file = gate.read(path);
    } else {
        file.path = gate.admit(path);
        file.inside = !file.path.isEmpty();
        file.outcome = !info.exists() ? Outcome::Missing
                       : info.isDir() ? Outcome::Folder
                                      : Outcome::Read;
    }
    if (const char* why = refusalOf(file))
        return why;

    startLoad();
    QUrl url = QUrl::fromLocalFile(path);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    if (file.outcome == Outcome::Missing || file.outcome == Outcome::Folder) {
        completeLoad(url, kErrorFileNotFound,
                     QStringLiteral("The file %1 could not be found.").arg(quoted(name)));
        return nullptr;
    }
    const QString unreadable = QStringLiteral("The file %1 could not be read.").arg(quoted(name));
    // A picture is decoded once: what is judged readable here is what the page draws.
    const QImage picture = file.outcome == Outcome::Read && kind == HTMLFileKind::Picture
                               ? pictureOf(file.bytes, path)
                               : QImage();
    if (file.outcome != Outcome::Read || (kind == HTMLFileKind::Picture && picture.isNull())) {
        completeLoad(url, kErrorFileUnreadable, unreadable);
        return nullptr;
    }
    const QUrl location = QUrl::fromLocalFile(path);
    // Without a root folder of its own the view now reads from this page's folder, as the
    // gate that judged the page already does.
    m_gate = gate;
    if (kind == HTMLFileKind::Page) {
        showContent(HTMLPageText::decode(file.bytes, HTMLPageText::Form::Html), true, location);
    } else if (kind == HTMLFileKind::Text) {
        showContent(HTMLPageText::decode(file.bytes, HTMLPageText::Form::PlainText), false,
                    location);
    } else if (kind == HTMLFileKind::Picture) {
        const QString source = location.toString(QUrl::FullyEncoded).toHtmlEscaped();
        showContent(QStringLiteral("<html><body><img src=\"%1\"></body></html>").arg(source), true,
                    location, picture);
    } else {
        showContent(namingPage(name, kind), true, location);
    }
    completeLoad(url);
    return nullptr;
}

void HTMLViewer::showContent(const QString& content, bool isHtml, const QUrl& location,
                             const QImage& picture)
{
    m_location = location.adjusted(QUrl::RemoveFragment);
    QTextDocument* document = m_browser->document();
    // Pictures of the last page must not stand in for files of the same name that changed.
    document->clear();
    document->setBaseUrl(m_location);
    if (!picture.isNull())
        document->addResource(QTextDocument::ImageResource, m_location, picture);
    if (isHtml)
        m_browser->setHtml(withStyleSheetTypes(content));
    else
        m_browser->setPlainText(content);
    if (m_loadHighlight) {
        markMatches(*m_loadHighlight);
        m_loadHighlight.reset();
    }
}

void HTMLViewer::HighlightOnNextPage(const QRegularExpression& pattern, const QTextCharFormat& mark)
{
    m_nextHighlight = Highlight{pattern, mark};
}

void HTMLViewer::markMatches(const Highlight& highlight)
{
    if (!highlight.pattern.isValid() || highlight.pattern.pattern().isEmpty())
        return;
    QTextDocument* document = m_browser->document();
    // Marks are the page's own formatting, not an edit the user could undo.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // All marks are one edit: the document is laid out again once, after the last, instead
    // of from each mark on (which made a page with many hits quadratic in its length).
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Each paragraph's text is read once and all its matches marked from it. Matches stay
    // within a paragraph and no-break spaces count as blanks, as in the document's own search.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().replace(QChar::Nbsp, QLatin1Char(' '));
        QRegularExpressionMatchIterator matches = highlight.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (match.capturedLength() == 0)
                continue;
            cursor.setPosition(block.position() + static_cast<int>(match.capturedStart()));
            cursor.setPosition(block.position() + static_cast<int>(match.capturedEnd()),
                               QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(highlight.mark);
        }
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
}

void HTMLViewer::startLoad()
{
    ++m_loadSerial;
    // A highlight asked for belongs to this load alone, shown or failed.
    m_loadHighlight = std::exchange(m_nextHighlight, std::nullopt);
    m_browser->forgetHoveredLink();
}

void HTMLViewer::completeLoad(const QUrl& url, int code, const QString& message)
{
    const quint64 serial = m_loadSerial;
    QMetaObject::invokeMethod(
        this,
        [this, serial, url, code, message] {
            if (serial != m_loadSerial)
                return;
            if (url.hasFragment())
                m_browser->scrollToAnchor(url.fragment());
            if (code != 0)
                emit Error(code, message);
            emit DocumentComplete(url.toString(QUrl::FullyEncoded));
        },
        Qt::QueuedConnection);
}

void HTMLViewer::followLink(const QString& href)
{
    if (CancelLoad && CancelLoad(href))
        return;
    const QUrl target = m_location.resolved(QUrl(href, QUrl::TolerantMode));
    if (!target.isValid() || !isFileUrl(target)) {
        refuse(href, "not a local file");
        return;
    }
    if (target.hasFragment() && target.adjusted(QUrl::RemoveFragment) == m_location) {
        startLoad();
        completeLoad(target);
        return;
    }
    const QString path = m_gate.admit(target.toLocalFile());
    if (path.isEmpty()) {
        refuse(href, "outside the folder the view may read");
        return;
    }
    if (const char* why = loadFile(path, target.fragment()))
        refuse(href, why);
}

void HTMLViewer::refuse(const QString& href, const char* why)
{
    log(QStringLiteral("HTML view: link not followed (%1): %2").arg(QLatin1String(why), href));
}

QVariant HTMLViewer::readResource(int type, const QUrl& url)
{
    const QUrl target = m_location.resolved(url);
    const QString shown = target.toDisplayString();
    if (!isFileUrl(target)) {
        log(QStringLiteral("HTML view: resource not read (not a local file): %1").arg(shown));
        return {};
    }
    const HTMLFileGate::Read file = m_gate.read(target.toLocalFile());
    if (const char* why = refusalOf(file)) {
        log(QStringLiteral("HTML view: resource not read (%1): %2").arg(QLatin1String(why), shown));
        return {};
    }
    if (type == QTextDocument::ImageResource) {
        // Decoded here: bytes the document cannot decode would make it try the file system
        // with the page's raw name and draw a "broken picture" icon.
        const QImage picture = file.ok() ? pictureOf(file.bytes, file.path) : QImage();
        if (picture.isNull()) {
            log(QStringLiteral("HTML view: picture missing or unreadable: %1").arg(shown));
            return {};
        }
        return picture;
    }
    if (!file.ok()) {
        log(QStringLiteral("HTML view: resource missing or unreadable: %1").arg(shown));
        return {};
    }
    return file.bytes;
}

void HTMLViewer::log(const QString& line)
{
    // Resources are asked for while the page is laid out or painted; the receiver hears of
    // them afterwards, from the event loop.
    QMetaObject::invokeMethod(
        this, [this, line] { emit LogMessage(line); }, Qt::QueuedConnection);
}

bool HTMLViewer::PrintDialogMBS(QWidget* sheetTarget, const std::shared_ptr<FolderItem>& PDFFile)
{
    QPrinter printer(QPrinter::HighResolution);
    if (PDFFile != nullptr) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PDFFile->NativePath());
    }
    if (!seams().printDialog || !seams().printDialog(printer, sheetTarget))
        return false;
    return printTo(printer);
}

bool HTMLViewer::printToPDF(const std::shared_ptr<FolderItem>& pdfFile)
{
    if (pdfFile == nullptr)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile->NativePath());
    return printTo(printer);
}

bool HTMLViewer::printTo(QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // The document's print reports nothing when its file cannot be made.
        QFile probe(printer.outputFileName());
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    m_browser->document()->print(&printer);
    return printer.printerState() != QPrinter::Error;
}

void HTMLViewer::Copy()
{
    m_browser->copy();
}

void HTMLViewer::SelectAll()
{
    m_browser->selectAll();
}

QString HTMLViewer::shownText() const
{
    return m_browser->toPlainText();
}

} // namespace fw
