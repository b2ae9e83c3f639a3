#!/usr/bin/env bash
# Configures build-asan/: clang with AddressSanitizer + UndefinedBehaviorSanitizer and the fuzz targets
# linked with libFuzzer. The sanitizer test run and the fuzz runs share it, so CI compiles it once.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DWERROR=ON -DSANITIZE_ADDRESS=ON -DFUZZ=ON >/dev/null
