// LumadocViewer: the search, the page history and the painting of the buttons, as far as the
// page display and the lists need them. The history keeps no pages yet and the buttons are
// only asked to repaint: these calls keep their places in the callers' steps.

#include "help/LumadocViewer.h"

#include "framework/controls/Canvas.h"

#include <QLineEdit>

void LumadocViewer::AddToHistory(const FolderItemPtr& /*file*/) {}

void LumadocViewer::PaintContents(bool /*selected*/)
{
    BtnContents->update();
}

void LumadocViewer::PaintIndex(bool /*selected*/)
{
    BtnIndex->update();
}

void LumadocViewer::PaintSearch(bool /*selected*/)
{
    BtnSearch->update();
}

void LumadocViewer::PaintBack()
{
    BtnBack->update();
}

void LumadocViewer::PaintHistory()
{
    BtnHistory->update();
}
