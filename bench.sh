#!/bin/sh
# Builds the benchmarks in a Release tree (build/bench), runs them, and ends with one line
# per ratio: "ratio <name> <value>".
#   compare_vs_bandwidth  streaming reference time / Compare time, all cores (1.0 = the
#                         memory-bandwidth limit)
#   compare_mt_speedup    Compare time on one core / on all cores
#   page_turn_vs_render   the engine's page turn at 144 ppi (setPage to newPixReady) / the
#                         same two pages drawn by MuPDF alone into reused pixmaps, timed in
#                         turns within one loop, on text pages (the lightest to draw, so the
#                         hardest case)
#   page_turn_vs_render_maps  the same on text pages against the map pages of thbook.pdf
#   page_turn_shown_vs_render  page_turn_vs_render with the turn ending at the repaint of a
#                         viewer window showing the difference
#   burst_last_vs_single  after 60 page turns requested 30 ms apart on the map pages at
#                         300 ppi, the time from the last request to its picture / the time
#                         of one turn alone (measured in the same iterations)
#   turn_during_check_vs_idle  a page turn on the map pages at 144 ppi while the automatic
#                         check draws its page / the same kind of turn with no check
# and one line per absolute figure: "figure <name> <value>".
#   ui_stall_ms           longest gap of a 10 ms GUI timer while 300 ppi pages are turned
#                         with three viewer windows open (that have shown a page before)
#   view_repaint_ms       a full repaint of an 830 x 662 picture view showing a 300 ppi A4
#                         page at 600 % (median, offscreen)
#   view_scroll_ms        one 40-pixel scroll step of that view, repaint included (median)
#   strip_html_1mb_ms     the help search's page text of a 1 MB CRLF page with a stray "<"
#                         (median)
#   highlight_1mb_ms      a search hit opened on a 1 MB page with about 27,600 hits: the page
#                         put into the help window's HTML view with every hit marked (median)
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=build/bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_BENCH=ON \
      -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" --target bench_compare bench_pageturn bench_view bench_help -- -j4
"$BUILD/bench/bench_compare" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD/bench_compare.json" --benchmark_out_format=json
"$BUILD/bench/bench_pageturn" --benchmark_filter='BM_PageTurn|BM_BareRender|BM_TurnVsRender|BM_TurnShownVsRender|BM_LayerRender|BM_DifferencePicture' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD/bench_pageturn.json" --benchmark_out_format=json
# Page turns against abandoned and background work: longer repetitions, five as elsewhere
# (a turn during the check is only eight turns a repetition, so three scattered widely).
"$BUILD/bench/bench_pageturn" --benchmark_filter='BM_BurstVsSingle|BM_TurnDuringCheck' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD/bench_background.json" --benchmark_out_format=json
# One run of several page turns: the stall counter is the longest gap over all of them.
"$BUILD/bench/bench_pageturn" --benchmark_filter=BM_UiStall \
    --benchmark_out="$BUILD/bench_stall.json" --benchmark_out_format=json
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_view" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD/bench_view.json" --benchmark_out_format=json
"$BUILD/bench/bench_help" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD/bench_help.json" --benchmark_out_format=json
python3 - "$BUILD/bench_compare.json" "$BUILD/bench_pageturn.json" "$BUILD/bench_stall.json" \
    "$BUILD/bench_view.json" "$BUILD/bench_background.json" "$BUILD/bench_help.json" <<'PY'
import json, sys
runs = [r for f in sys.argv[1:3] + sys.argv[5:6] for r in json.load(open(f))["benchmarks"]]
stall = next(r["stall_ms"] for r in json.load(open(sys.argv[3]))["benchmarks"]
             if r["run_name"].startswith("BM_UiStall300ppi/3/"))
# The median of the repetitions: steadier than the mean against a stray slow run.
# Run names are "BM_Name/real_time" or, with an argument, "BM_Name/0/real_time"; a fixed
# iteration count adds "/iterations:N", which the names below leave out.
import re
def name(r):
    return re.sub(r"/iterations:\d+", "", r["run_name"].rsplit("/real_time", 1)[0])
t = {name(r): r["real_time"] for r in runs if r.get("aggregate_name") == "median"}
print("ratio compare_vs_bandwidth %.3f" % (t["BM_StreamingReference"] / t["BM_CompareAllCores"]))
print("ratio compare_mt_speedup %.3f" % (t["BM_CompareOneCore"] / t["BM_CompareAllCores"]))
ratios = {name(r): r["ratio"] for r in runs
          if r.get("aggregate_name") == "median" and "ratio" in r}
print("ratio page_turn_vs_render %.3f" % ratios["BM_TurnVsRender/0"])
print("ratio page_turn_vs_render_maps %.3f" % ratios["BM_TurnVsRender/1"])
print("ratio page_turn_shown_vs_render %.3f" % ratios["BM_TurnShownVsRender"])
print("ratio burst_last_vs_single %.3f" % ratios["BM_BurstVsSingle"])
print("ratio turn_during_check_vs_idle %.3f" % ratios["BM_TurnDuringCheck"])
print("figure ui_stall_ms %.0f" % stall)
view = {name(r): r["real_time"]
        for r in json.load(open(sys.argv[4]))["benchmarks"] if r.get("aggregate_name") == "median"}
print("figure view_repaint_ms %.2f" % view["BM_ViewRepaint"])
print("figure view_scroll_ms %.2f" % view["BM_ViewScroll"])
helpfig = {name(r): r["real_time"]
           for r in json.load(open(sys.argv[6]))["benchmarks"] if r.get("aggregate_name") == "median"}
print("figure strip_html_1mb_ms %.2f" % helpfig["BM_StripHTMLLargeCrlfPage"])
print("figure highlight_1mb_ms %.2f" % helpfig["BM_HighlightLargePage/1"])
PY
