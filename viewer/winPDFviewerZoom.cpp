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

using engine::pixelInt;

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
    case zoomCtrl::kFitWidth: s = byWidth; break;
    case zoomCtrl::kFitHeight: s = byHeight; break;
    case zoomCtrl::kFitPage: s = std::min(byWidth, byHeight); break;
    default: break;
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

const QStringList& winPDFviewer::menuCommands()
{
    // clang-format off
    static const QStringList names{
        QStringLiteral("ViewPDF1"),    QStringLiteral("ViewPDF2"),   QStringLiteral("ViewDiff"),
        QStringLiteral("ViewFitInView"), QStringLiteral("View100"),  QStringLiteral("View200"),
        QStringLiteral("View300"),     QStringLiteral("View400"),    QStringLiteral("View500"),
        QStringLiteral("View600"),     QStringLiteral("ViewZoomIn"), QStringLiteral("ViewZoomOut"),
    };
    // clang-format on
    return names;
}

void winPDFviewer::bindMenuHandlers()
{
    auto& handlers = menuHandlers();
    handlers.bind(QStringLiteral("ViewPDF1"), [this] { setPDF1(); return true; });
    handlers.bind(QStringLiteral("ViewPDF2"), [this] { setPDF2(); return true; });
    handlers.bind(QStringLiteral("ViewDiff"), [this] { setPDFDiff(); return true; });
    handlers.bind(QStringLiteral("ViewFitInView"), [this] {
        zoomCtrl1->setMode(zoomCtrl::kFitPage);
        return true;
    });
    for (int percent = 100; percent <= 600; percent += 100) {
        handlers.bind(QStringLiteral("View") + QString::number(percent), [this, percent] {
            zoomCtrl1->setValue(percent, false);
            return true;
        });
    }
    // The application bar's zoom steps act as the zoom control's buttons.
    handlers.bind(QStringLiteral("ViewZoomIn"), [this] {
        zoomCtrl1->bbPlus->click();
        return true;
    });
    handlers.bind(QStringLiteral("ViewZoomOut"), [this] {
        zoomCtrl1->bbMinus->click();
        return true;
    });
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
