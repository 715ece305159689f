// LumadocViewer: the font, the text size and the pictures of the list side.

#include "help/LumadocViewer.h"

#include "core/ProjectPictures.h"
#include "core/modDebug.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/seams/Seams.h"
#include "framework/threads/Yield.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kDefaultTextSize = 11;
constexpr int kSmallestTextSize = 9;
constexpr int kLargestTextSize = 16;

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

// A picture the window cannot do without: when it is missing, the log says so and the window
// goes on without it.
bool present(const std::shared_ptr<fw::Picture>& picture, const char* name)
{
    if (picture)
        return true;
    modDebug::debug(QStringLiteral("Help window: the picture \"%1\" is missing; it is left out.")
                        .arg(QString::fromLatin1(name)));
    return false;
}

} // namespace

void LumadocViewer::SetFontSize(int size)
{
    const int used =
        size >= kSmallestTextSize && size <= kLargestTextSize ? size : kDefaultTextSize;
    for (QWidget* control : {static_cast<QWidget*>(HelpList), static_cast<QWidget*>(IndexList),
                             static_cast<QWidget*>(SearchList), static_cast<QWidget*>(StatusLabel),
                             static_cast<QWidget*>(IndexField), static_cast<QWidget*>(SearchField)})
        setTextSize(control, used);
}

void LumadocViewer::SetFontName(const QString& name)
{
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
    const QStringList fonts = fw::seams().installedFonts();
    for (const QString& font : fonts) {
        if (font.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        fw::yieldToOtherThreads();
    }
    return false;
}

void LumadocViewer::ConfigureGraphics()
{
    if (auto grabber = ProjectPictures::grabber(); present(grabber, "grabber")) {
        grabber->setTransparent(1);
        VertGrabber->setBackdrop(grabber);
    }
    if (auto find = ProjectPictures::navfind(); present(find, "navfind")) {
        find->setTransparent(1);
        SearchBtn->setIcon(find);
    }
    // The row pictures are the engine's own objects: the change holds for the engine too.
    if (present(IconCategory, "bookblue"))
        IconCategory->setTransparent(1);
    if (present(IconCategoryOpen, "bookblueopen"))
        IconCategoryOpen->setTransparent(1);
    if (present(IconPage, "docwhite"))
        IconPage->setTransparent(1);
}
