#!/usr/bin/env bash
# ./build.sh run   installs what is missing, builds and starts Zelvo
# ./build.sh test  installs what is missing, builds and runs every test
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-run}
case "$what" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

if [ "$what" = test ]; then
    cd build
    exec ctest --output-on-failure -j"$(nproc)"
fi

# The program looks up its data files in its working directory.
mkdir -p build/run
cp -f data/* build/run/ 2>/dev/null || true
cd build/run
exec ../tools/zelvo-project
