#!/usr/bin/env bash
# Windowed runs of the test scene under an X display: a screenshot shows the hero at the middle of the
# picture (the camera follows it) with its on-screen stick and shot button, and the keyboard, the pad and
# dragging the on-screen stick with the mouse each move the hero to the right. Skipped (77) when no X
# display can be had.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
tmp="$SCRATCH"

# run NAME SCRIPT [options]: a windowed run of the test scene with a scripted input.
run() {
  local name=$1 script=$2; shift 2
  printf '%s\n' "$script" > "$tmp/$name.input"
  SDL_AUDIODRIVER=dummy brimvault --scene hero-test --data-dir "$tmp/$name" --content "$content" --seed 7 \
    --input "$tmp/$name.input" "$@" > "$tmp/$name.out" 2>&1 || fail "$name exited $? ($(grep -E "SUMMARY|leak of|#[0-9]+ " "$tmp/$name.out" | head -12; tail -3 "$tmp/$name.out"))"
}
x_of() {
  grep -o "Position of Hero in hero-test at $2 [0-9]*: .*" "$tmp/$1/brimvault.log" | tail -1 | awk '{print $(NF-2)}'
}
# moved NAME: the hero ends clearly to the right of where it started.
moved() {
  local start end
  start=$(x_of "$1" start); end=$(x_of "$1" quit)
  [ -n "$start" ] && [ -n "$end" ] || fail "$1: no position trace ($(tail -5 "$tmp/$1/brimvault.log"))"
  awk -v s="$start" -v e="$end" 'BEGIN { exit !(e - s > 4) }' || fail "$1: the hero went from x $start to x $end"
  echo "$1: x $start -> $end"
}

run still $'frame 40 quit' --screenshot "$tmp/still.png"
[ -s "$tmp/still.png" ] || fail "no screenshot was written ($(tail -3 "$tmp/still.out"))"
# The hero's orange body at the middle of the 1280 x 720 picture and nowhere near the corners; the stick's
# knob (white) at (180, 160) and the shot button (red) at (1110, 160).
python3 "$here/lib/pngcheck.py" "$tmp/still.png" \
  some:560,260,720,460,#ff7a1a,200 none:0,520,300,720,#ff7a1a none:980,520,1280,720,#ff7a1a \
  some:160,140,200,180,#e8e8e8,100 some:1060,110,1160,210,#d03030,200 \
  || fail "the screenshot does not show the hero and its controls"
echo "screenshot: the hero at the middle, stick and shot button in their corners"

run keys $'frame 30-90 key D\nframe 91 quit'
moved keys
run pad $'frame 30-90 axis Horizontal 1\nframe 91 quit'
moved pad
# The stick rests at (180, 160) on the 1280 x 720 screen: press it, drag it right past its travel, hold.
run drag $'frame 30 mouse 180 160\nframe 31 click left down\nframe 32 mouse 230 160\nframe 33 mouse 300 160\nframe 91 click left up\nframe 92 quit'
moved drag
log_clean "$tmp"/*.out "$tmp"/*/brimvault.log || fail "errors in the logs"
echo "hero_window: all passed"
