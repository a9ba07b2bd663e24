#!/usr/bin/env bash
# The texts come from the sheet service when it answers and from the shipped CSV when it does not: with the
# service's host pointed at a local server holding a three-entry sheet the dictionary has three entries; with
# the host at a closed port it has the shipped ones. Both runs are headless, with the dictionary's trace on.
set -u
bin=$1 content=$2
out=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$out"; }
trap cleanup EXIT

cp -r "$content" "$out/content"
python3 - "$out/content/templates/localization.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
for c in d["components"]:
    if c["type"] in ("LocalizationDictionary", "LocalizationParser"): c["isDebug"] = True
    # Headless frames pass far faster than real time: give the local server ample game time to answer.
    if c["type"] == "LocalizationParser": c["maxResponceTime"] = 1000
json.dump(d, open(p, "w"), indent=2)
PY
shipped=$(python3 -c "import sys; print(open(sys.argv[1], encoding='utf-8').read().count('\n'))" "$content/texts/dictionary.csv")

cat > "$out/serve.py" <<'PY'
import http.server, sys
SHEET = '"ID","ENG","RUS"\n"ID_ONE","One","Один"\n"ID_TWO","Two","Два"\n"ID_THREE","Three","Три"'.encode()
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        ok = self.path.startswith("/spreadsheets/d/") and self.path.endswith("/gviz/tq?tqx=out:csv")
        self.send_response(200 if ok else 404)
        self.send_header("Content-Length", str(len(SHEET) if ok else 0))
        self.end_headers()
        if ok: self.wfile.write(SHEET)
    def log_message(self, *a): pass
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
open(sys.argv[1], "w").write(str(s.server_port))
s.serve_forever()
PY
python3 "$out/serve.py" "$out/port" & server=$!
for _ in $(seq 50); do [ -s "$out/port" ] && break; sleep 0.1; done
port=$(cat "$out/port")
closed=$(python3 -c "import socket; s=socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1]); s.close()")

run() {  # host, expected entry count
  local log="$out/run-$2"
  BRIMVAULT_SHEET_HOST=$1 timeout 60 "$bin" --headless --content "$out/content" --data-dir "$out/data-$2" \
    --scene Tutorial --frames 3000 >"$log" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || { cat "$log"; echo "FAIL: the run with the host at $1 exited $rc"; exit 1; }
  grep -q "Dictionary created. Lenght = $2\$" "$log" || { cat "$log"; echo "FAIL: expected $2 entries from $1"; exit 1; }
  if grep -E '^\[(error|exception)\]' "$log"; then echo "FAIL: errors in the log"; exit 1; fi
}
run "http://127.0.0.1:$port" 3
run "http://127.0.0.1:$closed" "$shipped"
echo "dictionary_download: passed"
