#!/usr/bin/env bash
# A test canvas in a real window: a text line in Latin, Cyrillic and CJK, an image filled to one half and
# a button, each where its rect transform puts it.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
out="$SCRATCH"
window_run "$out/ui.png" "$out/log" --content "$content" --data-dir "$out" --scene ui-test --frames 10
# Backdrop #202040; the image covers x 100..500, y 100..200 filled to the left half; the button x 700..1000.
python3 "$here/lib/pngcheck.py" "$out/ui.png" \
  at:150,150,#ff0000 at:290,150,#ff0000 at:310,150,#202040 at:480,150,#202040 \
  at:720,110,#00ff00 at:980,210,#00ff00 some:800,130,900,190,#000000,50 \
  at:50,50,#202040 \
  some:100,500,420,620,#ffffff,200 some:430,500,760,620,#ffffff,200 some:780,500,1280,620,#ffffff,200
