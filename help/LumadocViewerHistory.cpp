// LumadocViewer: the page history. Entries are ordered by position, not by time: a page is
// inserted at the current position (HistoryNum), so the current entry and those behind it
// move one place back. "Back" goes towards the end, "Next" towards index 0. The last element
// is always the end entry (no file, no title); duplicates are kept and nothing is ever
// removed. Who adds a page, and whether Back then becomes available, is the callers' choice
// (OpenPage, LoadHelpFile, a clicked link); AddToHistory itself never touches the flags.

#include "help/LumadocViewer.h"

#include "framework/app/MsgBox.h"
#include "framework/base/UnhandledException.h"
#include "framework/controls/Canvas.h"
#include "framework/menus/MenuPopUp.h"
#include "help/LDTocQuery.h"
#include "help/LumadocGlobals.h"
#include "help/LumadocHistory.h"

#include <QCursor>

namespace {

// The pop-up lists the entries at indices 0 to this one.
constexpr int kLastMenuIndex = 14;

const QString kTocMissing = QStringLiteral(
    "Lumadoc cannot read the ldtoc.xml file. Please make sure that it is located in the help "
    "folder and that it is compatible with Lumadoc.");

} // namespace

void LumadocViewer::bindHistoryButtons()
{
    BtnBack->MouseDown = [this](int x, int y) { return BtnBack_MouseDown(x, y); };
    BtnNext->MouseDown = [this](int x, int y) { return BtnNext_MouseDown(x, y); };
    BtnHome->MouseDown = [this](int x, int y) { return BtnHome_MouseDown(x, y); };
    BtnHistory->MouseDown = [this](int x, int y) { return BtnHistory_MouseDown(x, y); };
}

void LumadocViewer::AddToHistory(const FolderItemPtr& file)
{
    if (!file || !file->Exists())
        return;
    if (!tocxml) {
        LumadocGlobals::LDError(kTocMissing);
        return;
    }
    // The entry's source is the page's path relative to the help folder, formed by the
    // book's one rule for it. The document is a parsed tree: the walk cannot meet bad XML.
    QString title = file->Name();
    const QDomElement entry = LDTocQuery::entryOfShownFile(*tocxml, HelpFolder, file);
    if (!entry.isNull())
        title = entry.attribute(QStringLiteral("name"));
    // A position beyond the end entry cannot arise; should it, the page goes before the end.
    const auto at =
        static_cast<std::size_t>(qBound(0, HistoryNum, static_cast<int>(HistoryFile.size()) - 1));
    HistoryFile.insert(HistoryFile.begin() + static_cast<std::ptrdiff_t>(at), file);
    HistoryTitle.insert(HistoryTitle.begin() + static_cast<std::ptrdiff_t>(at), title);
}

bool LumadocViewer::BtnBack_MouseDown(int /*x*/, int /*y*/)
{
    if (!IsBackHistory)
        return false;
    const int lastReal = static_cast<int>(HistoryFile.size()) - 2;
    FolderItemPtr page;
    if (HistoryNum == lastReal) {
        // At the oldest entry Back shows that page once more.
        page = HistoryFile[static_cast<std::size_t>(HistoryNum)];
    } else if (HistoryNum < lastReal) {
        ++HistoryNum;
        page = HistoryFile[static_cast<std::size_t>(HistoryNum)];
    }
    IsNextHistory = HistoryNum > 0;
    PaintNext();
    if (HistoryNum == lastReal)
        IsBackHistory = false;
    else if (HistoryNum < lastReal)
        IsBackHistory = true;
    PaintBack();
    // The History button follows both flags; without this it would keep a look that no
    // longer holds.
    PaintHistory();
    showHistoryPage(page, false);
    return false;
}

bool LumadocViewer::BtnNext_MouseDown(int /*x*/, int /*y*/)
{
    if (!IsNextHistory || HistoryNum <= 0)
        return false;
    --HistoryNum;
    const FolderItemPtr page = HistoryFile[static_cast<std::size_t>(HistoryNum)];
    IsBackHistory = true;
    PaintBack();
    IsNextHistory = HistoryNum > 0;
    PaintNext();
    PaintHistory();
    showHistoryPage(page, false);
    return false;
}

bool LumadocViewer::BtnHome_MouseDown(int /*x*/, int /*y*/)
{
    showHistoryPage(HomePage, true);
    return false;
}

bool LumadocViewer::BtnHistory_MouseDown(int /*x*/, int /*y*/)
{
    ShowLDHistoryMenu();
    return false;
}

void LumadocViewer::LoadHistoryTopic(const QString& /*title*/, const FolderItemPtr& file)
{
    showHistoryPage(file, true);
}

void LumadocViewer::showHistoryPage(const FolderItemPtr& page, bool addHistory)
{
    if (page) {
        ListTOC(page);
        LoadHelpFile(page, addHistory, false, QString());
    }
}

void LumadocViewer::ShowLDHistoryMenu()
{
    if (!IsBackHistory && !IsNextHistory)
        return;
    try {
        LDHistoryMenu = std::make_shared<fw::MenuItem>();
        const int last = qMin(static_cast<int>(HistoryFile.size()) - 1, kLastMenuIndex);
        for (int i = 0; i <= last; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (HistoryFile[at])
                AddLDHistoryMenu(HistoryTitle[at], HistoryFile[at], i);
        }
        // The menu is held for the choice: the chosen page may replace LDHistoryMenu.
        const std::shared_ptr<fw::MenuItem> menu = LDHistoryMenu;
        fw::MenuPopUp::PopUp(*menu, QCursor::pos());
    } catch (const fw::NilObjectException&) {
        fw::MsgBox(QStringLiteral("Nil Object Error in ShowLDHistoryMenu method"));
    }
}

void LumadocViewer::AddLDHistoryMenu(const QString& title, const FolderItemPtr& file, int index)
{
    auto item = std::make_shared<LumadocHistory>(title, file, this);
    item->setText(title);
    item->setChecked(index == HistoryNum);
    LDHistoryMenu->Append(item);
}
