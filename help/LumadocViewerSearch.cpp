// LumadocViewer: the Search tab, opening a window on a search, and marking the query in the
// page a hit opens. Which pages are hits is LDFullTextSearch's; this file lists them.
//
// Opening a hit marks the query in the view's document (bold, on yellow) with the page's own
// letters and markup kept; the query is matched as literal text.

#include "help/LumadocViewer.h"

#include "core/ProductAddresses.h"
#include "framework/base/UnhandledException.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/ListBox.h"
#include "framework/html/HTMLPageText.h"
#include "framework/html/HTMLViewer.h"
#include "framework/seams/Seams.h"
#include "help/LDFullTextSearch.h"
#include "help/LDPagePath.h"
#include "help/LDSearchMark.h"
#include "help/LDSource.h"
#include "help/LumadocGlobals.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <utility>

namespace {

const QString kNoMatches = QStringLiteral("Sorry, No Matches Were Found.");
const QString kCreditsPhrase = QStringLiteral("lumadoc credits");

// The hidden cells of a row of SearchList.
constexpr int kSourceCell = 1;
constexpr int kQueryCell = 2;

// "", one blank and two blanks ask for nothing; three blanks are a query like any other.
bool isEmptyQuery(const QString& query)
{
    return query.isEmpty() || query == QLatin1String(" ") || query == QLatin1String("  ");
}

// Hears the keys typed into the search field and hands each to the window before the field
// gets it.
class SearchFieldKeys : public QObject {
public:
    SearchFieldKeys(QObject* parent, std::function<bool(const QString&)> keyDown)
        : QObject(parent), m_keyDown(std::move(keyDown))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return and Enter both come as the carriage return the handler looks for.
            const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (m_keyDown(isReturn ? QStringLiteral("\r") : key->text()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QString&)> m_keyDown;
};

} // namespace

void LumadocViewer::bindSearchEvents()
{
    SearchField->installEventFilter(new SearchFieldKeys(
        SearchField, [this](const QString& key) { return SearchField_KeyDown(key); }));
    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchBtn_Action(); });
    connect(SearchList, &fw::ListBox::Change, this, [this] { SearchList_Change(); });
}

bool LumadocViewer::SearchField_KeyDown(const QString& key)
{
    if (key == QLatin1String("\r"))
        StartSearch();
    // The key still goes on to the field.
    return false;
}

void LumadocViewer::SearchBtn_Action()
{
    StartSearch();
}

void LumadocViewer::SearchList_Change()
{
    // A deselection opens nothing.
    GetSelectedTopic(SearchList->ListIndex(), 2);
}

void LumadocViewer::StartSearch()
{
    try {
        clearSearchList();
        StatusLabel->clear();
        const QString query = SearchField->text();
        if (isEmptyQuery(query)) {
            SearchList->setFocus();
            LumadocGlobals::LDError(
                QStringLiteral("Please enter a keyword or phrase that you wish to search for."));
            return;
        }
        if (query.toLower() == kCreditsPhrase) {
            SearchList->setFocus();
            ShowCredits();
            return;
        }
        SearchTOC(query);
        if (searchRowCount() == 0) {
            fw::seams().beep();
            StatusLabel->setText(kNoMatches);
        }
        // Typing replaces the query.
        SearchField->setFocus();
        SearchField->setSelection(0, static_cast<int>(SearchField->text().size()));
    } catch (const fw::NilObjectException&) {
        LumadocGlobals::LDError(QStringLiteral(
            "An Internal Error occurred, preventing the search from being performed."));
    }
}

void LumadocViewer::OpenSearch(const QString& query)
{
    try {
        TabSelected(2);
        clearSearchList();
        StatusLabel->clear();
        if (!isEmptyQuery(query)) {
            SearchField->setText(query);
            SearchTOC(query);
        } else {
            SearchField->clear();
        }
        if (searchRowCount() == 0) {
            showHomePage();
            fw::seams().beep();
            StatusLabel->setText(kNoMatches);
            return;
        }
        const LDSource first = LDSource::classify(searchRowSource(0));
        if (first.form != LDSourceForm::PagePath) {
            // An outside address or a script opens only when the user clicks its row.
            showHomePage();
            return;
        }
        const LDPagePath::Resolution page = LDPagePath::resolve(HelpFolder, first.text);
        switch (page.outcome) {
        case LDPagePath::Outcome::Found:
            showPage(page.file, query);
            break;
        case LDPagePath::Outcome::MissingObject:
            throw fw::NilObjectException(QStringLiteral("no item on the way to ") + first.text);
        case LDPagePath::Outcome::NotFound:
        case LDPagePath::Outcome::Refused:
            showHomePage();
            break;
        }
    } catch (const fw::NilObjectException&) {
        LumadocGlobals::LDError(QStringLiteral(
            "An Internal Error occurred, preventing the search from being performed."));
    }
}

void LumadocViewer::SearchTOC(const QString& query)
{
    const LDFullTextSearch::Result found = fullTextSearch().SearchTOC(tocxml, query);
    for (const LDFullTextSearch::Hit& hit : found.hits)
        addSearchRow(hit.name, hit.source, hit.query);
    if (found.problem)
        LumadocGlobals::LDError(*found.problem);
}

LDFullTextSearch LumadocViewer::fullTextSearch() const
{
    // The view's gate: what the search reads is what the view would show.
    return LDFullTextSearch(HelpFolder, HelpView->fileGate(), UseFullTextSearch);
}

QString LumadocViewer::SearchHighlight(const QString& searchText, const FolderItemPtr& file)
{
    try {
        if (!file || !file->Exists() || file->IsDirectory() || searchText.isEmpty())
            return QString();
        const auto page = fw::HTMLPageText::read(HelpView->fileGate(), file->NativePath(),
                                                 fw::HTMLPageText::Form::Html);
        if (!page || page->isEmpty())
            return QString();
        // The page given back is shown next; the view marks the query in its document then.
        if (!LDSearchMark::markOnNextPage(*HelpView, searchText))
            return QString();
        return *page;
    } catch (const std::exception&) {
        return QString();
    }
}

void LumadocViewer::ShowCredits()
{
    fw::MessageDialogRequest credits;
    credits.icon = fw::MessageIcon::Question;
    credits.message = QStringLiteral("Lumadoc 4.0");
    credits.explanation = QStringLiteral(
        "Lumadoc, the help viewer of Quorvex, written by Halvorn Systems. Contents, index, "
        "full-text search and page history for the help book beside the program.");
    credits.buttons = {QStringLiteral("Visit Lumadoc Web Site"), QStringLiteral("Cancel")};
    credits.parent = this;
    fw::seams().beep();
    if (fw::seams().messageDialog(credits) == 0)
        fw::seams().openURL(ProductAddresses::webSite());
}

// ---- The rows of SearchList ----

void LumadocViewer::clearSearchList()
{
    SearchList->DeleteAllRows();
}

void LumadocViewer::addSearchRow(const QString& name, const QString& source, const QString& query)
{
    SearchList->AddRow(name);
    const int row = SearchList->LastIndex();
    SearchList->setRowPicture(row, IconPage);
    SearchList->setCell(row, kSourceCell, source);
    SearchList->setCell(row, kQueryCell, query);
}

int LumadocViewer::searchRowCount() const
{
    return SearchList->ListCount();
}

QString LumadocViewer::searchRowSource(int row) const
{
    return SearchList->Cell(row, kSourceCell);
}
