#pragma once
// The framework's list box: a flat list of visible rows whose folder rows raise ExpandRow
// synchronously and lose their children on collapse. The rows and their rules are
// ListBoxRows (see there); this control shows them in one column, each row indented by its
// depth, a folder with a disclosure triangle, then its row picture and its text. The
// further cells are kept with the row and never shown. Font and text size are the widget's.
//
// The user's part: a click on a folder's triangle opens or closes it; a click elsewhere on a
// row selects it (raising Change when it is another row) and then raises CellClick with the
// row, the column and the point in the cell, so the handler finds the clicked row selected.
// A double-click on a row raises DoubleClick. The arrow keys Up and Down select the row
// above or below; Left closes and Right opens the selected folder.
//
// Events: Change, ExpandRow(row), CollapseRow(row) and DoubleClick are signals; CellClick
// answers the list whether the handler took the click, and is a std::function that answers
// false unset. The list's own part of a click, the selection, is done before it is asked, so
// the answer changes nothing yet. What a handler throws during the user's click
// or key goes to the framework's unhandled-exception handling, never into Qt. Main thread
// only.

#include "framework/controls/Control.h"
#include "framework/controls/ListBoxRows.h"

#include <QListView>
#include <functional>
#include <source_location>

namespace fw {

class ListBox : public QListView, public Control {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // ---- Rows (ListBoxRows tells the rules) ----
    void AddRow(const QString& text) { m_rows.AddRow(text); }
    void AddFolder(const QString& text) { m_rows.AddFolder(text); }
    void RemoveRow(int row, std::source_location where = std::source_location::current())
    {
        m_rows.RemoveRow(row, where);
    }
    void DeleteAllRows() { m_rows.DeleteAllRows(); }
    int ListCount() const { return m_rows.ListCount(); }
    int LastIndex() const { return m_rows.LastIndex(); }
    int ColumnCount() const { return m_rows.ColumnCount(); }
    void setColumnCount(int count) { m_rows.setColumnCount(count); }

    QString Cell(int row, int column,
                 std::source_location where = std::source_location::current()) const
    {
        return m_rows.Cell(row, column, where);
    }
    void setCell(int row, int column, const QString& text,
                 std::source_location where = std::source_location::current())
    {
        m_rows.setCell(row, column, text, where);
    }
    Variant CellTag(int row, int column,
                    std::source_location where = std::source_location::current()) const
    {
        return m_rows.CellTag(row, column, where);
    }
    void setCellTag(int row, int column, const Variant& tag,
                    std::source_location where = std::source_location::current())
    {
        m_rows.setCellTag(row, column, tag, where);
    }
    Variant RowTag(int row, std::source_location where = std::source_location::current()) const
    {
        return m_rows.RowTag(row, where);
    }
    void setRowTag(int row, const Variant& tag,
                   std::source_location where = std::source_location::current())
    {
        m_rows.setRowTag(row, tag, where);
    }
    std::shared_ptr<Picture> RowPicture(
        int row, std::source_location where = std::source_location::current()) const
    {
        return m_rows.RowPicture(row, where);
    }
    void setRowPicture(int row, const std::shared_ptr<Picture>& picture,
                       std::source_location where = std::source_location::current())
    {
        m_rows.setRowPicture(row, picture, where);
    }

    bool RowIsFolder(int row, std::source_location where = std::source_location::current()) const
    {
        return m_rows.RowIsFolder(row, where);
    }
    int RowDepth(int row, std::source_location where = std::source_location::current()) const
    {
        return m_rows.RowDepth(row, where);
    }
    bool Expanded(int row, std::source_location where = std::source_location::current()) const
    {
        return m_rows.Expanded(row, where);
    }
    void setExpanded(int row, bool expanded,
                     std::source_location where = std::source_location::current())
    {
        m_rows.setExpanded(row, expanded, where);
    }

    int ListIndex() const { return m_rows.ListIndex(); }
    void setListIndex(int row, std::source_location where = std::source_location::current())
    {
        m_rows.setListIndex(row, where);
    }
    bool Selected(int row, std::source_location where = std::source_location::current()) const
    {
        return m_rows.Selected(row, where);
    }
    void setSelected(int row, bool selected,
                     std::source_location where = std::source_location::current())
    {
        m_rows.setSelected(row, selected, where);
    }
    QString Text() const { return m_rows.Text(); }

    // The rows themselves, for code that keeps its rules on them without the view.
    ListBoxRows& rows() { return m_rows; }

    // The top visible row; setting it scrolls that row to the top as far as the list can.
    int ScrollPosition() const;
    void setScrollPosition(int row);

    // Answers a click in a cell; see above.
    std::function<bool(int row, int column, int x, int y)> CellClick;

signals:
    void Change();
    void ExpandRow(int row);
    void CollapseRow(int row);
    void DoubleClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Whether the point lies on the disclosure triangle of a folder row.
    bool onTriangle(const QModelIndex& index, const QPoint& at) const;
    void toggle(int row);

    ListBoxRows m_rows;
};

} // namespace fw
