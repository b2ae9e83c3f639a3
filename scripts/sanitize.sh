#!/usr/bin/env bash
# Builds and tests under a sanitizer, in a build folder of its own:
#   scripts/sanitize.sh address   every test under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/,
#                                 clang, shared with the fuzz targets); it builds what CTest runs (target
#                                 tests), not the programs or benchmarks
#   scripts/sanitize.sh thread    the tests labelled "threads" under ThreadSanitizer (build-tsan/)
# Each stops at the first finding and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-}
case "$kind" in
address)
    folder=build-asan
    configure=(scripts/configure-asan.sh)
    target=tests
    tests=()
    export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
thread)
    folder=build-tsan
    configure=(cmake -S . -B build-tsan -G Ninja -DWERROR=ON -DSANITIZE_THREAD=ON)
    target=threaded_tests
    tests=(-L threads)
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"
    ;;
*)
    echo "usage: $0 address|thread" >&2
    exit 2
    ;;
esac

scripts/setup.sh
"${configure[@]}" >/dev/null
cmake --build "$folder" --target "$target"
cd "$folder"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "${tests[@]}"
