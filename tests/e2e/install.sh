#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the installed game finds its installed content by itself and runs
# its first scene headless; moved elsewhere with its prefix, it still does.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
build=$(cd "$(dirname "$bin")/.." && pwd)
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.out" 2>&1 || fail "install: $(tail -5 "$tmp/install.out")"
[ -x "$tmp/prefix/bin/brimvault" ] || fail "no bin/brimvault in the prefix"
[ -f "$tmp/prefix/share/brimvault/content/scenes/build.json" ] || fail "no content in the prefix"
mv "$tmp/prefix" "$tmp/moved"
bin="$tmp/moved/bin/brimvault"
(cd / && brimvault --headless --frames 30 --data-dir "$tmp/data") >"$tmp/run.out" 2>&1 || fail "the installed game exited $?: $(tail -5 "$tmp/run.out")"
log_clean "$tmp/run.out" || fail "errors in the log"
brimvault --help | grep -qF "$tmp/moved/share/brimvault/content" || fail "--help does not name the installed content"
echo "install: passed"
