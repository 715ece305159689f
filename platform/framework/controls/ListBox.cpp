#include "framework/controls/ListBox.h"

#include "framework/base/UnhandledException.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace fw {
namespace {

// A row's layout from its left edge: the indent of its depth, the triangle's place (kept on
// plain rows too, so texts of one depth line up), the picture, the text.
constexpr int kIndent = 16;
constexpr int kTriangleWidth = 14;
constexpr int kGap = 3;
constexpr int kMinRowHeight = 16;

int triangleLeft(int depth)
{
    return depth * kIndent;
}

// Draws a row as the list box lays it out; the list's own selection is the rows' selected
// row, not Qt's.
class RowPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        painter->save();
        const QRect box = option.rect;
        const bool selected = index.data(ListBoxRows::SelectedRole).toBool();
        const QPalette& palette = option.palette;
        if (selected)
            painter->fillRect(box, palette.brush(QPalette::Highlight));

        int x = box.left() + triangleLeft(index.data(ListBoxRows::DepthRole).toInt());
        if (index.data(ListBoxRows::FolderRole).toBool())
            paintTriangle(*painter, QRect(x, box.top(), kTriangleWidth, box.height()),
                          index.data(ListBoxRows::ExpandedRole).toBool(),
                          selected ? palette.color(QPalette::HighlightedText)
                                   : palette.color(QPalette::Text).lighter(160));
        x += kTriangleWidth;

        const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
        if (!picture.isNull()) {
            painter->drawImage(x, box.top() + (box.height() - picture.height()) / 2, picture);
            x += picture.width() + kGap;
        }

        painter->setFont(option.font);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textBox(x, box.top(), box.right() - x, box.height());
        const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, textBox.width());
        painter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height: converting the picture is for painting.
        const int pictureHeight = index.data(ListBoxRows::PictureHeightRole).toInt();
        const int height =
            std::max({kMinRowHeight, option.fontMetrics.height() + 2, pictureHeight + 2});
        return {option.rect.width(), height};
    }

private:
    static void paintTriangle(QPainter& painter, const QRect& place, bool open, const QColor& ink)
    {
        const QPointF centre = QRectF(place).center();
        QPainterPath triangle;
        if (open) {
            triangle.moveTo(centre.x() - 4, centre.y() - 2);
            triangle.lineTo(centre.x() + 4, centre.y() - 2);
            triangle.lineTo(centre.x(), centre.y() + 3);
        } else {
            triangle.moveTo(centre.x() - 2, centre.y() - 4);
            triangle.lineTo(centre.x() + 3, centre.y());
            triangle.lineTo(centre.x() - 2, centre.y() + 4);
        }
        triangle.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(triangle, ink);
    }
};

} // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent), Control(this), m_rows(this)
{
    setModel(&m_rows);
    setItemDelegate(new RowPainter(this));
    // The selection is the rows' own; Qt's would be a second one to keep in step.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);

    connect(&m_rows, &ListBoxRows::Change, this, &ListBox::Change);
    connect(&m_rows, &ListBoxRows::ExpandRow, this, &ListBox::ExpandRow);
    connect(&m_rows, &ListBoxRows::CollapseRow, this, &ListBox::CollapseRow);
    // The selected row is kept in sight, as the user expects of a list that follows a page.
    connect(&m_rows, &ListBoxRows::Change, this, [this] {
        if (ListIndex() >= 0)
            scrollTo(m_rows.index(ListIndex()), QAbstractItemView::EnsureVisible);
    });
}

int ListBox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row)
{
    // The scroll bar counts rows; its range is up to date only once the rows are laid out.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

bool ListBox::onTriangle(const QModelIndex& index, const QPoint& at) const
{
    if (!index.isValid() || !m_rows.RowIsFolder(index.row()))
        return false;
    const int left = visualRect(index).left() + triangleLeft(m_rows.RowDepth(index.row()));
    return at.x() >= left && at.x() < left + kTriangleWidth;
}

void ListBox::toggle(int row)
{
    m_rows.setExpanded(row, !m_rows.Expanded(row));
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        event->accept();
        return;
    }
    event->accept();
    runGuarded([&] {
        if (onTriangle(index, at)) {
            toggle(index.row());
            return;
        }
        const int row = index.row();
        m_rows.setListIndex(row);
        if (CellClick) {
            const QRect cell = visualRect(m_rows.index(row));
            CellClick(row, 0, at.x() - cell.left(), at.y() - cell.top());
        }
    });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    event->accept();
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    runGuarded([&] {
        // The second press on a triangle is a second toggle, not a double-click on the row.
        if (onTriangle(index, at))
            toggle(index.row());
        else
            emit DoubleClick();
    });
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    // No drag selection and no dragging of rows.
    event->accept();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int selected = ListIndex();
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right) {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    runGuarded([&] {
        if (key == Qt::Key_Up && selected > 0)
            m_rows.setListIndex(selected - 1);
        else if (key == Qt::Key_Up && selected < 0 && ListCount() > 0)
            m_rows.setListIndex(0);
        else if (key == Qt::Key_Down && selected + 1 < ListCount())
            m_rows.setListIndex(selected + 1);
        else if ((key == Qt::Key_Left || key == Qt::Key_Right) && selected >= 0)
            m_rows.setExpanded(selected, key == Qt::Key_Right);
    });
}

} // namespace fw
