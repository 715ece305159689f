#pragma once
// The framework's popup menu: a drop-down list of rows, each with a text and an optional row
// tag (any Variant) that the program uses to tell rows apart independently of their text.
// Rows count from 0; ListIndex -1 means no row is selected.
//
// A popup changes only when the user picks a row, or with its keys while it has the focus.
// The mouse wheel never turns it: a wheel event over it passes on to the widgets under it (a
// scrolling area scrolls), and the wheel does not give it the focus either.

#include "framework/values/Variant.h"

#include <QComboBox>
#include <QString>
#include <source_location>

class QWheelEvent;

namespace fw {

class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    // Appends a row.
    void AddRow(const QString& text, const Variant& tag = {});
    int ListCount() const { return count(); }

    int ListIndex() const { return currentIndex(); }
    // -1 clears the selection; any index other than -1 to ListCount - 1 raises
    // OutOfBoundsException naming the caller.
    void setListIndex(int index, std::source_location where = std::source_location::current());

    // Rows 0 to ListCount - 1; other rows raise OutOfBoundsException naming the caller. A row
    // added without a tag has a Nil tag.
    Variant RowTag(int row, std::source_location where = std::source_location::current()) const;
    void setRowTag(int row, const Variant& tag,
                   std::source_location where = std::source_location::current());

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void checkRow(int row, const std::source_location& where) const;
};

} // namespace fw
