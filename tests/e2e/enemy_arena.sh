#!/usr/bin/env bash
# The enemy arena "05 Enemies", headless, seed 1, with scripted input. First the hero walks and fires
# among them and takes hits: the log shows the tank's volley, the slytherin surfacing, the shooters'
# shots, the unicorn charging and braking and the hero losing lives. Then, in god mode, the hero fires at
# what comes near: the unicorn falls, the slug crawls to it and revives it. Last, in god mode again, the
# hero walks up to the sweety and fires at everything until the room is cleared; the sweety bursts on
# it. No run logs an error.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- log"; grep -v " Idle$\| Walk$" "$1"; exit 1; }
# arena NAME CONTENT FRAMES: runs the arena on the input script $tmp/NAME, with a frame backstop, and
# fails on an error in its log; sets log.
arena() {
  log="$tmp/$1-data/brimvault.log"
  brimvault --headless --data-dir "$tmp/$1-data" --content "$2" --seed 1 --scene "05 Enemies" --input "$tmp/$1" \
    --frames "$3" > "$tmp/$1.out" 2>&1 || fail "$log" "the $1 run exited $?"
  log_clean "$log" "$tmp/$1.out" || fail "$log" "errors in the $1 run's log"
}

# The hero fires every 30 frames; it stands for its first 600 (the unicorn charges it), then walks a square.
script() {
  local frames=$1 f
  for ((f = 20; f < frames; f += 30)); do echo "frame $f press A"; done
  for ((f = 600; f + 200 < frames; f += 800)); do
    echo "frame $f-$((f + 190)) axis Horizontal 1"
    echo "frame $((f + 200))-$((f + 390)) axis Vertical 1"
    echo "frame $((f + 400))-$((f + 590)) axis Horizontal -1"
    echo "frame $((f + 600))-$((f + 790)) axis Vertical -1"
  done
  echo "frame $frames quit"
}

script 1400 > "$tmp/fight"
arena fight "$content" 1500
grep -q "Arena: 7 enemies" "$log" || fail "$log" "the arena does not hold one of each kind"
grep -q "Tank fires a volley of 8" "$log" || fail "$log" "no tank volley"
grep -q "Slytherin surfaces" "$log" || fail "$log" "the slytherin never surfaced"
for shooter in Sweety AngryBrain Slowboat; do
  grep -q "$shooter shoots" "$log" || fail "$log" "no shot from the $shooter"
done
grep -A30 "Arena: Unicorn Body Run" "$log" | grep -q "Arena: Unicorn Body Braking" || fail "$log" "no unicorn charge and brake"
grep -q "Arena: hero lives [0-9]" "$log" || fail "$log" "the hero lost no lives"

# God mode: the same room, the hero cannot be hurt; it stands and fires at whatever comes within its aim,
# and reaches across the room for its bullets (a longer aim and magnet, faster homing bullets), so the
# fight goes on without walking after them. godmode AIM [HITBOX [SLUG_LIVES]]: HITBOX, when given, is the
# radius of every kind's hit box; SLUG_LIVES, the slug's lives, keeps it standing to revive the fallen.
godmode() {
  rm -rf "$tmp/content"; cp -r "$content" "$tmp/content"
  python3 - "$tmp/content" "$1" "${2:-}" "${3:-}" <<'PY'
import glob, json, sys
root, aim, hitbox, slug_lives = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
path = root + "/scenes/05 Enemies.json"
scene = json.load(open(path))
hero = next(o for o in scene["objects"] if o.get("name") == "Hero")
hero["set"] = {"Control": {"godMode": True}, "AimZone:SphereCollider": {"radius": aim},
               "Magnet:SphereCollider": {"radius": 20}, "Magnet:MagnetBulletZone": {"radius": 20, "maxRadius": 20}}
json.dump(scene, open(path, "w"))
path = root + "/templates/bullet-base.json"
bullet = json.load(open(path))
next(c for c in bullet["components"] if c["type"] == "MagnetBulletWorker")["speed"] = 10
json.dump(bullet, open(path, "w"))
def boxes(o):
    if o.get("name") == "HitBox":
        yield from (c for c in o["components"] if "radius" in c)
    for child in o.get("children", []):
        yield from boxes(child)
for path in glob.glob(root + "/templates/enemy-*-normal.json") if hitbox else []:
    kind = json.load(open(path))
    for box in boxes(kind):
        box["radius"] = float(hitbox)
    json.dump(kind, open(path, "w"))
if slug_lives:
    path = root + "/templates/enemy-sadslug-normal.json"
    slug = json.load(open(path))
    next(c for c in slug["components"] if c["type"] == "SadSlug")["lifes"] = int(slug_lives)
    json.dump(slug, open(path, "w"))
PY
}

godmode 9 "" 100000
{ for ((f = 15; f < 1500; f += 12)); do echo "frame $f press A"; done; echo "frame 1500 quit"; } > "$tmp/god"
arena god "$tmp/content" 1600
grep -q "Arena: a bullet hit Unicorn" "$log" || fail "$log" "the hero never hit the unicorn"
grep -q "Arena: SadSlug Main Cast" "$log" || fail "$log" "no slug cast over the fallen"
grep -q "Arena: .* revived" "$log" || fail "$log" "the slug revived no one"
grep -q "Arena: hero lives" "$log" && fail "$log" "the hero lost lives in god mode"
revivals=$(grep -c "Arena: .* revived" "$log")

# Clearing the room: every shot that passes near an enemy lands (wider hit boxes), the hero's aim covers
# the room, and it first walks up to the sweety (north, then west, clear of the room's south-west corner),
# holding its fire until it is there.
godmode 20 1
{ echo "frame 1-20 axis Vertical 1"; echo "frame 21-70 axis Horizontal -1"
  for ((f = 75; f < 900; f += 6)); do echo "frame $f press A"; done; echo "frame 900 quit"; } > "$tmp/clear"
arena clear "$tmp/content" 1000
grep -q "Sweety bursts on the hero" "$log" || fail "$log" "the sweety did not burst on the hero beside it"
grep -q "Arena: every enemy is down" "$log" || fail "$log" "not every enemy went down"
grep -q "Arena: the room is cleared" "$log" || fail "$log" "the room did not clear"
grep -q "Arena: hero lives" "$log" && fail "$log" "the hero lost lives in god mode"
echo "enemy_arena: $revivals revivals in god mode; the room cleared after $(grep -c "Arena: .* died" "$log") deaths"
