#pragma once
// The controller window: the program's main window. Closing it quits the program. It follows
// the comparison engine as a listener and hands it the documents the user chooses.

#include "engine/ifPDFRasterListener.h"
#include "framework/app/Window.h"

#include <memory>

class clsPDFRasterizationManager;
class contPageSelector;
namespace fw {
class FolderItem;
}

class winController : public fw::Window, public ifPDFRasterListener {
    Q_OBJECT
public:
    // The single controller window, made on first use.
    static winController* instance();
    // The window if it exists, without making it.
    static winController* existing();

    // Hands a chosen file to the engine as PDF 1 (PDF 2) and shows the new page count; a null
    // file changes no document. Either way a running automatic check is cancelled, as its
    // results no longer apply.
    void loadPDF1(const std::shared_ptr<fw::FolderItem>& f);
    void loadPDF2(const std::shared_ptr<fw::FolderItem>& f);

    // The comparison page selector.
    contPageSelector* contPageSelector1;

    // ifPDFRasterListener. newPixReady ends the engine's wait cursor and shows the page count
    // and the current page; the others need nothing here.
    void autoCheckCancelled(bool flag) override;
    void autoCheckComplete(const std::vector<qint32>& results) override;
    void autoCheckProgress(qint32 numPages, qint32 page, qint32 count) override;
    void newPixReady() override;
    void paramsChanged() override;
    void uomChanged(qint32 uom) override;

protected:
    void Event_Open() override;
    void Event_Close() override;

private:
    winController();
    void contPageSelector1_valueChanged(qint32 page);
    // loadPDF1 and loadPDF2 with the engine's setter for the document.
    void loadPDF(void (clsPDFRasterizationManager::*setPDF)(const std::shared_ptr<fw::FolderItem>&),
                 const std::shared_ptr<fw::FolderItem>& f);
    // Offers the engine's comparison pages in the page selector and selects its current page.
    void refreshPageCount();
};
