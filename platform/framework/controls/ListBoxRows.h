#pragma once
// The rows of the framework's list box (ListBox), kept apart from their view so their rules
// can be used and checked without a screen. It is also the Qt item model the list box's view
// shows. Main thread only.
//
// The list is flat: it holds the visible rows only, in the order shown, rows counting from 0.
// A row has a shown text (cell 0), further cells that travel with it and are not shown, a
// tag per cell, a row tag and a row picture. A row is plain or a folder; a folder starts
// closed and has no children while closed:
//   - Opening a folder (setExpanded true) raises ExpandRow(row) at once, before the setter
//     returns. While the handler runs, every row it adds becomes a child of that folder, right
//     below it and below the children it added before, in the order added. The handler may
//     open a child in turn; its rows go below that child.
//   - Closing a folder removes all rows below it that belong to it (its children, theirs, and
//     so on) and then raises CollapseRow(row). The next opening starts without children again.
//   - Outside an opening, AddRow and AddFolder append a top-level row.
// The selected row (ListIndex, -1 for none) is one row: it keeps its selection while rows are
// added or removed above it (its index moves with it); when it is removed the selection goes
// to -1. Change is raised whenever the selected row becomes another row or none.
//
// A row index outside 0 to ListCount - 1, or a negative column, raises OutOfBoundsException
// naming the caller. A cell never written reads as "" and a tag never set as Nil.

#include "framework/graphics/Picture.h"
#include "framework/values/Variant.h"

#include <QAbstractListModel>
#include <QString>
#include <memory>
#include <source_location>
#include <vector>

namespace fw {

class ListBoxRows : public QAbstractListModel {
    Q_OBJECT
public:
    // Item data roles the view reads beyond Qt's own display and decoration roles.
    enum Role {
        DepthRole = Qt::UserRole + 1, // int: 0 for a top-level row
        FolderRole,                   // bool
        ExpandedRole,                 // bool
        SelectedRole,                 // bool
        PictureHeightRole,            // int: the row picture's height, 0 without one
    };

    explicit ListBoxRows(QObject* parent = nullptr);

    // ---- Adding and removing rows ----
    void AddRow(const QString& text);
    void AddFolder(const QString& text);
    // Removes the row, and its children when it is an open folder.
    void RemoveRow(int row, std::source_location where = std::source_location::current());
    void DeleteAllRows();

    int ListCount() const { return static_cast<int>(m_rows.size()); }
    // The row added last (it may have moved since); -1 before any row was added.
    int LastIndex() const { return m_lastIndex; }
    // The number of shown columns; further cells are kept but not shown.
    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int count) { m_columnCount = count < 1 ? 1 : count; }

    // ---- Cells, tags, pictures ----
    QString Cell(int row, int column,
                 std::source_location where = std::source_location::current()) const;
    void setCell(int row, int column, const QString& text,
                 std::source_location where = std::source_location::current());
    Variant CellTag(int row, int column,
                    std::source_location where = std::source_location::current()) const;
    void setCellTag(int row, int column, const Variant& tag,
                    std::source_location where = std::source_location::current());
    Variant RowTag(int row, std::source_location where = std::source_location::current()) const;
    void setRowTag(int row, const Variant& tag,
                   std::source_location where = std::source_location::current());
    std::shared_ptr<Picture> RowPicture(
        int row, std::source_location where = std::source_location::current()) const;
    void setRowPicture(int row, const std::shared_ptr<Picture>& picture,
                       std::source_location where = std::source_location::current());

    // ---- Folders ----
    bool RowIsFolder(int row, std::source_location where = std::source_location::current()) const;
    // 0 for a top-level row, 1 for its children, and so on.
    int RowDepth(int row, std::source_location where = std::source_location::current()) const;
    bool Expanded(int row, std::source_location where = std::source_location::current()) const;
    // Opens or closes a folder row (see above); a plain row, or a folder already in that
    // state, is left alone and raises nothing.
    void setExpanded(int row, bool expanded,
                     std::source_location where = std::source_location::current());

    // ---- Selection ----
    int ListIndex() const { return m_selected; }
    // -1 clears the selection.
    void setListIndex(int row, std::source_location where = std::source_location::current());
    bool Selected(int row, std::source_location where = std::source_location::current()) const;
    // Selecting a row replaces the selection; deselecting the selected row clears it.
    void setSelected(int row, bool selected,
                     std::source_location where = std::source_location::current());
    // The shown text of the selected row; "" when none is selected.
    QString Text() const;

    // ---- Qt item model ----
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    void Change();
    void ExpandRow(int row);
    void CollapseRow(int row);

private:
    struct Row {
        std::vector<QString> cells;
        std::vector<Variant> cellTags;
        Variant tag;
        std::shared_ptr<Picture> picture;
        int depth = 0;
        bool folder = false;
        bool expanded = false;
    };
    // An opening in progress: the folder's rows go in at `next`.
    struct Opening {
        int next = 0;
        int depth = 0;
    };

    void addRow(const QString& text, bool folder);
    // Removes rows [first, first + count), keeping the selection and the openings in step.
    void removeRows(int first, int count);
    // The number of rows right below `row` that belong to it.
    int childCount(int row) const;
    void checkRow(int row, const std::source_location& where) const;
    // A row that exists and a column not below 0 (cells beyond the last set one read empty).
    void checkCell(int row, int column, const std::source_location& where) const;
    void rowChanged(int row);
    void select(int row);

    std::vector<Row> m_rows;
    std::vector<Opening> m_openings; // innermost last
    int m_selected = -1;
    int m_lastIndex = -1;
    int m_columnCount = 1;
};

} // namespace fw
