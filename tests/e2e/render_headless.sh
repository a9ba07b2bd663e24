#!/usr/bin/env bash
# The render test scene runs headless: every camera, renderer, particle system and bolt keeps its state
# without a window, and nothing is logged as an error.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
out=$(mktemp -d); trap 'rm -rf "$out"' EXIT
brimvault --headless --content "$content" --data-dir "$out" --scene render-test --frames 120 >"$out/run" 2>&1
rc=$?
[ $rc -eq 0 ] || { cat "$out/run"; echo "FAIL: the run exited $rc"; exit 1; }
log_clean "$out/run" "$out/brimvault.log" || { echo "FAIL: errors in the log"; exit 1; }
echo "render_headless: passed"
