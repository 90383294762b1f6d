#!/usr/bin/env bash
# tools/check-sanitizers.sh [JOBS]
# Builds the whole program and test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own (build-asan/) and
# runs every test there. Exit status: that of ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
bash tools/install-deps.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$jobs"
# Qt's and fontconfig's caches live as long as the process; leaks are
# counted only where the program's own code allocated.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure -j"$jobs"
