// LumadocViewer: following a row of the contents, index or search list to its page, outside
// address or script, and stepping to the previous or next row.

#include "help/LumadocViewer.h"

#include "framework/base/UnhandledException.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/seams/Seams.h"
#include "help/LDPagePath.h"
#include "help/LDSource.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

namespace {

bool sameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

void LumadocViewer::GetSelectedTopic(int row, int list)
{
    fw::ListBox* rows = list == 1 ? IndexList : list == 2 ? SearchList : HelpList;
    if (rows->Text().isEmpty())
        return;
    try {
        QString source;
        QString query;
        if (list == 1) {
            if (!sameText(rows->Cell(row, 2), "topic"))
                return;
            source = rows->Cell(row, 3);
        } else if (list == 2) {
            source = rows->Cell(row, 1);
            query = rows->Cell(row, 2);
        } else {
            // A chapter row opens no page.
            if (!sameText(rows->Cell(row, 2), "page"))
                return;
            source = rows->Cell(row, 3);
        }

        const LDSource target = LDSource::classify(source);
        switch (target.form) {
        case LDSourceForm::Ignored:
            return;
        case LDSourceForm::OutsideAddress:
            fw::seams().openURL(target.text);
            return;
        case LDSourceForm::ScriptLink:
            if (!LumadocGlobals::Lumadoc)
                throw fw::NilObjectException(QStringLiteral("There is no help engine."));
            LumadocGlobals::Lumadoc->RunScript(target.text);
            return;
        case LDSourceForm::PagePath:
            break;
        }

        const LDPagePath::Resolution page = LDPagePath::resolve(HelpFolder, target.text);
        if (page.outcome == LDPagePath::Outcome::MissingObject)
            throw fw::NilObjectException(QStringLiteral("The page path has no folder to go on."));
        if (page.outcome != LDPagePath::Outcome::Found)
            return;
        // A page chosen in the contents list leaves the list as the user has opened it; only
        // a search hit is marked (the query is empty for the other lists).
        if (list != 0)
            ListTOC(page.file);
        LoadHelpFile(page.file, true, list == 2, query);
    } catch (const fw::NilObjectException&) {
        LumadocGlobals::LDError(requestedFileProblem());
    } catch (...) {
    }
}

void LumadocViewer::stepRow(int step)
{
    fw::ListBox* list = HelpTabs->Value() == 1   ? IndexList
                        : HelpTabs->Value() == 2 ? SearchList
                                                 : HelpList;
    const int selected = list->ListIndex();
    const int target = selected + step;
    if (list->ListCount() == 0 || selected < 0 || target < 0 || target >= list->ListCount())
        return;
    // The index and search lists follow the new row through their change events; the
    // deselection between finds no row selected and opens nothing.
    list->setSelected(selected, false);
    list->setSelected(target, true);
    if (list == HelpList)
        GetSelectedTopic(target, 0);
}
