#!/usr/bin/env bash
# Headless: in the "kill-range" test scene the scripted pad fires one bullet at the test enemy, which
# dies; its table drops 5 coins and a life, its ammunition drop one base item. The hero walks over them:
# the run money gains 5, the run ammunition 1, and the life stays on the floor (the hero's lives are full).
set -u
bin=$1 content=$2
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- log"; cat "$tmp/data/brimvault.log"; exit 1; }

printf 'frame 30 press A\nframe 100-190 axis Horizontal 1\nframe 260 quit\n' > "$tmp/input"
"$bin" --headless --data-dir "$tmp/data" --content "$content" --seed 3 --scene kill-range --input "$tmp/input" \
  --frames 300 > "$tmp/out" 2>&1 || fail "exited $?"
log="$tmp/data/brimvault.log"
grep -q "Target lost .* lives, -\?[0-9]* left" "$log" || fail "the enemy was not hit"
grep -q "Reward: run money +5" "$log" || fail "no 5 coins"
grep -q "Added to session: 1, total session: 1, bulletType = Base" "$log" || fail "no run ammunition"
grep -q "Life reward stays: the hero's lives are full" "$log" || fail "the life reward did not stay"
if grep -E "\[(error|exception)\]" "$log"; then fail "errors in the log"; fi
echo "kill_rewards: +5 coins, +1 ammunition, the life stays"
