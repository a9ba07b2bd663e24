#!/usr/bin/env bash
# The enemy arena "05 Enemies", headless, seed 1, with scripted input. First the hero walks and fires
# among them and takes hits: the log shows the unicorn charging and braking and the hero losing lives.
# Then, in god mode, the hero fires at what comes near: the unicorn falls, the slug crawls to it and
# revives it. Neither run logs an error.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- log"; grep -v " Idle$\| Walk$" "$1"; exit 1; }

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
brimvault --headless --data-dir "$tmp/fight-data" --content "$content" --seed 1 --scene "05 Enemies" \
  --input "$tmp/fight" --frames 1500 > "$tmp/fight.out" 2>&1 || fail "$tmp/fight-data/brimvault.log" "exited $?"
log="$tmp/fight-data/brimvault.log"
grep -q "Arena: 7 enemies" "$log" || fail "$log" "the arena does not hold one of each kind"
grep -A30 "Arena: Unicorn Body Run" "$log" | grep -q "Arena: Unicorn Body Braking" || fail "$log" "no unicorn charge and brake"
grep -q "Arena: hero lives [0-9]" "$log" || fail "$log" "the hero lost no lives"
log_clean "$log" "$tmp/fight.out" || fail "$log" "errors in the log"

# God mode: the same room, the hero cannot be hurt; it stands and fires at whatever comes within its aim,
# and reaches across the room for its bullets (a longer aim and magnet, faster homing bullets), so the
# fight goes on without walking after them.
cp -r "$content" "$tmp/content"
python3 - "$tmp/content" <<'PY'
import json, sys
path = sys.argv[1] + "/scenes/05 Enemies.json"
scene = json.load(open(path))
hero = next(o for o in scene["objects"] if o.get("name") == "Hero")
hero["set"] = {"Control": {"godMode": True}, "AimZone:SphereCollider": {"radius": 9},
               "Magnet:SphereCollider": {"radius": 20}, "Magnet:MagnetBulletZone": {"radius": 20, "maxRadius": 20}}
json.dump(scene, open(path, "w"))
path = sys.argv[1] + "/templates/bullet-base.json"
bullet = json.load(open(path))
next(c for c in bullet["components"] if c["type"] == "MagnetBulletWorker")["speed"] = 10
json.dump(bullet, open(path, "w"))
PY
{ for ((f = 15; f < 1500; f += 12)); do echo "frame $f press A"; done; echo "frame 1500 quit"; } > "$tmp/god"
brimvault --headless --data-dir "$tmp/god-data" --content "$tmp/content" --seed 1 --scene "05 Enemies" \
  --input "$tmp/god" --frames 1600 > "$tmp/god.out" 2>&1 || fail "$tmp/god-data/brimvault.log" "exited $?"
log="$tmp/god-data/brimvault.log"
grep -q "Arena: a bullet hit Unicorn" "$log" || fail "$log" "the hero never hit the unicorn"
grep -q "Arena: SadSlug Main Cast" "$log" || fail "$log" "no slug cast over the fallen"
grep -q "Arena: .* revived" "$log" || fail "$log" "the slug revived no one"
grep -q "Arena: hero lives" "$log" && fail "$log" "the hero lost lives in god mode"
log_clean "$log" "$tmp/god.out" || fail "$log" "errors in the god-mode log"
echo "enemy_arena: $(grep -c "Arena: .* died" "$log") deaths, $(grep -c "Arena: .* revived" "$log") revivals in god mode"
