#!/usr/bin/env bash
# The pause popup's home button asks first, clicked by mouse where the layout puts each button: "no" keeps
# the game paused under the pause popup; "yes" leaves for the home scene.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
. "$here/lib/ui.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

canvas="Level canvas"
ui_layout game "$tmp/places.json" || fail "no layout of the level scene"
ask=$(ui_click "$tmp/places.json" 1.0 "$canvas/Game screen(Clone)/Pause"
      ui_click "$tmp/places.json" 1.5 "$canvas/Pause popup(Clone)/Panel/Home"
      ui_click "$tmp/places.json" 2.0 "$canvas/Lost progress popup(Clone)/Panel/No") || fail "no place for a button"
leave=$(ui_click "$tmp/places.json" 2.5 "$canvas/Pause popup(Clone)/Panel/Home"
        ui_click "$tmp/places.json" 3.0 "$canvas/Lost progress popup(Clone)/Panel/Yes") || fail "no place for a button"

# run NAME SCRIPT: the level scene alone, headless, with that input and its own data folder.
run() {
  printf '%s\n' "$2" > "$tmp/$1.input"
  brimvault --headless --content "$content" --data-dir "$tmp/$1" --scene game --seed 3 --input "$tmp/$1.input" \
    --ui-layout "$tmp/$1.json" > "$tmp/$1.out" 2>&1 || fail "$1 exited $? ($(tail -3 "$tmp/$1.out"))"
}

run no "$ask"$'\ntime 2.4 quit'
ui_shown "$tmp/no.json" "$canvas/Pause popup(Clone)" || fail "the pause popup closed on 'no'"
! ui_shown "$tmp/no.json" "$canvas/Lost progress popup(Clone)" || fail "the question stayed open"
grep -q "Scene '04 HOME' loaded" "$tmp/no/brimvault.log" && fail "'no' left the level"

run yes "$ask"$'\n'"$leave"$'\ntime 4.5 quit'
grep -q "Scene '04 HOME' loaded" "$tmp/yes/brimvault.log" || fail "'yes' did not lead home ($(tail -5 "$tmp/yes/brimvault.log"))"

log_clean "$tmp"/*.out "$tmp"/*/brimvault.log || fail "errors in the logs"
echo "pause_ask: all passed"
