#!/usr/bin/env bash
# The test range, headless: a scripted pad fires both bullets; they fly, turn off the east wall, stop and
# lie; the hero walks over them, which hands them back, and fires them again.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; echo "--- log"; echo "$log"; exit 1; }

log=$(brimvault --headless --frames 260 --seed 1 --data-dir "$data" --content "$content" --scene gun-range \
  --input "$here/data/gun-range.input" 2>&1) || fail "run exited $?"
trace=$(echo "$log" | grep -o 'BulletTracer: bullet [01] [a-z]*' | sed 's/BulletTracer: //')

# Each bullet's states in order, from its first shot.
for b in 0 1; do
  got=$(echo "$trace" | grep "^bullet $b " | awk '{print $3}' | uniq | tr '\n' ' ')
  want="hidden flying turned lying hidden flying turned lying "
  [ "$got" = "$want" ] || fail "bullet $b went: $got (wanted: $want)"
done
# The dry shot between the rounds fired nothing: exactly four shots in all.
[ "$(echo "$trace" | grep -c ' flying$')" -eq 4 ] || fail "expected four shots"
echo "$log" > "$data/run.log"
log_clean "$data/run.log" "$data/brimvault.log" || fail "errors in the log"
echo "gun_range: all passed"
