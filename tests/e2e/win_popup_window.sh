#!/usr/bin/env bash
# The floor-complete popup in a real window: its panel, the run money with its
# coin, one item per ammunition kind of the setting (the laboratory drops base and electric bullets) in
# its kind's colour with a line between the two, and the three buttons of an ordinary floor, each checked
# by colour where the layout put it.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
out="$SCRATCH"

# The stage scene plays the end of a laboratory floor (120 coins, some ammunition) and opens the popup.
window_run "$out/win.png" "$out/log" --content "$content" --data-dir "$out" --scene popup-stage --seed 5 --frames 40 \
  --ui-layout "$out/win.json"

checks=$(python3 - "$out/win.json" <<'PY'
import json, sys
layout = json.load(open(sys.argv[1]))
popup = "Level canvas/Win popup(Clone)/Panel/"
def all_of(path):
    return [e for e in layout["elements"] if e["path"] == popup + path]
def one(path):
    found = all_of(path)
    if len(found) != 1 or not found[0]["shown"]:
        raise SystemExit(f"expected one shown '{path}', found {len(found)}")
    return found[0]
def centre(e):
    x, y, w, h = e["rect"]
    return round(x + w / 2), round(y + h / 2)
def box(e, inset=6):
    x, y, w, h = e["rect"]
    return f"{round(x) + inset},{round(y) + inset},{round(x + w) - inset},{round(y + h) - inset}"
icons = all_of("Items/Ammo item(Clone)/Icon")
lines = all_of("Items/Separator(Clone)")
if len(icons) != 2 or len(lines) != 1:
    raise SystemExit(f"expected 2 items and 1 separator, found {len(icons)} and {len(lines)}")
counts = [e.get("text") for e in all_of("Items/Ammo item(Clone)/Count")]
if counts != ["3", "2"]:
    raise SystemExit(f"the items count {counts}, not the run's 3 base and 2 electric bullets")
(bx, by), (ex, ey), (sx, sy) = centre(icons[0]), centre(icons[1]), centre(lines[0])
if not bx < sx < ex:
    raise SystemExit("the separator is not between the items")
checks = [f"at:{bx},{by},#f0d040,40",  # base: yellow
          f"at:{ex},{ey},#40c0ff,40",  # electric: blue
          f"at:{sx},{sy},#6a7aa0,30"]
coin = centre(one("Money row/Coin"))
checks.append(f"some:{coin[0] - 10},{coin[1] - 10},{coin[0] + 10},{coin[1] + 10},#ffcc33,40")
checks.append(f"some:{box(one('Money row/Money'), 0)},#ffd95a,30")  # the figure, in gold
checks.append(f"some:{box(one('Title'), 0)},#ffd95a,200")
for button in ("Continue", "Save and continue", "Save and go home"):
    checks.append(f"some:{box(one(button))},#ffc93c,400")
    checks.append(f"some:{box(one(button))},#2a1a00,20")  # its label
checks.append(f"some:{box(one('Save and continue/Price'), 2)},#d8344a,200")
x, y, w, h = one("Floor")["rect"]
checks.append(f"some:{round(x)},{round(y)},{round(x + w)},{round(y + h)},#eef0f6,40")  # "Floor 1/N"
print(" ".join(checks))
PY
) || fail "$checks"
# shellcheck disable=SC2086
python3 "$here/lib/pngcheck.py" "$out/win.png" $checks || fail "the popup does not show as laid out"
echo "win_popup_window: all passed"
