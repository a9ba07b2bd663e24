# Sourced by e2e scripts that click the UI by mouse (after run.sh; the script sets `bin` and `content`).
#   ui_layout SCENE FILE [ARGS...]   runs SCENE alone, headless, for a few frames and writes the places of
#                                    its elements (hidden popups included) to FILE
#   ui_click FILE WHEN PATH          prints the input steps that click PATH's centre (WHEN: seconds, or
#                                    fN for frame N), to add to a --input script
#   ui_text FILE PATH                prints the text PATH showed when the run that wrote FILE ended
#   ui_shown FILE PATH               succeeds when PATH was shown then
UI_LAYOUT_PY="$(dirname "${BASH_SOURCE[0]}")/uilayout.py"

ui_layout() {
  local scene=$1 file=$2; shift 2
  local data
  data=$(mktemp -d)
  brimvault --headless --content "$content" --data-dir "$data" --scene "$scene" --frames 3 --ui-layout "$file" "$@" \
    >"$data/out" 2>&1 || { cat "$data/out"; rm -rf "$data"; echo "ui_layout: the run of $scene failed"; return 1; }
  rm -rf "$data"
}
ui_click() { python3 "$UI_LAYOUT_PY" "$1" click "$2" "$3"; }
ui_text() { python3 "$UI_LAYOUT_PY" "$1" text "$2"; }
ui_shown() { python3 "$UI_LAYOUT_PY" "$1" shown "$2"; }
