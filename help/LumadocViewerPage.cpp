// LumadocViewer: showing a file of the book, and what the page's links and status do.

#include "help/LumadocViewer.h"

#include "framework/base/UnhandledException.h"
#include "framework/html/HTMLViewer.h"
#include "framework/seams/Seams.h"
#include "help/LDPageKind.h"
#include "help/LDSource.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

#include <QLabel>
#include <QUrl>

namespace {

// Whether the page history keeps a file of this name: pages and plain texts, not pictures.
bool isHistoryPage(const QString& name)
{
    return name.contains(QLatin1String(".txt"), Qt::CaseInsensitive)
           || name.contains(QLatin1String(".htm"), Qt::CaseInsensitive);
}

// The text between the first and the second double quote (to the end when there is only
// one); empty without a quote.
QString quotedPart(const QString& text)
{
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (first < 0)
        return {};
    const qsizetype second = text.indexOf(QLatin1Char('"'), first + 1);
    return second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1);
}

} // namespace

void LumadocViewer::OpenPage(const FolderItemPtr& file)
{
    TabSelected(0);
    if (file)
        showPage(file, QString());
    else
        showHomePage();
}

void LumadocViewer::showPage(const FolderItemPtr& page, const QString& query)
{
    AddToHistory(page);
    ListTOC(page);
    LoadHelpFile(page, false, !query.isEmpty(), query);
}

void LumadocViewer::showHomePage()
{
    if (HomePage)
        showPage(HomePage, QString());
    else
        ListTOC(HelpFolder);
}

void LumadocViewer::LoadHelpFile(const FolderItemPtr& file, bool addHistory, bool highlight,
                                 const QString& searchText)
{
    // A missing file, or a folder that happens to carry a page's name, shows nothing.
    if (!file || !file->Exists() || file->IsDirectory())
        return;
    // The load a refused file never starts must not take over a load still under way.
    const bool loadUnderWay = IsLDLink;
    try {
        const LDPageKind kind = pageKindOf(file->Name());
        if (kind == LDPageKind::NotShown)
            return;
        const bool historyKind = kind == LDPageKind::PlainText || kind == LDPageKind::Html;
        if (historyKind && addHistory) {
            AddToHistory(file);
            IsBackHistory = true;
            PaintBack();
            PaintHistory();
        }
        IsLDLink = true;
        if (kind == LDPageKind::Html && highlight && UseFullTextSearch && ShowSearchHighlights) {
            const QString html = SearchHighlight(searchText, file);
            if (!html.isEmpty()) {
                HelpView->LoadPage(html, file);
                return;
            }
        }
        // The view shows only what lies inside the help folder and is an ordinary file of
        // bounded size, whoever asks for it. A file it refuses exists, so it is not ignored
        // like a missing one: the user is told that it could not be opened.
        if (!HelpView->LoadPage(file)) {
            IsLDLink = loadUnderWay;
            LumadocGlobals::LDError(requestedFileProblem());
        }
    } catch (const fw::NilObjectException&) {
        LumadocGlobals::LDError(requestedFileProblem());
    }
}

QString LumadocViewer::requestedFileProblem()
{
    return QStringLiteral("The requested file is either invalid or could not be found or there "
                          "is not enough memory to open it.");
}

bool LumadocViewer::HelpView_CancelLoad(const QString& url)
{
    const LDSource target = LDSource::classifyLink(url);
    switch (target.form) {
    case LDSourceForm::OutsideAddress:
        // Whatever the opener makes of it, the view never loads an outside address itself.
        try {
            fw::seams().openURL(target.text);
        } catch (...) {
        }
        return true;
    case LDSourceForm::ScriptLink:
        // Nor does it ever show a script link's text as a page.
        try {
            if (LumadocGlobals::Lumadoc)
                LumadocGlobals::Lumadoc->RunScript(target.text);
        } catch (...) {
        }
        return true;
    case LDSourceForm::Ignored:
    case LDSourceForm::PagePath:
        break;
    }
    return false;
}

void LumadocViewer::HelpView_DocumentComplete(const QString& url)
{
    if (!IsLDLink) {
        // A page reached by a click in a page enters the history once, here, when it has
        // loaded. The place in the page does not make it another page.
        const QUrl address(url);
        if (address.isLocalFile()) {
            const FolderItemPtr file =
                fw::FolderItem::FromPath(address.adjusted(QUrl::RemoveFragment).toLocalFile());
            if (file && file->Exists() && !file->IsDirectory() && isHistoryPage(file->Name())) {
                AddToHistory(file);
                IsBackHistory = true;
                PaintBack();
                PaintHistory();
                ListTOC(file);
            }
        }
    }
    IsLDLink = false;
}

void LumadocViewer::HelpView_StatusChanged(const QString& text)
{
    const QString link = quotedPart(text);
    const LDSource target = LDSource::classifyLink(link);
    if (target.form == LDSourceForm::OutsideAddress)
        StatusLabel->setText(link);
    else if (target.form == LDSourceForm::ScriptLink)
        StatusLabel->setText(QStringLiteral("Click to Run Script"));
    else
        StatusLabel->clear();
}

void LumadocViewer::HelpView_Error(int code, const QString& message)
{
    LumadocGlobals::LDViewerError(code, message);
}
