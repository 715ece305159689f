#pragma once
// The help window: a floating, resizable window that shows the pages of the help book.
//
// The left column holds the three tab buttons, the navigation bar, a page panel with the
// contents list, the index and the search, and a row of list tool buttons; the right side
// holds the HTML view with a status line under it. A divider between the two sides can be
// dragged within its limits (230 on the left, 220 from the right edge). Every control has
// the name it is looked up by (objectName) and is a public member of the same name.
//
// Life cycle: the help engine makes the window (hidden, its Open already run), copies its
// settings into the public properties, sets the title and calls CustomizeHelp. When a start-up
// check fails, StartError is set and the engine closes the window unseen; otherwise it shows
// the window, opens the first page and gives it the stored geometry. Closing the window, and
// every time it stops being the front window, stores its place and size in LumadocGlobals for
// the next help window, provided the window was ever shown. Ctrl+W closes it; the key belongs
// to the window and is not passed to the menu bar's Close View.
//
// Page display: LoadHelpFile is the one place where a file of the book is put into the view;
// links clicked in a page go through HelpView_CancelLoad, which hands web and mail addresses
// to the system, runs script links in the engine's sandbox and lets the view follow the rest
// (it follows only places in the page and files inside the help folder).
//
// Lists: the contents list is rebuilt by ListTOC each time a page is shown from outside it,
// with every chapter closed except those above the page's entry, which is selected; a
// chapter's entries are read from the table of contents when it opens. The index is listed
// once, when the window starts. A chosen row of any list is followed by GetSelectedTopic: a
// page through LoadHelpFile, an outside address through the system's URL opening, a script
// link in the engine's sandbox.
//
// Main thread only. Nothing here is written to the settings file.
//
// Where the class is written; the plain LD* classes beside it hold the rules that need no
// window, and the window's methods of the same names forward to them:
//   LumadocViewer.cpp             building the window, its own events (opening, resizing,
//                                 keys, closing, deactivation), the shades
//   LumadocViewerStart.cpp        CustomizeHelp's start-up checks, reading the book (LoadTOC)
//   LumadocViewerLook.cpp         the list side's font, text size and pictures
//   LumadocViewerDivider.cpp      the divider, its drag and the window's mouse events
//   LumadocViewerPage.cpp         showing a file of the book (OpenPage, LoadHelpFile) and the
//                                 HTML view's events
//   LumadocViewerContents.cpp     the contents list: its events and methods; its rows and how
//                                 they are listed, opened and shown are LDContentsRows'
//   LumadocViewerIndex.cpp        the index list, its type-ahead and Return in its field
//   LumadocViewerRows.cpp         following a chosen row of any list, previous and next row
//   LumadocViewerTabs.cpp         the list side's pages and the binding of the lists' events
//   LumadocViewerSearch.cpp       the search tab, OpenSearch and marking a hit's page; which
//                                 pages are hits is LDFullTextSearch's
//   LumadocViewerHistory.cpp      the page history, its buttons and pop-up
//   LumadocViewerNavBar.cpp       the navigation bar, its buttons' looks and Print
//   LumadocViewerTabButtons.cpp   the tab buttons, the list tools, the text size buttons and
//                                 the grabber's cursor

#include "framework/app/Window.h"
#include "framework/controls/LockLayout.h"
#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"
#include "framework/xml/XmlDocument.h"

#include <QColor>
#include <QDomElement>
#include <QHash>
#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class LDContentsRows;
class LDFullTextSearch;
class QLabel;
class QLineEdit;
class QPainter;

namespace fw {
class BevelButton;
class Canvas;
class HTMLViewer;
class ListBox;
class MenuItem;
class PagePanel;
} // namespace fw

class LumadocViewer : public fw::Window {
    Q_OBJECT
public:
    using PicturePtr = std::shared_ptr<fw::Picture>;
    using FolderItemPtr = std::shared_ptr<fw::FolderItem>;

    // The window's design: its size and limits, and where the divider starts.
    static constexpr int kDesignWidth = 700;
    static constexpr int kDesignHeight = 400;
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 200;
    static constexpr int kMaxSide = 32000;
    static constexpr int kDividerStart = 230;
    // The list side's text sizes: from the smallest to the largest, 11 for any other asked.
    static constexpr int kSmallestListText = 9;
    static constexpr int kLargestListText = 16;
    static constexpr int kDefaultListText = 11;

    // A new, hidden help window whose Open has run.
    LumadocViewer();
    ~LumadocViewer() override;

    // ---- Settings the engine copies in ----
    PicturePtr IconCategory;
    PicturePtr IconPage;
    FolderItemPtr HelpFolder;
    QString FontName;
    FolderItemPtr HomePage;
    QString AltFont;
    bool StartError = false;
    PicturePtr IconCategoryOpen;
    bool UseFullTextSearch = false;
    bool ShowSearchHighlights = false;
    bool ShowPrintButton = false;
    int FontSize = 0;
    std::shared_ptr<fw::MenuItem> LDHistoryMenu;

    // ---- Controls, in the order they are created ----
    fw::Canvas* TopNavSpacer = nullptr;
    fw::Canvas* TopNavBar = nullptr;
    fw::Canvas* BtnBack = nullptr;
    fw::Canvas* BtnNext = nullptr;
    fw::Canvas* BtnHome = nullptr;
    fw::Canvas* BtnPrint = nullptr;
    fw::Canvas* BtnHistory = nullptr;
    fw::PagePanel* HelpTabs = nullptr;
    QLineEdit* SearchField = nullptr;
    fw::ListBox* HelpList = nullptr;
    fw::ListBox* SearchList = nullptr;
    fw::BevelButton* SearchBtn = nullptr;
    QLineEdit* IndexField = nullptr;
    fw::ListBox* IndexList = nullptr;
    fw::Canvas* VertGrabber = nullptr;
    QLabel* StatusLabel = nullptr;
    fw::HTMLViewer* HelpView = nullptr;
    fw::Canvas* BtnContents = nullptr;
    fw::Canvas* BtnIndex = nullptr;
    fw::Canvas* BtnSearch = nullptr;
    fw::Canvas* BtnSmaller = nullptr;
    fw::Canvas* BtnLarger = nullptr;
    fw::Canvas* BtnUp = nullptr;
    fw::Canvas* BtnDown = nullptr;
    fw::Canvas* BtnCollapse = nullptr;
    fw::Canvas* BtnExpand = nullptr;

    // ---- Public methods ----
    // The start-up checks and set-up of a new window; sets StartError when one fails.
    void CustomizeHelp();
    // Shows the Contents tab and the page (the home page for nullptr) and lists the contents.
    void OpenPage(const FolderItemPtr& file);
    // Shows the Search tab with `query` searched for and the first hit's page with the query
    // marked; the home page when nothing was found, or when the first hit is no page of the
    // book (an outside address or a script is never opened without a click).
    void OpenSearch(const QString& query);
    // Shows a page chosen from the history pop-up and adds it to the history once more; the
    // title is not used.
    void LoadHistoryTopic(const QString& title, const FolderItemPtr& file);

    // ---- The list side's look ----
    // Text size of the list side: `size` from 9 to 16, otherwise 11.
    void SetFontSize(int size);
    // Font of the list side: `name` when installed, else AltFont when installed, else the
    // system font.
    void SetFontName(const QString& name);
    // Whether a font family of that name (in any letter case) is installed.
    bool FontCheck(const QString& name);
    // Prepares the window's pictures: the grabber's backdrop, the search button's icon, the
    // row pictures' transparency. A missing picture is logged and left out.
    void ConfigureGraphics();

    // ---- The divider ----
    // Whether the window point lies in the divider's grab zone.
    bool IsCursorGrabbing(int x, int y) const;
    // Where a drag to x puts the divider in a window of `width`; nothing when it stays.
    static std::optional<int> dividerTarget(int x, int width);
    // Moves the divider to window x = d.
    void setDividerPosition(int d);

    // ---- Shades for the painted buttons ----
    QColor lightShade() const { return LightShade; }
    QColor darkShade() const { return DarkShade; }
    // The shades computed from the system's bevel colours; the light one is clamped at 0.
    static QColor lightShadeOf(const QColor& lightBevel);
    static QColor darkShadeOf(const QColor& darkBevel);

    bool isLDLink() const { return IsLDLink; }

    // ---- The page history, read-only ----
    const std::vector<FolderItemPtr>& historyFiles() const { return HistoryFile; }
    const std::vector<QString>& historyTitles() const { return HistoryTitle; }
    int historyNum() const { return HistoryNum; }
    bool isBackHistory() const { return IsBackHistory; }
    bool isNextHistory() const { return IsNextHistory; }

    // ---- Handlers of the HTML view's events ----
    bool HelpView_CancelLoad(const QString& url);
    void HelpView_DocumentComplete(const QString& url);
    void HelpView_StatusChanged(const QString& text);
    void HelpView_Error(int code, const QString& message);

    // ---- The window's own events (public so that the content area can deliver them) ----
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseMove(int x, int y);
    // Returns whether the key was handled: never, even when it closed the window.
    bool Event_KeyDown(const QString& key, bool commandDown);

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Deactivate() override;
    void Event_Resized() override;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // A canvas of the window: its member, name, help tag, design place and locks.
    struct CanvasSpec;
    // Makes the canvases, each on the window under its name, laid out by its locks.
    void makeCanvases(std::initializer_list<CanvasSpec> canvases);
    // Writes the window's place and size to the globals for the next help window.
    void storeGeometry();

    // Reads the book's documents when the window starts.
    void LoadTOC();
    void ListIndex();
    void LoadHelpFile(const FolderItemPtr& file, bool addHistory, bool highlight,
                      const QString& searchText);
    // The explanation shown when a file to show was missing on the way, or the view refused
    // it (outside the help folder, no ordinary file, too large).
    static QString requestedFileProblem();

    // The lists, the search and the page history.
    void TabSelected(int list);
    void ListTOC(const FolderItemPtr& page);

    // ---- The contents and index lists (list kinds: 0 contents, 1 index, 2 search) ----
    // The rules of HelpList's rows, made on first use over the list and the window's pictures.
    LDContentsRows& contents();
    // Binds the events of the lists, the index field, the page panel and the tab and list
    // tool buttons' presses.
    void bindListEvents();
    void SelectListTopic(const FolderItemPtr& file);
    void GetSelectedTopic(int row, int list);
    // Opens (true) or closes every chapter of the contents list.
    void setAllChapters(bool open);
    // Selects the row above (-1) or below (+1) in the list the page panel shows.
    void stepRow(int step);
    bool HelpList_CellClick(int row, int column, int x, int y);
    void HelpList_CollapseRow(int row);
    void HelpList_DoubleClick();
    void HelpList_ExpandRow(int row);
    void IndexField_TextChange();
    // Return or Enter in the index field opens the topic the type-ahead found.
    void IndexField_Return();
    // The first index row from the top whose text begins with text (letter case aside), or
    // -1 when none does.
    int firstIndexTopicBeginningWith(const QString& text);
    void IndexList_Change();
    void HelpTabs_Change();
    void AddToHistory(const FolderItemPtr& file);
    void PaintBack();
    void PaintHistory();

    // The search (LumadocViewerSearch.cpp).
    void bindSearchEvents();
    bool SearchField_KeyDown(const QString& key);
    void SearchBtn_Action();
    void SearchList_Change();
    void StartSearch();
    void ShowCredits();
    void SearchTOC(const QString& query);
    QString SearchHighlight(const QString& searchText, const FolderItemPtr& file);
    // A search of this window's book, through the view's gate, with its full-text setting.
    LDFullTextSearch fullTextSearch() const;
    // A page shown from outside the lists: into the history, found in the contents, loaded
    // with `query` marked (none when empty); the home page, or the contents alone without one.
    void showPage(const FolderItemPtr& page, const QString& query);
    void showHomePage();
    // The rows of SearchList: the page's name shown, its source and the query kept.
    void clearSearchList();
    void addSearchRow(const QString& name, const QString& source, const QString& query);
    int searchRowCount() const;
    QString searchRowSource(int row) const;

    // The page history's buttons and pop-up.
    void bindHistoryButtons();
    bool BtnBack_MouseDown(int x, int y);
    bool BtnNext_MouseDown(int x, int y);
    bool BtnHome_MouseDown(int x, int y);
    bool BtnHistory_MouseDown(int x, int y);
    void ShowLDHistoryMenu();
    void AddLDHistoryMenu(const QString& title, const FolderItemPtr& file, int index);
    // Lists the page in the contents and shows it, unless there is none.
    void showHistoryPage(const FolderItemPtr& page, bool addHistory);

    // The navigation bar. A painter (PaintBack, PaintHistory above and PaintNext) asks for
    // its button to be drawn again with the current history flags and wipes the button's
    // hover frame.
    void bindNavBar();
    void TopNavSpacer_Paint(QPainter& g);
    void TopNavBar_Paint(QPainter& g);
    void PaintNext();
    void paintNavButton(QPainter& g, const fw::Canvas& button);
    void repaintNavButton(fw::Canvas* button);
    bool navButtonAvailable(const fw::Canvas& button) const;
    void navButton_MouseEnter(fw::Canvas* button);
    void navButton_MouseExit(fw::Canvas* button);
    bool BtnPrint_MouseDown(int x, int y);

    // The tab buttons and the list tools. A tab painter asks for its button to be drawn
    // again; the look follows the page HelpTabs shows when it is drawn.
    void bindTabButtons();
    void PaintContents(bool selected);
    void PaintIndex(bool selected);
    void PaintSearch(bool selected);
    void paintTab(QPainter& g, const fw::Canvas& button, int page);
    void paintTool(QPainter& g, const fw::Canvas& button);
    bool BtnSmaller_MouseDown(int x, int y);
    bool BtnLarger_MouseDown(int x, int y);
    void VertGrabber_MouseEnter();
    void VertGrabber_MouseExit();

    int HistoryNum = 0;
    std::vector<FolderItemPtr> HistoryFile{nullptr};
    std::shared_ptr<fw::XmlDocument> tocxml;
    std::shared_ptr<fw::XmlDocument> indexml;
    bool IsLDLink = false;
    QColor LightShade{Qt::black};
    QColor DarkShade{Qt::black};
    bool IsBackHistory = false;
    bool IsNextHistory = false;
    std::vector<QString> HistoryTitle{QString()};

    QWidget* m_area = nullptr; // the content area, in whose coordinates the controls lie
    fw::LockLayout m_layout{QSize(kDesignWidth, kDesignHeight)};
    bool m_everShown = false;
    // The contents list's rows and their rules (FirstRow and RowsAdded live there).
    std::unique_ptr<LDContentsRows> m_contents;
    // The hover frame each navigation button shows until a painter fills it over.
    QHash<const fw::Canvas*, QColor> m_hoverFrames;
};
