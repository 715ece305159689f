#include "framework/controls/PopupMenu.h"

#include "framework/values/OutOfBoundsException.h"

#include <QVariant>
#include <QWheelEvent>

// Row tags ride in the rows' item data, so they move with their rows whatever Qt does to
// the list.
Q_DECLARE_METATYPE(fw::Variant)

namespace fw {
namespace {

constexpr int kRowTagRole = Qt::UserRole;

} // namespace

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent)
{
    // Qt's combo box takes the focus from the wheel, after which the space bar would open it.
    setFocusPolicy(Qt::StrongFocus);
}

void PopupMenu::wheelEvent(QWheelEvent* event)
{
    // Qt's combo box would step through the rows and report the step as the user's pick: a
    // notch while scrolling past would change a setting nobody chose. Ignored, the event goes
    // on to the parent.
    event->ignore();
}

void PopupMenu::AddRow(const QString& text, const Variant& tag)
{
    addItem(text, QVariant::fromValue(tag));
}

void PopupMenu::setListIndex(int index, std::source_location where)
{
    if (index != -1)
        checkRow(index, where);
    setCurrentIndex(index);
}

Variant PopupMenu::RowTag(int row, std::source_location where) const
{
    checkRow(row, where);
    const QVariant stored = itemData(row, kRowTagRole);
    return stored.canConvert<Variant>() ? stored.value<Variant>() : Variant();
}

void PopupMenu::setRowTag(int row, const Variant& tag, std::source_location where)
{
    checkRow(row, where);
    setItemData(row, QVariant::fromValue(tag), kRowTagRole);
}

void PopupMenu::checkRow(int row, const std::source_location& where) const
{
    if (row < 0 || row >= count())
        throw OutOfBoundsException(
            QStringLiteral("The popup menu has no row %1 (it has %2).").arg(row).arg(count()),
            where);
}

} // namespace fw
