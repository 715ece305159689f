#include "controls/contPageSelector.h"

#include "controls/SmallSystemFont.h"
#include "core/ProjectPictures.h"
#include "engine/clsPDFRasterizationManager.h"

#include <QFont>
#include <algorithm>

namespace {

// The engine's current page and page count; page 1 of 0 when there is no engine.
struct EnginePages {
    qint32 current = 1;
    qint32 count = 0;
};

EnginePages enginePages()
{
    EnginePages pages;
    if (const auto engine = modGlobals::thePDFManager()) {
        pages.current = engine->getCurrentPage();
        pages.count = engine->getNumPages();
    }
    return pages;
}

fw::BevelButton* makeButton(QWidget* parent, int left, const ProjectPictures::PicturePtr& icon)
{
    auto* button = new fw::BevelButton(parent);
    button->setGeometry(left, 0, 24, 24);
    button->setIcon(icon);
    return button;
}

} // namespace

contPageSelector::contPageSelector(QWidget* parent)
    : QWidget(parent), bbFirst(makeButton(this, 0, ProjectPictures::First())),
      bbBack(makeButton(this, 23, ProjectPictures::Back())), puPage(new fw::PopupMenu(this)),
      bbForward(makeButton(this, 117, ProjectPictures::Forward())),
      bbLast(makeButton(this, 140, ProjectPictures::Last()))
{
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    puPage->setGeometry(52, 3, 60, 20);
    puPage->setFont(smallSystemFont());
    // Each button overlaps its neighbour by one pixel; the outer ones lie on top.
    bbFirst->raise();
    bbLast->raise();
    setTabOrder(bbFirst, bbBack);
    setTabOrder(bbBack, bbLast);
    setTabOrder(bbLast, bbForward);
    setTabOrder(bbForward, puPage);

    connect(bbFirst, &QPushButton::clicked, this, &contPageSelector::bbFirst_Action);
    connect(bbBack, &QPushButton::clicked, this, &contPageSelector::bbBack_Action);
    connect(bbForward, &QPushButton::clicked, this, &contPageSelector::bbForward_Action);
    connect(bbLast, &QPushButton::clicked, this, &contPageSelector::bbLast_Action);
    connect(puPage, &QComboBox::currentIndexChanged, this, &contPageSelector::puPage_Change);
}

void contPageSelector::enableButtons()
{
    const EnginePages pages = enginePages();
    // A current page beyond the count (the documents were closed, a start page moved) has
    // nowhere forward to go, and back only when there are pages to go back to.
    const bool back = pages.current > 1 && pages.count >= 1;
    const bool forward = pages.current < pages.count;
    bbFirst->setEnabled(back);
    bbBack->setEnabled(back);
    bbForward->setEnabled(forward);
    bbLast->setEnabled(forward);
}

void contPageSelector::setEnabled(bool enabled)
{
    bbFirst->setEnabled(enabled);
    bbBack->setEnabled(enabled);
    bbLast->setEnabled(enabled);
    bbForward->setEnabled(enabled);
    puPage->setEnabled(enabled);
}

void contPageSelector::setNumPages(qint32 count)
{
    if (!mSelfUpdateInProgress) {
        // The rebuild selects rows of its own (Qt selects the first row added). Rows that
        // already read 1 to count stay: every page turn comes here, and rebuilding a long list
        // each time would cost the turn more than the rest of the window's update.
        mSelfUpdateInProgress = true;
        const qint32 rows = std::max<qint32>(count, 0);
        if (puPage->ListCount() != rows) {
            puPage->clear();
            for (qint32 n = 1; n <= rows; ++n)
                puPage->AddRow(QString::number(n));
        }
        puPage->setListIndex(-1);
        mSelfUpdateInProgress = false;
        bbFirst->setEnabled(false);
        bbBack->setEnabled(false);
        bbForward->setEnabled(false);
        bbLast->setEnabled(false);
    }
    enableButtons();
}

void contPageSelector::setPage(qint32 page)
{
    if (page > 0) {
        mSelfUpdateInProgress = true;
        puPage->setListIndex(page <= puPage->ListCount() ? page - 1 : -1);
        mSelfUpdateInProgress = false;
    }
    enableButtons();
}

qint32 contPageSelector::shownPage() const
{
    return puPage->ListIndex() >= 0 ? puPage->ListIndex() + 1 : enginePages().current;
}

void contPageSelector::requestPage(qint32 page)
{
    const qint32 count = enginePages().count;
    if (count < 1)
        return;
    emit valueChanged(std::clamp(page, 1, count));
}

void contPageSelector::bbFirst_Action()
{
    requestPage(1);
}

void contPageSelector::bbBack_Action()
{
    requestPage(shownPage() - 1);
}

void contPageSelector::bbForward_Action()
{
    requestPage(shownPage() + 1);
}

void contPageSelector::bbLast_Action()
{
    requestPage(enginePages().count);
}

void contPageSelector::puPage_Change(int index)
{
    if (mSelfUpdateInProgress || index < 0)
        return;
    requestPage(index + 1);
}

void contPageSelector::showEnginePages()
{
    const auto engine = modGlobals::thePDFManager();
    const qint32 count = engine->getNumPages();
    setNumPages(count);
    if (count < 1) {
        setEnabled(false);
    } else {
        setEnabled(true);
        setPage(engine->getCurrentPage());
    }
}
