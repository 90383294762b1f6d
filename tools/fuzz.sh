#!/usr/bin/env bash
# tools/fuzz.sh NAME SECONDS [libFuzzer options...]
# Builds one fuzz target of tests/fuzz with clang-14, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer into build-fuzz/, and runs it for SECONDS on
# a working corpus (build-fuzz/corpus/NAME) seeded from tests/data/fuzz/NAME.
# A crash, hang or leak stops the run and leaves its input in build-fuzz/.
# NAME: settings_file, species_params, rich_text or status_file.
# Not part of CI: the seeds and the cases found replay in the ordinary tests.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
    echo "usage: $0 settings_file|species_params|rich_text|status_file SECONDS [options]" >&2
    exit 2
fi
name=$1
seconds=$2
shift 2

# clang-14 and libFuzzer from Debian, installed when missing.
missing=()
for p in clang-14 libfuzzer-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    [ "$(id -u)" -ne 0 ] && as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

qt() { pkg-config --cflags --libs "$@"; }
case "$name" in
settings_file) sources=(files/settings_file.cpp engine/*.cpp); libs=() ;;
species_params) sources=(engine/*.cpp); libs=() ;;
rich_text) sources=(controls/rich_text.cpp); libs=($(qt Qt6Gui)) ;;
status_file) sources=(ui/status_format.cpp); libs=($(qt Qt6Core)) ;;
*) echo "unknown fuzz target: $name" >&2; exit 2 ;;
esac

out=build-fuzz
mkdir -p "$out/corpus/$name"
flags=(-std=c++20 -g -O1 -fPIC -I. -fsanitize=fuzzer,address,undefined
       -fno-sanitize=vptr -fno-sanitize-recover=all)
clang++-14 "${flags[@]}" "tests/fuzz/${name}_fuzz.cpp" "${sources[@]}" "${libs[@]}" \
    -o "$out/${name}_fuzz"

# The species records are 176 bytes; a few dozen of them tell all.
max_len=8192
[ "$name" = rich_text ] && max_len=16384
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
exec "$out/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$out/${name}-" "$@" \
    "$out/corpus/$name" "tests/data/fuzz/$name"
