#!/usr/bin/env bash
# Headless, on the exit test scene: the hero walks over a pile of 100 coins to the
# exit of the cleared floor and uses it; the tube swallows it, the floor-complete popup opens, and "save
# and resume", clicked by mouse at its laid-out centre, keeps 85 of the 100 coins for good, stores the
# next floor and loads the level scene.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
. "$here/lib/ui.sh"
. "$here/lib/prefs.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
log="$tmp/data/brimvault.log"
fail() { echo "FAIL: $*"; echo "--- log"; tail -30 "$log"; exit 1; }

# The first-play grant is had already, so the coins in the store are the run's alone.
prefs_seed "$tmp/data" FIRST_PLAY 1 || fail "could not store the preferences"
ui_layout exit-range "$tmp/places.json" || fail "no layout of the exit range"
save=$(ui_click "$tmp/places.json" f300 "Level canvas/Win popup(Clone)/Panel/Save and continue") || fail "no save button"
printf 'frame 20-200 axis Horizontal 1\nframe 230 press A\n%s\nframe 420 quit\n' "$save" > "$tmp/input"
brimvault --headless --frames 450 --seed 1 --data-dir "$tmp/data" --content "$content" --scene exit-range \
  --input "$tmp/input" > "$tmp/out" 2>&1 || fail "exited $?"
grep -q "Floor is over;" "$log" && fail "the exit went home"
grep -q "Saved floor: 2" "$log" || fail "the next floor was not stored"
grep -q "Scene 'game' loaded" "$log" || fail "the level scene did not load"
[ "$(pref "$tmp/data" MAIN_CURRENCY)" = 85 ] || fail "MAIN_CURRENCY is '$(pref "$tmp/data" MAIN_CURRENCY)', not 85"
log_clean "$log" || fail "errors in the log"
echo "exit_save: 100 coins, the exit, save and resume: 85 kept, the next floor stored, the level loads"
