#!/usr/bin/env bash
# ./build.sh run   installs what is missing, builds and starts Zelvo
# ./build.sh test  installs what is missing, builds and runs every test
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-run}
case "$what" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

if [ "$what" = test ]; then
    cmake --build build -j"$(nproc)"
    cd build
    exec ctest --output-on-failure -j"$(nproc)"
fi

# Running needs the program and the table printer only.
cmake --build build -j"$(nproc)" --target zelvo zelvo-project

# The program looks up its data files in its working directory.
mkdir -p build/run
cp -rf data/. build/run/
cd build/run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: printing the typical table with zelvo-project instead of starting Zelvo."
    # Beech, dominant height 20 m at age 40 (the site derived as the window
    # derives it), total volume, light thinning (35 m2/ha, modes 0.85 to
    # 0.95), ages 20 to 80, thinnings at intervals proportional to age (N = 10).
    exec ../tools/zelvo-project --text CurSpecies=0 VolumeDef=0 StandHeight=20@40 \
        TableStartAge=20 TableEndAge=80 MeasureIsBasalArea=1 \
        GTargetStart=35 GTargetEnd=35 ThinModeStart=0.85 ThinModeEnd=0.95 \
        ThinYears=20,22,24,27,30,33,37,41,45,50,56,62,69,77
fi
exec ../zelvo
