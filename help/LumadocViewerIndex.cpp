// LumadocViewer: the index list and its type-ahead. The index is read and listed once, when
// the window starts; its topics stay in the book's order. An index row: the shown text is the
// topic's name; cell 1 its locator ("helpindex/topic[1]"), cell 2 "topic", cell 3 its source.

#include "help/LumadocViewer.h"

#include "framework/base/UnhandledException.h"
#include "framework/controls/ListBox.h"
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

void LumadocViewer::IndexField_TextChange()
{
    const QString text = IndexField->text();
    const int last = IndexList->ListCount() - 1;
    if (last < 0)
        return;
    // The first topic from the top that begins with the text comes to the top of the list;
    // nothing is selected or opened.
    int row = 0;
    while (!beginsWith(*IndexList, row, text) && row < last) {
        ++row;
        fw::yieldToOtherThreads();
    }
    if (beginsWith(*IndexList, row, text))
        IndexList->setScrollPosition(row);
}

void LumadocViewer::IndexList_Change()
{
    try {
        GetSelectedTopic(IndexList->ListIndex(), 1);
    } catch (...) {
    }
}
