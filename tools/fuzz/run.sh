#!/usr/bin/env bash
# Fuzzes the game's loaders for a chosen time each:
#   tools/fuzz/run.sh [SECONDS] [TARGET...]      (default 60 s, every target)
# FUZZ_JOBS=N runs N targets at once (default 1); each fuzzer runs at low priority.
# Builds build-fuzz with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# writes each target's seeds (the sample data's files and a battle the game saves), then
# runs each target over its seeds and its regression inputs. Findings land in
# build-fuzz/findings/<target>/; once mended, a finding goes into
# tools/fuzz/regressions/<target>/, which the tests replay on every run.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
seconds=${1:-60}
shift || true

"$top/tools/setup.sh"  # the normal build makes the data folder the fuzzers read
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORVANTH_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"

rm -rf build-fuzz/seeds
build-fuzz/tools/fuzz/fuzz_seeds build-fuzz/seeds "$@" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in build-fuzz/seeds/*/; do targets+=("$(basename "$dir")"); done
fi

fuzz_one() {
    local target=$1
    # Absolute paths: a fuzzer works in a folder of its own.
    local corpus=$top/build-fuzz/corpus/$target
    local findings=$top/build-fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    local inputs=("$corpus" "$top/build-fuzz/seeds/$target")
    [ -d "tools/fuzz/regressions/$target" ] && inputs+=("$top/tools/fuzz/regressions/$target")
    local status=0
    nice -n 10 "build-fuzz/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}" \
        2>"build-fuzz/findings/$target.log" || status=1
    {
        echo "== $target: $seconds s$( ((status)) && echo ', FINDING')"
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "build-fuzz/findings/$target.log" || true
    } >"build-fuzz/findings/$target.summary"
    cat "build-fuzz/findings/$target.summary"
    return $status
}

parallel=${FUZZ_JOBS:-1}
pids=()
names=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    fuzz_one "$target" &
    pids+=($!)
    names+=("$target")
done

failed=()
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed+=("${names[$i]}")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "findings in: ${failed[*]} (see build-fuzz/findings/)"
    exit 1
fi
echo "no findings"
