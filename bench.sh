#!/bin/sh
# Builds the benchmarks in a Release tree (build/bench), runs them, and ends with one line
# per ratio: "ratio <name> <value>".
#   compare_vs_bandwidth  streaming reference time / Compare time, all cores (1.0 = the
#                         memory-bandwidth limit)
#   compare_mt_speedup    Compare time on one core / on all cores
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=build/bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_BENCH=ON \
      -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" --target bench_compare -- -j4
"$BUILD/bench/bench_compare" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD/bench_compare.json" --benchmark_out_format=json
python3 - "$BUILD/bench_compare.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
# The median of the repetitions: steadier than the mean against a stray slow run.
t = {r["run_name"].split("/")[0]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}
print("ratio compare_vs_bandwidth %.3f" % (t["BM_StreamingReference"] / t["BM_CompareAllCores"]))
print("ratio compare_mt_speedup %.3f" % (t["BM_CompareOneCore"] / t["BM_CompareAllCores"]))
PY
