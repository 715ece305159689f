// The help search on large pages.
//   BM_StripHTMLLargeCrlfPage  StripHTML over a 1 MB page written with CRLF line ends that
//                              holds a stray "<" near its start (a page that made the old tag
//                              pattern backtrack for minutes): one strip.
//   BM_HighlightLargePage      opening a search hit on a 1 MB page of short paragraphs that
//                              holds the query twice in each (27,594 hits): the page put
//                              into the HTML view with every hit marked, as the help window
//                              asks for it. /0 the same page without marks, for reading the
//                              figure; /1 with them.
// The figures are the median times of one run, in milliseconds.

#include "framework/html/HTMLViewer.h"
#include "help/LDSearchMark.h"
#include "help/LDStripHTML.h"

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

// A page of 1 MB or a little more: `head`, then `line` as often as it takes, then `end`.
QString largePage(const QString& head, const QString& line, const QString& end)
{
    QString page = head;
    while (page.size() < 1024 * 1024)
        page += line;
    return page + end;
}

QString largeCrlfPage()
{
    return largePage(
        QStringLiteral("<html>\r\n<head><title>Large</title></head>\r\n<body>\r\n"
                       "<p>if a < b the box is kept\r\n"),
        QStringLiteral("<p class=\"text\">Words of the page &amp; an <b>accent</b> caf&eacute; "
                       "here</p>\r\n"),
        QStringLiteral("</body>\r\n</html>\r\n"));
}

void BM_StripHTMLLargeCrlfPage(benchmark::State& state)
{
    const QString page = largeCrlfPage();
    for (auto _ : state) {
        QString text = LDStripHTML::StripHTML(page);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.size());
}
BENCHMARK(BM_StripHTMLLargeCrlfPage)->Unit(benchmark::kMillisecond)->UseRealTime();

QString largePageWithHits()
{
    return largePage(
        QStringLiteral("<html><head><title>Zebra</title></head><body>\n"),
        QStringLiteral(
            "<p class=\"text\">The zebra crossing of the page, a <b>Zebra</b> box here</p>\n"),
        QStringLiteral("</body></html>\n"));
}

void BM_HighlightLargePage(benchmark::State& state)
{
    const QString page = largePageWithHits();
    fw::HTMLViewer view;
    view.resize(800, 600);
    view.show();
    for (auto _ : state) {
        // The query marked as the help window's search asks for it.
        if (state.range(0) != 0)
            LDSearchMark::markOnNextPage(view, QStringLiteral("zebra"));
        view.LoadPage(page, nullptr);
        state.PauseTiming();
        // The load's completion, delivered from the event loop.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.size());
}
BENCHMARK(BM_HighlightLargePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
