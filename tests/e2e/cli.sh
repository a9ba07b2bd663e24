#!/usr/bin/env bash
# The command line: a headless run of the first scene exits 0; bad options and a missing content folder
# exit 2 with a message.
set -u
bin=$1 content=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 30 --data-dir "$data" --seed 7 --content "$content" || fail "headless run exited $?"

out=$("$bin" --no-such-option 2>&1); rc=$?
[ $rc -eq 2 ] || fail "bad option exited $rc"
echo "$out" | grep -q "no-such-option" || fail "bad option message: $out"

out=$("$bin" --headless --frames 1 --content "$data/missing" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "missing content exited $rc"
echo "$out" | grep -q "does not exist" || fail "missing content message: $out"

out=$("$bin" --headless --frames 1 --content "$content" --scene "no such scene" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "unknown scene exited $rc"
echo "cli: all passed"
