// The viewer window's zoom, synchronisation with the other viewers, chain button and View
// menu commands.

#include "viewer/winPDFviewer.h"

#include "app/App.h"
#include "app/Menu.h"
#include "controls/PictureViewContainer.h"
#include "controls/myButton.h"
#include "controls/zoomCtrl.h"
#include "core/PixelInt.h"
#include "core/ProjectPictures.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/menus/MenuDispatch.h"

#include <QLabel>
#include <QLayout>
#include <QShortcut>
#include <algorithm>

// --- Zoom ----------------------------------------------------------------------------------

qint32 winPDFviewer::zoomCtrl1_modeSetEvent(qint32 mode)
{
    // Every picture of a page has PDF 1's size, whichever one is shown.
    const auto engine = modGlobals::thePDFManager();
    const auto picture = engine->getP1();
    if (!picture)
        return 0;
    const double f = engine->getRasterParams().rasterFactor;
    const double byWidth =
        static_cast<double>(PictureViewContainer1->getDisplayWidth()) / picture->width();
    const double byHeight =
        static_cast<double>(PictureViewContainer1->getDisplayHeight()) / picture->height();
    double s = 0;
    switch (mode) {
    case zoomCtrl::kFitWidth:
        s = byWidth;
        break;
    case zoomCtrl::kFitHeight:
        s = byHeight;
        break;
    case zoomCtrl::kFitPage:
        s = std::min(byWidth, byHeight);
        break;
    default:
        break;
    }
    return pixelInt(s * 100 * f);
}

void winPDFviewer::zoomCtrl1_valChangedEvent(qint32 percent)
{
    setScales(percent);
    titleSelf();
}

void winPDFviewer::zoomCtrl1_Open2()
{
    zoomCtrl1->setEnabled(true);
    zoomCtrl1->setValue(pixelInt(getRenderParams().scale * 100), true);
}

void winPDFviewer::setScales(qint32 percent)
{
    PictureViewContainer1->setScaleFactor(percent / 100.0, true);
    synchOthersIfOn();
}

void winPDFviewer::userDraggedMarqueeEvent(double scale)
{
    zoomCtrl1->setValue(pixelInt(scale * 100), false);
    synchOthersIfOn();
}

void winPDFviewer::PictureViewContainer1_containerScrollEvent(int h, int v)
{
    PictureViewContainer1->doScroll(h, v);
    synchOthersIfOn();
}

// --- Synchronisation -----------------------------------------------------------------------

void winPDFviewer::synchOthersIfOn()
{
    auto* app = App::registeredApp();
    if (app != nullptr && app->areWindwsSynched())
        app->synchToMe(this);
}

modGlobals::pdfViewParams winPDFviewer::getRenderParams() const
{
    return PictureViewContainer1->getParams();
}

void winPDFviewer::setRenderParams(const modGlobals::pdfViewParams& params)
{
    PictureViewContainer1->setParams(params);
    zoomCtrl1->setValue(pixelInt(params.scale * 100), true);
}

void winPDFviewer::syncToWindow(winPDFviewer* other)
{
    if (other == nullptr || other == this)
        return;
    resizeFromCode(other->size());
    // The controls take the new size now, so the view state below is clamped to it.
    if (layout() != nullptr)
        layout()->activate();
    setRenderParams(other->getRenderParams());
    setLockPic();
    titleSelf();
}

// --- Chain button --------------------------------------------------------------------------

void winPDFviewer::setLockPic()
{
    auto* app = App::registeredApp();
    myButton1->value = app != nullptr && app->areWindwsSynched();
    myButton1->setPic(myButton1->value ? ProjectPictures::ChainLinked()
                                       : ProjectPictures::ChainUnLinked(),
                      ProjectPictures::ChainMask());
    stLockState->setText(myButton1->value ? QStringLiteral("Windows synched")
                                          : QStringLiteral("Windows NOT synched"));
    myButton1->update();
}

void winPDFviewer::myButton1_action()
{
    if (auto* app = App::registeredApp())
        app->setSynch(!myButton1->value, this);
    setLockPic();
    myButton1->update();
}

// --- View menu -----------------------------------------------------------------------------

namespace {

// A View menu command every viewer binds: the item's name and what it does to the viewer.
struct ViewCommand {
    const char* name;
    void (*action)(winPDFviewer&);
};

template <qint32 percent>
void zoomTo(winPDFviewer& viewer)
{
    viewer.zoomCtrl1->setValue(percent, false);
}

// clang-format off
const ViewCommand kViewCommands[] = {
    {"ViewPDF1",      [](winPDFviewer& v) { v.setPDF1(); }},
    {"ViewPDF2",      [](winPDFviewer& v) { v.setPDF2(); }},
    {"ViewDiff",      [](winPDFviewer& v) { v.setPDFDiff(); }},
    {"ViewFitInView", [](winPDFviewer& v) { v.zoomCtrl1->setMode(zoomCtrl::kFitPage); }},
    {"View100",       zoomTo<100>},
    {"View200",       zoomTo<200>},
    {"View300",       zoomTo<300>},
    {"View400",       zoomTo<400>},
    {"View500",       zoomTo<500>},
    {"View600",       zoomTo<600>},
    // The application bar's zoom steps act as the zoom control's buttons.
    {"ViewZoomIn",    [](winPDFviewer& v) { v.zoomCtrl1->bbPlus->click(); }},
    {"ViewZoomOut",   [](winPDFviewer& v) { v.zoomCtrl1->bbMinus->click(); }},
};
// clang-format on

} // namespace

const QStringList& winPDFviewer::menuCommands()
{
    static const QStringList names = [] {
        QStringList list;
        for (const ViewCommand& command : kViewCommands)
            list.append(QString::fromLatin1(command.name));
        return list;
    }();
    return names;
}

void winPDFviewer::bindMenuHandlers()
{
    auto& handlers = menuHandlers();
    for (const ViewCommand& command : kViewCommands) {
        handlers.bind(QString::fromLatin1(command.name), [this, action = command.action] {
            action(*this);
            return true;
        });
    }
}

void winPDFviewer::answerApplicationZoomKeys()
{
    // Every window here shows the window bar, which has no zoom steps; the application bar's
    // two shortcuts still reach the front viewer, through the one path every menu choice
    // takes (enabling pass, then the handlers).
    const auto bar = Menu::instance();
    for (const char* name : {"ViewZoomIn", "ViewZoomOut"}) {
        const auto item = bar->find(QString::fromLatin1(name));
        if (!item || item->keySequence().isEmpty())
            continue;
        auto* shortcut = new QShortcut(item->keySequence(), this);
        connect(shortcut, &QShortcut::activated, this, [item] { fw::MenuDispatch::choose(*item); });
    }
}
