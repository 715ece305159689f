// LumadocViewer: the three pages of the list side (contents, index, search), and the binding
// of the lists' events and of the presses on the tab and list tool buttons.

#include "help/LumadocViewer.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/seams/Seams.h"

#include <QLabel>
#include <QLineEdit>

void LumadocViewer::bindListEvents()
{
    HelpList->CellClick = [this](int row, int column, int x, int y) {
        return HelpList_CellClick(row, column, x, y);
    };
    connect(HelpList, &fw::ListBox::CollapseRow, this, &LumadocViewer::HelpList_CollapseRow);
    connect(HelpList, &fw::ListBox::DoubleClick, this, &LumadocViewer::HelpList_DoubleClick);
    connect(HelpList, &fw::ListBox::ExpandRow, this, &LumadocViewer::HelpList_ExpandRow);
    connect(IndexField, &QLineEdit::textChanged, this, &LumadocViewer::IndexField_TextChange);
    connect(IndexField, &QLineEdit::returnPressed, this, &LumadocViewer::IndexField_Return);
    connect(IndexList, &fw::ListBox::Change, this, &LumadocViewer::IndexList_Change);
    connect(HelpTabs, &fw::PagePanel::Change, this, &LumadocViewer::HelpTabs_Change);

    // Each acts on the press and leaves it to the window.
    BtnContents->MouseDown = [this](int, int) {
        TabSelected(0);
        return false;
    };
    BtnIndex->MouseDown = [this](int, int) {
        TabSelected(1);
        return false;
    };
    BtnSearch->MouseDown = [this](int, int) {
        TabSelected(2);
        return false;
    };
    BtnUp->MouseDown = [this](int, int) {
        stepRow(-1);
        return false;
    };
    BtnDown->MouseDown = [this](int, int) {
        stepRow(+1);
        return false;
    };
    BtnCollapse->MouseDown = [this](int, int) {
        setAllChapters(false);
        return false;
    };
    BtnExpand->MouseDown = [this](int, int) {
        setAllChapters(true);
        return false;
    };
}

void LumadocViewer::TabSelected(int list)
{
    if (list < 0 || list > 2)
        return;
    HelpTabs->setValue(list);
    // Only the search takes the keyboard: it shows nothing until words are typed, while the
    // index is read and followed with the mouse as well, and the focus stays where the user
    // left it (the page, which the keys scroll) until the index field is clicked.
    if (list == 2)
        SearchField->setFocus(Qt::OtherFocusReason);
    PaintContents(list == 0);
    PaintIndex(list == 1);
    PaintSearch(list == 2);
    // The collapse and expand tools work on the contents list only.
    if (list == 0) {
        BtnCollapse->setVisible(true);
        BtnCollapse->setEnabled(true);
        BtnExpand->setVisible(true);
        BtnExpand->setEnabled(true);
    } else {
        BtnCollapse->setEnabled(false);
        BtnCollapse->setVisible(false);
        BtnExpand->setEnabled(false);
        BtnExpand->setVisible(false);
    }
}

void LumadocViewer::HelpTabs_Change()
{
    StatusLabel->clear();
    fw::seams().invalidate(HelpTabs, QRect());
}
