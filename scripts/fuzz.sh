#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build-asan/, shared with the address-sanitizer test
# run) and runs each for a set time:
#   scripts/fuzz.sh [seconds] [target...]     default: 600 seconds, every target in tests/fuzz/
# A target starts from its seeds (tests/fuzz/corpus/<target>/) and the inputs that once broke it
# (tests/fuzz/regressions/<target>/); what it learns stays in build-asan/corpus/<target>/. An input that
# breaks it is written to build-asan/findings/ and the script fails: fix the cause, then keep the input in
# tests/fuzz/regressions/<target>/, where every build replays it as a test.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

scripts/setup.sh
scripts/configure-asan.sh
cmake --build build-asan --target fuzzers
mkdir -p build-asan/findings

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1
for target in "${targets[@]}"; do
    options=()
    # Qt's caches grow under the settings target, so the leak check would rescan the heap after almost
    # every input; the sanitizer test run checks the settings store for leaks instead.
    [ "$target" = fuzz_ControlParams ] && options+=(-detect_leaks=0)
    seeds=(tests/fuzz/corpus/"$target")
    [ -d tests/fuzz/regressions/"$target" ] && seeds+=(tests/fuzz/regressions/"$target")
    mkdir -p build-asan/corpus/"$target"
    log=build-asan/"$target".log
    echo "== $target: $seconds s (log: $log)"
    if ! build-asan/bin/"$target" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" \
        -artifact_prefix=build-asan/findings/"$target"- build-asan/corpus/"$target" "${seeds[@]}" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$target: a finding, written to build-asan/findings/" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
