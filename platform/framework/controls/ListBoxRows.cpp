/*
 * Keeps a tree of folders as a flat vector in display order, where depth alone tells which rows
 * belong to a folder. Rows enter through addRow and leave through removeRows, and both shift the
 * selected index, the last added index and the pending openings along with the rows. Opening a
 * folder pushes an entry on m_openings and emits ExpandRow, so rows the handler adds are placed by
 * that entry instead of at the end. Public methods check their row arguments before the private
 * helpers index the vector with them.
 */
#include "framework/controls/ListBoxRows.h"

#include "framework/values/OutOfBoundsException.h"

#include <QImage>

namespace fw {
namespace {

// A cell's value, or the empty value for a cell never written.
template <class T>
T valueAt(const std::vector<T>& values, int column)
{
    const auto at = static_cast<std::size_t>(column);
    // The cast would turn a negative column into a huge number that reads as an unset cell, so
    // callers run checkCell first.
    return at < values.size() ? values[at] : T();
}

// A cell to write, made when the row had none so far.
template <class T>
T& slotAt(std::vector<T>& values, int column)
{
    const auto at = static_cast<std::size_t>(column);
    // Cells skipped over are default-constructed: writing column 3 of a row with one cell grows it
    // to four, and columns 1 and 2 read as empty.
    if (at >= values.size())
        values.resize(at + 1);
    return values[at];
}

} // namespace

ListBoxRows::ListBoxRows(QObject* parent) : QAbstractListModel(parent) {}

void ListBoxRows::AddRow(const QString& text)
{
    addRow(text, false);
}

void ListBoxRows::AddFolder(const QString& text)
{
    addRow(text, true);
}

void ListBoxRows::addRow(const QString& text, bool folder)
{
    int at = ListCount();
    int depth = 0;
    // Only the innermost opening decides the place, so rows added while a child folder is being
    // opened go below that child.
    if (!m_openings.empty()) {
        at = m_openings.back().next;
        depth = m_openings.back().depth;
    }
    Row row;
    row.cells.push_back(text);
    row.depth = depth;
    row.folder = folder;

    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // Every opening whose next place lies at or after the new row moves down with it: the
    // innermost one, and any outer one whose next place was right after it.
    for (Opening& opening : m_openings) {
        // For example, a folder at row 0 is being opened and its child folder at row 1 is opened
        // in turn, so both openings have next 2. A row added at 2 moves both to 3, and the outer
        // folder's next child lands below the grandchild instead of above it.
        if (opening.next >= at)
            ++opening.next;
    }
    if (m_selected >= at)
        ++m_selected;
    m_lastIndex = at;
    endInsertRows();
}

void ListBoxRows::RemoveRow(int row, std::source_location where)
{
    checkRow(row, where);
    // Children must go with their folder, or they would seem to belong to whatever shallower row
    // then stands above them.
    removeRows(row, 1 + childCount(row));
}

void ListBoxRows::DeleteAllRows()
{
    if (m_rows.empty())
        return;
    removeRows(0, ListCount());
}

void ListBoxRows::removeRows(int first, int count)
{
    // Closing a folder without children arrives here with count 0, which would give
    // beginRemoveRows a last row before the first.
    if (count <= 0)
        return;
    // Decided before any index changes, because the adjustments below overwrite m_selected.
    const bool selectionGoes = m_selected >= first && m_selected < first + count;
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
    for (Opening& opening : m_openings) {
        // Removing rows 2 to 4 takes a next of 6 to 3. A next of 4 lay inside the removed range
        // and is held at 2, where the gap closed.
        if (opening.next > first)
            opening.next = std::max(first, opening.next - count);
    }
    if (selectionGoes)
        m_selected = -1;
    else if (m_selected >= first + count)
        m_selected -= count;
    if (m_lastIndex >= first + count)
        m_lastIndex -= count;
    else if (m_lastIndex >= first)
        m_lastIndex = -1;
    endRemoveRows();
    // Raised only after endRemoveRows, so a handler that reads or changes the rows finds the model
    // complete and the indexes adjusted.
    if (selectionGoes)
        emit Change();
}

int ListBoxRows::childCount(int row) const
{
    const int depth = m_rows[static_cast<std::size_t>(row)].depth;
    int end = row + 1;
    // The run ends at the first row that is not deeper: with depths 0, 1, 2, 1, 0, row 0 has three
    // rows below it that belong to it, and row 1 has one.
    while (end < ListCount() && m_rows[static_cast<std::size_t>(end)].depth > depth)
        ++end;
    return end - row - 1;
}

QString ListBoxRows::Cell(int row, int column, std::source_location where) const
{
    checkCell(row, column, where);
    return valueAt(m_rows[static_cast<std::size_t>(row)].cells, column);
}

void ListBoxRows::setCell(int row, int column, const QString& text, std::source_location where)
{
    checkCell(row, column, where);
    slotAt(m_rows[static_cast<std::size_t>(row)].cells, column) = text;
    // DisplayRole reads only cell 0, so writing another column needs no repaint.
    if (column == 0)
        rowChanged(row);
}

Variant ListBoxRows::CellTag(int row, int column, std::source_location where) const
{
    checkCell(row, column, where);
    return valueAt(m_rows[static_cast<std::size_t>(row)].cellTags, column);
}

void ListBoxRows::setCellTag(int row, int column, const Variant& tag, std::source_location where)
{
    checkCell(row, column, where);
    slotAt(m_rows[static_cast<std::size_t>(row)].cellTags, column) = tag;
}

Variant ListBoxRows::RowTag(int row, std::source_location where) const
{
    checkRow(row, where);
    return m_rows[static_cast<std::size_t>(row)].tag;
}

void ListBoxRows::setRowTag(int row, const Variant& tag, std::source_location where)
{
    checkRow(row, where);
    m_rows[static_cast<std::size_t>(row)].tag = tag;
}

std::shared_ptr<Picture> ListBoxRows::RowPicture(int row, std::source_location where) const
{
    checkRow(row, where);
    return m_rows[static_cast<std::size_t>(row)].picture;
}

void ListBoxRows::setRowPicture(int row, const std::shared_ptr<Picture>& picture,
                                std::source_location where)
{
    checkRow(row, where);
    m_rows[static_cast<std::size_t>(row)].picture = picture;
    rowChanged(row);
}

bool ListBoxRows::RowIsFolder(int row, std::source_location where) const
{
    checkRow(row, where);
    return m_rows[static_cast<std::size_t>(row)].folder;
}

int ListBoxRows::RowDepth(int row, std::source_location where) const
{
    checkRow(row, where);
    return m_rows[static_cast<std::size_t>(row)].depth;
}

bool ListBoxRows::Expanded(int row, std::source_location where) const
{
    checkRow(row, where);
    return m_rows[static_cast<std::size_t>(row)].expanded;
}

void ListBoxRows::setExpanded(int row, bool expanded, std::source_location where)
{
    checkRow(row, where);
    Row& folder = m_rows[static_cast<std::size_t>(row)];
    if (!folder.folder || folder.expanded == expanded)
        return;
    folder.expanded = expanded;
    // Copied before any signal goes out: a handler that adds rows can make the vector reallocate,
    // which would leave the folder reference dangling.
    const int depth = folder.depth;
    rowChanged(row);

    if (!expanded) {
        // The rows go first, so a selection inside the folder raises Change before CollapseRow is
        // raised.
        removeRows(row + 1, childCount(row));
        emit CollapseRow(row);
        return;
    }

    // The opening ends with the handler, whatever way it leaves.
    struct OpeningScope {
        std::vector<Opening>& openings;
        ~OpeningScope() { openings.pop_back(); }
    } scope{m_openings};
    // Children start right below the folder and one level deeper: opening row 4 of depth 1 puts
    // the first child at row 5 with depth 2. The entry must be in place before the signal, since
    // the handler's additions look it up.
    m_openings.push_back({row + 1, depth + 1});
    emit ExpandRow(row);
}

void ListBoxRows::setListIndex(int row, std::source_location where)
{
    if (row != -1)
        checkRow(row, where);
    select(row);
}

bool ListBoxRows::Selected(int row, std::source_location where) const
{
    checkRow(row, where);
    return m_selected == row;
}

void ListBoxRows::setSelected(int row, bool selected, std::source_location where)
{
    checkRow(row, where);
    if (selected)
        select(row);
    else if (m_selected == row)
        select(-1);
}

QString ListBoxRows::Text() const
{
    return m_selected < 0 ? QString() : Cell(m_selected, 0);
}

void ListBoxRows::select(int row)
{
    // Selecting the selected row again raises nothing, so a Change handler may set the same index
    // without starting a loop.
    if (row == m_selected)
        return;
    const int before = m_selected;
    // Set before the rows are reported as changed, so that whoever reads SelectedRole in response
    // gets the new state for both the old and the new row.
    m_selected = row;
    if (before >= 0)
        rowChanged(before);
    if (row >= 0)
        rowChanged(row);
    emit Change();
}

int ListBoxRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of an item; a flat list has none, since folder depth is
    // plain data here and not model structure.
    return parent.isValid() ? 0 : ListCount();
}

QVariant ListBoxRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= ListCount())
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.cells.empty() ? QString() : row.cells.front();
    case Qt::DecorationRole:
        return row.picture ? QVariant(row.picture->toQImage()) : QVariant();
    case DepthRole:
        return row.depth;
    case FolderRole:
        return row.folder;
    case ExpandedRole:
        return row.expanded;
    case SelectedRole:
        return index.row() == m_selected;
    case PictureHeightRole:
        return row.picture ? row.picture->height() : 0;
    default:
        return {};
    }
}

void ListBoxRows::rowChanged(int row)
{
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
}

void ListBoxRows::checkRow(int row, const std::source_location& where) const
{
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException(
            QStringLiteral("The list box has no row %1 (it has %2).").arg(row).arg(ListCount()),
            where);
}

void ListBoxRows::checkCell(int row, int column, const std::source_location& where) const
{
    checkRow(row, where);
    if (column < 0)
        throw OutOfBoundsException(QStringLiteral("The list box has no column %1.").arg(column),
                                   where);
}

} // namespace fw
