#!/usr/bin/env bash
# The command line as a new player meets it: a headless run of the first scene exits 0 and starts its log
# with a dated line; --help names the scenes, the folders and the input format; bad options, a missing
# content folder, a data folder that is a file and a window without a display each exit 2 with a message.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# expect_exit2 WHAT GREP ARGS...: the run exits 2 and says GREP.
expect_exit2() {
  local what=$1 want=$2 out rc; shift 2
  out=$(brimvault "$@" 2>&1); rc=$?
  [ $rc -eq 2 ] || fail "$what exited $rc: $out"
  echo "$out" | grep -qi -- "$want" || fail "$what message: $out"
  echo "$out" | grep -q "terminate called" && fail "$what aborted: $out"
  echo "$what: $(echo "$out" | tail -1)"
}

brimvault --headless --frames 30 --data-dir "$data/run" --seed 7 --content "$content" 2>/dev/null \
  || fail "headless run exited $?"
head -1 "$data/run/brimvault.log" | grep -Eq '^\[info\] 0\.[0-9]{3} .*[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}' \
  || fail "the log does not start with a dated line: $(head -1 "$data/run/brimvault.log")"
tail -1 "$data/run/brimvault.log" | grep -Eq '^\[[a-z]+\] [0-9]+\.[0-9]{3} ' || fail "log lines carry no time"
log_clean "$data/run/brimvault.log" || fail "errors in the log"

help=$(brimvault --help 2>&1) || fail "--help exited $?"
for want in "hero-test" "04 HOME" "Tutorial" "gun-range" "$content" "share/brimvault" "frame 10-60" "quit"; do
  echo "$help" | grep -qF -- "$want" || fail "--help does not name '$want': $help"
done

expect_exit2 "bad option" "no-such-option" --no-such-option
expect_exit2 "no frames" "at least 1" --headless --frames 0 --content "$content"
out=$(brimvault --headless --frames 0 --content "$content" 2>&1)
[ ${#out} -lt 200 ] || fail "--frames 0 says too much: $out"
expect_exit2 "missing content" "does not exist" --headless --frames 1 --content "$data/missing"
expect_exit2 "unknown scene" "no such scene" --headless --frames 1 --content "$content" --scene "no such scene"
touch "$data/file"
expect_exit2 "data folder is a file" "$data/file" --headless --frames 1 --content "$content" --data-dir "$data/file"
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
 expect_exit2 "no display" "--headless" --frames 1 --content "$content" --data-dir "$data/nodisplay") || exit 1
echo "cli: all passed"
