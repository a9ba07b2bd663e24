#!/usr/bin/env bash
# Headless, on the exit test scene: the hero takes the 100 coins and walks onto the hazard, which kills it;
# the defeat popup offers the last chance, clicked by mouse; the one shot along the arrow hits the dummy and
# the hero stands up with 3 lives. It walks onto the hazard again: now the final defeat shows, and its home
# button (clicked the same way) adds to the player's coins exactly the figure the popup showed.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
. "$here/lib/ui.sh"
. "$here/lib/prefs.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- log"; tail -30 "$tmp/$run/brimvault.log"; exit 1; }

canvas="Level canvas"
ui_layout exit-range "$tmp/places.json" || fail "no layout of the exit range"
chance=$(ui_click "$tmp/places.json" f220 "$canvas/Defeat popup(Clone)/Panel/Last chance") || fail "no last-chance button"
home=$(ui_click "$tmp/places.json" f470 "$canvas/Final defeat popup(Clone)/Panel/Go home") || fail "no home button"
# Right over the coins, down onto the hazard; the last chance and its shot; up and down onto it again.
play=$(printf 'frame 10-50 axis Horizontal 1\nframe 70-130 axis Vertical -1\n%s\nframe 240 press A\nframe 280-300 axis Vertical 1\nframe 320-350 axis Vertical -1' "$chance")

# run NAME STEPS QUIT: the exit range alone, headless, with its own data folder and the UI layout at the end.
run() {
  run=$1
  printf '%s\n%s\nframe %s quit\n' "$play" "$2" "$3" > "$tmp/$1.input"
  prefs_seed "$tmp/$1" FIRST_PLAY 1 || fail "could not store the preferences"  # the grant is had already
  brimvault --headless --seed 2 --data-dir "$tmp/$1" --content "$content" --scene exit-range --input "$tmp/$1.input" \
    --ui-layout "$tmp/$1.json" > "$tmp/$1.out" 2>&1 || fail "$1 exited $?"
}

run shown "" 460
log="$tmp/shown/brimvault.log"
grep -q "Pick-up: run money +100" "$log" || fail "the coins were not taken"
[ "$(grep -c "Hazard hurt the hero by 10: 0 lives left" "$log")" = 2 ] || fail "the hero did not die twice (a dead hero takes no hits: the second death is the revival)"
grep -q "Target hit by Base" "$log" || fail "the last chance's shot missed the dummy"
ui_shown "$tmp/shown.json" "$canvas/Final defeat popup(Clone)" || fail "no final defeat after the second death"
figure=$(ui_text "$tmp/shown.json" "$canvas/Final defeat popup(Clone)/Panel/Money")
[ -n "$figure" ] && [ "$figure" -gt 0 ] 2>/dev/null || fail "the popup shows '$figure'"

run home "$home" 540
grep -q "Scene '04 HOME' loaded" "$tmp/home/brimvault.log" || fail "the home button did not lead home"
[ "$(pref "$tmp/home" MAIN_CURRENCY)" = "$figure" ] || fail "MAIN_CURRENCY is $(pref "$tmp/home" MAIN_CURRENCY), the popup showed $figure"
log_clean "$tmp"/*/brimvault.log || fail "errors in the logs"
echo "last_chance: death, the last chance's hit and revival, death, the final popup: +$figure coins at home"
