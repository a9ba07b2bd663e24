#!/usr/bin/env bash
# Headless run from the first scene on a fresh data folder, through the menu's start button and the consent
# by mouse: the menu starts one menu track, which runs on into the tutorial (no second "Music:" line), and
# the store holds the three audio settings.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The menu's start button and then the consent's OK, clicked at their laid-out centres on the 1280 x 720
# screen (pixels from the lower-left corner).
printf 'frame 6 mouse 640 340\nframe 7 click left\nframe 9 mouse 640 290\nframe 10 click left\n' > "$tmp/menu.input"
brimvault --headless --data-dir "$tmp/data" --content "$content" --seed 5 --frames 120 --input "$tmp/menu.input" > "$tmp/out" 2>&1 \
  || fail "exited $? ($(tail -3 "$tmp/out"))"
log="$tmp/data/brimvault.log"
grep -q "Scene 'Tutorial' loaded" "$log" || fail "the run did not reach the tutorial ($(tail -5 "$log"))"
music=$(grep -c "Music: " "$log")
[ "$music" -eq 1 ] || fail "expected one music line, found $music: $(grep "Music: " "$log")"
grep -q "Music: music-menu music-menu-" "$log" || fail "the music line is not a menu track: $(grep "Music: " "$log")"
log_clean "$tmp/out" "$log" || fail "errors in the log"
python3 - "$tmp/data/prefs.sqlite" <<'PY' || fail "the audio settings are not stored"
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("select key, value from prefs").fetchall())
want = {"SFX_VOLUME": 0.5, "MUSIC_VOLUME": 0.5, "SOUNDS_STATE": 1}
missing = {k: v for k, v in want.items() if rows.get(k) != v}
if missing: sys.exit(print("stored:", {k: rows.get(k) for k in want}))
PY
echo "one menu track from the menu into the tutorial; audio settings stored"
