#!/usr/bin/env bash
# Zelvo: installs the build into a prefix below the build folder and starts
# the installed program offscreen from an empty working directory: it must
# find its parameter file and help in <prefix>/share/zelvo and keep its
# status file in the user's configuration folder, not in the working
# directory. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$build/install-test
prefix=$root/prefix
rm -rf "$root"
mkdir -p "$root/work" "$root/home"
trap 'rm -rf "$root"' EXIT

fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/zelvo bin/zelvo-project bin/site-index share/zelvo/ZelvoPar.drc \
    share/zelvo/WelcomeDK.jpg share/zelvo/RavEzInfUK.rtf share/zelvo/help/UK/00.html \
    share/zelvo/help/DK/28.html share/applications/zelvo.desktop \
    share/icons/hicolor/scalable/apps/zelvo.svg; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
grep -qx 'Exec=zelvo' "$prefix/share/applications/zelvo.desktop" || fail "desktop entry: Exec"
grep -qx 'Icon=zelvo' "$prefix/share/applications/zelvo.desktop" || fail "desktop entry: Icon"

# The window, started as the desktop menu starts it: in the home folder.
cd "$root/work"
export HOME=$root/home XDG_CONFIG_HOME=$root/home/.config
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='zelvo.files.info=true'
"$prefix/bin/zelvo" 2>"$root/log" &
pid=$!
for _ in $(seq 1 100); do
    grep -q '^zelvo.files: help' "$root/log" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill $pid 2>/dev/null || fail "the program ended by itself: $(cat "$root/log")"
wait $pid 2>/dev/null || true
expect() { grep -qxF "zelvo.files: $1" "$root/log" || fail "expected \"$1\" in: $(cat "$root/log")"; }
expect "parameter file $prefix/share/zelvo/ZelvoPar.drc read"
expect "status file $XDG_CONFIG_HOME/Zelvo/\$ZelStat.tmp"
expect "help $prefix/share/zelvo/help/DK"
[ -z "$(ls -A "$root/work")" ] || fail "files written in the working directory: $(ls -A "$root/work")"

# The tools find the installed parameter file too.
"$prefix/bin/site-index" 0 20 40 >/dev/null || fail "site-index found no parameter file"
"$prefix/bin/zelvo-project" --text CurSpecies=0 >"$root/table" || fail "zelvo-project failed"
grep -q 'N.A.\|[0-9]' "$root/table" || fail "zelvo-project printed no table"
echo "install_test: ok"
