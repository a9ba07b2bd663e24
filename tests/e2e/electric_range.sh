#!/usr/bin/env bash
# The electric range, headless: with the electric bullet stored at 6 invested (rank 0, damage 105) and a
# sure chain, a shot at the nearest visible dummy chains to its two nearest neighbours with 52 and 32;
# the dummy behind the wall, nearer to the hero, is neither aimed at nor struck.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; echo "--- log"; echo "$log" | tail -30; exit 1; }

python3 - "$data/prefs.sqlite" <<'PY' || { echo "FAIL: could not store the preferences"; exit 1; }
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
# kind 1 whole number, 3 text
db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", [("BULLET_TYPE", 3, "Electric"),
               ("AMMO_BULLET_ELECTRIC", 1, 6), ("AMMO_BULLET_ELECTRIC_USED", 1, 6)])
db.commit()
PY
printf 'frame 10 press A\n' > "$data/shot.input"
log=$(brimvault --headless --frames 150 --seed 1 --data-dir "$data" --content "$content" \
  --scene electric-range --input "$data/shot.input" 2>&1) || fail "run exited $?"

losses() { echo "$log" | grep -o "\] [0-9.]* $1 lost [0-9]* lives" | awk '{print $(NF-1)}' | sort -u | tr '\n' ' '; }
[ "$(losses Target)" = "105 " ] || fail "the target lost: $(losses Target)"
[ "$(losses Neighbour)" = "52 " ] || fail "the nearest neighbour lost: $(losses Neighbour)"
[ "$(losses 'Far neighbour')" = "32 " ] || fail "the next neighbour lost: $(losses 'Far neighbour')"
[ -z "$(losses Hidden)" ] || fail "the dummy behind the wall lost: $(losses Hidden)"
echo "$log" > "$data/run.log"
log_clean "$data/run.log" "$data/brimvault.log" || fail "errors in the log"
echo "electric_range: all passed"
