// LumadocViewer: the font, the text size and the pictures of the list side.

#include "help/LumadocViewer.h"

#include "core/ProjectPictures.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/seams/Seams.h"
#include "framework/threads/Yield.h"
#include "help/LDButtonLook.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// Starts from the control's current font and changes only its pixel size, so a family chosen by
// SetFontName survives; setFamily likewise keeps the size, and the two can run in either order.
void setTextSize(QWidget* control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

void setFamily(QWidget* control, const QString& family)
{
    QFont font = control->font();
    font.setFamily(family);
    control->setFont(font);
}

} // namespace

void LumadocViewer::SetFontSize(int size)
{
    // A size out of range is not clamped to the nearer limit: 16 stays 16, but 17 gives 11, and so
    // does 0.
    const int used =
        size >= kSmallestListText && size <= kLargestListText ? size : kDefaultListText;
    // The casts give the braced list one element type; without them the differing pointer types
    // would not compile.
    for (QWidget* control : {static_cast<QWidget*>(HelpList), static_cast<QWidget*>(IndexList),
                             static_cast<QWidget*>(SearchList), static_cast<QWidget*>(StatusLabel),
                             static_cast<QWidget*>(IndexField), static_cast<QWidget*>(SearchField)})
        setTextSize(control, used);
}

void LumadocViewer::SetFontName(const QString& name)
{
    // AltFont is read at the time of the call, so it must be set beforehand for the fallback to
    // find it.
    QString family;
    if (FontCheck(name))
        family = name;
    else if (FontCheck(AltFont))
        family = AltFont;
    else
        family = QApplication::font().family();
    for (QWidget* control : {static_cast<QWidget*>(HelpList), static_cast<QWidget*>(SearchList),
                             static_cast<QWidget*>(SearchField), static_cast<QWidget*>(IndexList),
                             static_cast<QWidget*>(IndexField), static_cast<QWidget*>(StatusLabel)})
        setFamily(control, family);
}

bool LumadocViewer::FontCheck(const QString& name)
{
    // The list is fetched anew on each call and held in a local, so the loop's yields cannot
    // change what it walks over.
    const QStringList fonts = fw::seams().installedFonts();
    for (const QString& font : fonts) {
        if (font.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        fw::yieldToOtherThreads();
    }
    return false;
}

// Needs VertGrabber and SearchBtn to exist and the three row pictures to be set already; one
// assigned later is not made transparent here.
void LumadocViewer::ConfigureGraphics()
{
    using LDButtonLook::present;
    if (auto grabber = ProjectPictures::grabber(); present({grabber, "grabber"})) {
        grabber->setTransparent(1);
        VertGrabber->setBackdrop(grabber);
    }
    if (auto find = ProjectPictures::navfind(); present({find, "navfind"})) {
        find->setTransparent(1);
        SearchBtn->setIcon(find);
    }
    // The row pictures are the engine's own objects: the change holds for the engine too.
    for (const LDButtonLook::NamedPicture& row :
         {LDButtonLook::NamedPicture{IconCategory, "bookblue"},
          {IconCategoryOpen, "bookblueopen"},
          {IconPage, "docwhite"}}) {
        // Each picture is tested separately, so a missing one does not keep the others from being
        // prepared.
        if (present(row))
            row.picture->setTransparent(1);
    }
}
