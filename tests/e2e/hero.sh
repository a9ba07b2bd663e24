#!/usr/bin/env bash
# Headless runs of the hero: from the first scene the game reaches the hero's room (a fresh install goes
# on from the menu, by its start button and the consent, to the tutorial), and one second of full input to the right moves the hero by its
# speed (5 units per second) within 5 %, whether it comes from the on-screen stick (fed directly, or
# dragged with the mouse), the pad or the keys.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# run NAME SCRIPT [options]: a headless run with a scripted input and its own data folder.
run() {
  local name=$1 script=$2; shift 2
  printf '%s\n' "$script" > "$tmp/$name.input"
  brimvault --headless --data-dir "$tmp/$name" --content "$content" --seed 7 --input "$tmp/$name.input" "$@" \
    > "$tmp/$name.out" 2>&1 || fail "$name exited $? ($(tail -3 "$tmp/$name.out"))"
}
# position NAME SCENE WHEN: "x y z" of the hero as traced in that scene at start or at quit.
position() {
  grep -o "Position of Hero in $2 at $3 [0-9]*: .*" "$tmp/$1/brimvault.log" | tail -1 | awk '{print $(NF-2), $(NF-1), $NF}'
}
# moved NAME SCENE: the hero went 5 units right (within 5 %) and stayed on the floor.
moved() {
  local start end
  start=$(position "$1" "$2" start); end=$(position "$1" "$2" quit)
  [ -n "$start" ] && [ -n "$end" ] || fail "$1: no position trace in $2 ($(tail -5 "$tmp/$1/brimvault.log"))"
  awk -v s="$start" -v e="$end" 'BEGIN { split(s, a, " "); split(e, b, " "); d = b[1] - a[1];
    exit !(d > 4.75 && d < 5.25 && b[3] - a[3] < 0.05 && a[3] - b[3] < 0.05 && b[2] > -0.1) }' \
    || fail "$1: the hero went from ($start) to ($end) in $2"
  echo "$1: ($start) -> ($end)"
}

# The shipped tutorial keeps its position trace off (it would fill every player's log): this run's own
# copy of the content switches it on.
cp -r "$content" "$tmp/content"
python3 - "$tmp/content/scenes/Tutorial.json" <<'PY' || fail "no position trace object in the tutorial"
import json, sys
scene = json.load(open(sys.argv[1]))
traces = [c for o in scene["objects"] for c in o.get("components", []) if c["type"] == "LogPosition"]
assert traces and not any(c["isDebug"] for c in traces)
for c in traces: c["isDebug"] = True
json.dump(scene, open(sys.argv[1], "w"))
PY

# Frames are 1/60 s: input held through frames 31..90 is one second; the run stops at frame 91. Return
# presses the menu's start button, then the consent's OK, on the way to the tutorial.
content="$tmp/content" run stick $'frame 6 key Return\nframe 9 key Return\nframe 31-90 virtual Horizontal 1\nframe 91 quit'
grep -q "Position of Hero in Tutorial at start" "$tmp/stick/brimvault.log" || fail "the first scene did not lead to the tutorial"
moved stick Tutorial

run pad $'frame 31-90 axis Horizontal 1\nframe 91 quit' --scene hero-test
moved pad hero-test

run keys $'frame 31-90 key D\nframe 91 quit' --scene hero-test
moved keys hero-test

# The stick's knob rests at (180, 160) on the 1280 x 720 screen: press it, drag it past its travel, hold.
run drag $'frame 30 mouse 180 160\nframe 31 click left down\nframe 32 mouse 230 160\nframe 33 mouse 300 160\nframe 91 click left up\nframe 92 quit' --scene hero-test
moved drag hero-test

log_clean "$tmp"/*.out "$tmp"/*/brimvault.log || fail "errors in the logs"
echo "hero: all passed"
