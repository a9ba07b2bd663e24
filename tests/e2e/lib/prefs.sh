# Sourced by e2e scripts that read or seed the preference store of a data folder.
#   prefs_seed DIR KEY VALUE...  creates DIR/prefs.sqlite holding these whole-number keys (before the run)
#   pref DIR KEY                 prints the stored value of KEY (nothing when missing)
prefs_seed() {
  local dir=$1; shift
  mkdir -p "$dir"
  python3 - "$dir/prefs.sqlite" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
pairs = sys.argv[2:]
db.executemany("INSERT INTO prefs VALUES(?, 1, ?)", [(pairs[i], int(pairs[i + 1])) for i in range(0, len(pairs), 2)])
db.commit()
PY
}
pref() {
  python3 - "$1/prefs.sqlite" "$2" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "")
PY
}
