#include "controller/winController.h"

#include "app/Menu_2_0.h"
#include "controls/contPageSelector.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/app/Application.h"
#include "framework/seams/Seams.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<winController> g_controller;
}

winController* winController::instance()
{
    if (!g_controller)
        g_controller = new winController();
    return g_controller;
}

winController* winController::existing()
{
    return g_controller;
}

winController::winController() : fw::Window(QStringLiteral("winController"))
{
    setTitle(QStringLiteral("Quorvex Control"));
    setWindowMenuBar(Menu_2_0::instance());
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    contPageSelector1 = new contPageSelector(content);
    layout->addWidget(contPageSelector1);
    layout->addStretch();
    setCentralWidget(content);
    connect(contPageSelector1, &contPageSelector::valueChanged, this,
            &winController::contPageSelector1_valueChanged);
    resize(560, 420);
}

void winController::Event_Open()
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->subscribe(this);
}

void winController::Event_Close()
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->unsubscribe(this);
    if (auto* app = fw::Application::registered())
        app->Quit();
}

void winController::loadPDF1(const std::shared_ptr<fw::FolderItem>& f)
{
    loadPDF(&clsPDFRasterizationManager::setPDF1, f);
}

void winController::loadPDF2(const std::shared_ptr<fw::FolderItem>& f)
{
    loadPDF(&clsPDFRasterizationManager::setPDF2, f);
}

void winController::loadPDF(
    void (clsPDFRasterizationManager::*setPDF)(const std::shared_ptr<fw::FolderItem>&),
    const std::shared_ptr<fw::FolderItem>& f)
{
    const auto engine = modGlobals::thePDFManager();
    if (!engine)
        return;
    if (f) {
        ((*engine).*setPDF)(f);
        refreshPageCount();
    }
    engine->cancelAutoCheck(true);
}

void winController::refreshPageCount()
{
    const auto engine = modGlobals::thePDFManager();
    if (!engine)
        return;
    const qint32 count = engine->getNumPages();
    contPageSelector1->setNumPages(count);
    if (count < 1) {
        contPageSelector1->setEnabled(false);
    } else {
        contPageSelector1->setEnabled(true);
        contPageSelector1->setPage(engine->getCurrentPage());
    }
}

void winController::contPageSelector1_valueChanged(qint32 page)
{
    if (const auto engine = modGlobals::thePDFManager())
        engine->setPage(page);
}

void winController::newPixReady()
{
    fw::seams().setCursor(fw::CursorKind::Standard);
    refreshPageCount();
}

void winController::autoCheckCancelled(bool /*flag*/) {}
void winController::autoCheckComplete(const std::vector<qint32>& /*results*/) {}
void winController::autoCheckProgress(qint32 /*numPages*/, qint32 /*page*/, qint32 /*count*/) {}
void winController::paramsChanged() {}
void winController::uomChanged(qint32 /*uom*/) {}
