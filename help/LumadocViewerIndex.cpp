// LumadocViewer: the index list, its type-ahead and Return in the index field. The index is
// read and listed once, when the window starts; its topics stay in the book's order. An index
// row: the shown text is the topic's name; cell 1 its locator ("helpindex/topic[1]"), cell 2
// "topic", cell 3 its source.

#include "help/LumadocViewer.h"

#include "framework/base/UnhandledException.h"
#include "framework/controls/ListBox.h"
#include "framework/seams/Seams.h"
#include "framework/threads/Yield.h"
#include "framework/xml/XmlException.h"
#include "help/LDBookLoader.h"
#include "help/LumadocGlobals.h"

#include <QLineEdit>

namespace {

// Whether the row's text begins with `text`, letter case aside.
bool beginsWith(const fw::ListBox& list, int row, const QString& text)
{
    return list.Cell(row, 0).left(text.size()).compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

void LumadocViewer::ListIndex()
{
    using LDBookLoader::BookFile;
    try {
        IndexList->DeleteAllRows();
        IndexList->setColumnCount(1);
        if (!LDBookLoader::load(BookFile::Index, HelpFolder, indexml, StartError))
            return;
        int topics = 0;
        for (QDomNode child = indexml->DocumentElement().firstChild(); !child.isNull();
             child = child.nextSibling()) {
            const QDomElement topic = child.toElement();
            if (!topic.isNull()
                && topic.nodeName().compare(QLatin1String("topic"), Qt::CaseInsensitive) == 0) {
                IndexList->AddRow(topic.attribute(QStringLiteral("name")));
                const int row = IndexList->LastIndex();
                IndexList->setCell(row, 1, QStringLiteral("helpindex/topic[%1]").arg(++topics));
                IndexList->setCell(row, 2, QStringLiteral("topic"));
                IndexList->setCell(row, 3, topic.attribute(QStringLiteral("source")));
            }
            fw::yieldToOtherThreads();
        }
    } catch (const fw::XmlException&) {
        LumadocGlobals::LDError(LDBookLoader::formatMessage(BookFile::Index));
        StartError = true;
    } catch (const fw::NilObjectException&) {
        LumadocGlobals::LDError(LDBookLoader::locationMessage(BookFile::Index));
        StartError = true;
    } catch (...) {
    }
}

int LumadocViewer::firstIndexTopicBeginningWith(const QString& text)
{
    const int last = IndexList->ListCount() - 1;
    if (last < 0)
        return -1;
    int row = 0;
    while (!beginsWith(*IndexList, row, text) && row < last) {
        ++row;
        fw::yieldToOtherThreads();
    }
    return beginsWith(*IndexList, row, text) ? row : -1;
}

void LumadocViewer::IndexField_TextChange()
{
    // The first topic from the top that begins with the text comes to the top of the list;
    // nothing is selected or opened, so typing on never jumps from page to page.
    const int row = firstIndexTopicBeginningWith(IndexField->text());
    if (row >= 0)
        IndexList->setScrollPosition(row);
}

void LumadocViewer::IndexField_Return()
{
    // The topic the typing brought to the top is the one the user means: it is selected, as a
    // click would select it, and its change opens it. An empty field names no topic; a text
    // no topic begins with is refused with the alert sound.
    const QString text = IndexField->text();
    if (text.isEmpty())
        return;
    const int row = firstIndexTopicBeginningWith(text);
    if (row < 0) {
        fw::seams().beep();
        return;
    }
    IndexList->setScrollPosition(row);
    if (IndexList->ListIndex() == row)
        IndexList_Change(); // already selected: no change would open it again
    else
        IndexList->setListIndex(row);
}

void LumadocViewer::IndexList_Change()
{
    try {
        GetSelectedTopic(IndexList->ListIndex(), 1);
    } catch (...) {
    }
}
