#!/usr/bin/env bash
# The level HUD in a window under Xvfb, checked by colour at points computed from the layout: in "game" the
# full life bar, the two ready-bullet markers (one after a shot), the pause and map buttons; with the map
# button held, the hero's mark on the map where the start room's traced minimap position falls in the
# picture; at home the settings button and no map button. Skipped (77) without a display.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"

# This run's content traces where the hero's mark sits on the minimap.
cp -r "$content" "$SCRATCH/content"
python3 - "$SCRATCH/content/templates/minimap-room.json" <<'PY' || fail "no hero mark in the minimap room template"
import json, sys
room = json.load(open(sys.argv[1]))
mark = next(c for c in room["children"] if c["name"] == "Hero here")
mark["components"].append({"type": "LogPosition", "isDebug": True})
json.dump(room, open(sys.argv[1], "w"))
PY

# shoot NAME SCENE SCRIPT: a windowed run with a fixed step, its screenshot taken when the script quits.
shoot() {
  printf "$3" > "$SCRATCH/$1.input"
  window_run "$SCRATCH/$1.png" "$SCRATCH/$1.out" --seed 3 --scene "$2" --data-dir "$SCRATCH/$1" \
    --content "$SCRATCH/content" --input "$SCRATCH/$1.input"
}
check() {  # NAME CHECK...: pngcheck on that run's screenshot
  local name=$1; shift
  python3 "$here/lib/pngcheck.py" "$SCRATCH/$name.png" "$@" || fail "$name: the screenshot does not show it"
}

# Points in the 1280 x 720 picture from the lower-left corner, from the game screen's layout: the life bar
# spans x 30..350 at y 660..690, the markers are 36 wide at x 30 and 78 with their middle at y 568, the
# pause button is 96 square at x 1154..1250, y 594..690 (its white bars 12 either side of x 1202), the map
# button below it at y 482..578 (its green card at its middle, 1202, 530).
# The floor is built by frame 60 with a fixed step.
shoot still game 'frame 80 quit\n'
check still at:40,675,#ec3b3b at:340,675,#ec3b3b at:48,568,#ffe066 at:96,568,#ffe066 \
  at:1190,642,#ffffff,40 at:1164,660,#262c44 at:1202,530,#5fd0a0 none:1190,490,1214,520,#ff8a1a
shoot shot game 'frame 70 press A\nframe 80 quit\n'
check shot at:48,568,#ffe066 none:80,552,112,584,#ffe066

# Held, the map button shows the minimap camera's picture in the map popup: the hero's mark is where its
# traced position falls in the camera's view.
shoot map game 'frame 70 mouse 1202 530\nframe 71 click left down\nframe 85 quit\n'
point=$(python3 - "$SCRATCH/map/brimvault.log" "$content" <<'PY'
import json, re, sys
log, content = sys.argv[1], sys.argv[2]
found = re.findall(r"Position of Hero here in game at quit \d+: (\S+) (\S+) (\S+)", open(log).read())
if len(found) != 1: sys.exit("expected one traced hero mark, found %d" % len(found))
x, _, z = map(float, found[0])
tpl = lambda n: json.load(open(f"{content}/templates/{n}.json"))
minimap = tpl("minimap")
cam = minimap["children"][0]
camx = minimap["position"][0] + cam["position"][0]
camz = minimap["position"][2] + cam["position"][2]
size = next(c for c in cam["components"] if c["type"] == "Camera")["orthographicSize"]
tex = json.load(open(f"{content}/renderTextures/minimap.json"))
halfw, halfh = size * tex["width"] / tex["height"], size
screen = tpl("game-screen")
popup = next(c for c in screen["children"] if c["name"] == "Map popup")
img = next(c for c in popup["children"] if c["name"] == "Map")["transform"]
cx = 640 + popup["transform"]["anchoredPosition"][0] + img["anchoredPosition"][0]
cy = 360 + popup["transform"]["anchoredPosition"][1] + img["anchoredPosition"][1]
w, h = img["sizeDelta"]
print(round(cx + (x - camx) / (2 * halfw) * w), round(cy + (z - camz) / (2 * halfh) * h))
PY
) || fail "no mark position: $point"
read -r mx my <<<"$point"
check map "some:$((mx - 6)),$((my - 6)),$((mx + 6)),$((my + 6)),#ff8a1a,30"
echo "map: the hero's mark at ($mx, $my)"

# At home the news shows first; Return closes it. The settings button stands where the pause button does
# (its white ring 21 pixels right of the middle); there is no map button.
shoot home "04 HOME" 'frame 20 key Return\nframe 60 quit\n'
check home at:1223,642,#ffffff,40 at:1164,660,#262c44 none:1160,490,1245,570,#5fd0a0
echo "hud_window: the HUD, the map and the home buttons show where they are laid out"
