// The help search's page text on a large page: StripHTML over a 1 MB page written with CRLF
// line ends that holds a stray "<" near its start (a page that made the old tag pattern
// backtrack for minutes). The figure is the median time of one strip, in milliseconds.

#include "help/LDStripHTML.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

QString largeCrlfPage()
{
    QString page = QStringLiteral("<html>\r\n<head><title>Large</title></head>\r\n<body>\r\n"
                                  "<p>if a < b the box is kept\r\n");
    const QString line = QStringLiteral(
        "<p class=\"text\">Words of the page &amp; an <b>accent</b> caf&eacute; here</p>\r\n");
    while (page.size() < 1024 * 1024)
        page += line;
    page += QStringLiteral("</body>\r\n</html>\r\n");
    return page;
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

} // namespace

BENCHMARK_MAIN();
