#!/usr/bin/env python3
"""Reads the UI layout a run wrote with `brimvault --ui-layout FILE`, to click and check screen elements.

  uilayout.py LAYOUT click WHEN PATH    prints the input-script steps that move the mouse to the centre of
                                        the element at PATH and tap the left button there. WHEN is a time
                                        in seconds ("2.5") or a frame ("f150"): the mouse moves then, the
                                        tap comes 0.05 s (or one frame) later.
  uilayout.py LAYOUT center PATH        prints "x y", the centre in pixels from the lower-left corner
  uilayout.py LAYOUT text PATH          prints the element's text
  uilayout.py LAYOUT shown PATH         exits 0 when the element was shown when the run ended, else 1

PATH is "Root/Child/..." as in the layout; the first element with that path counts. A hidden element
has its anchored place, so one run that ends early (a scene run alone for a few frames) gives the places
of its popups' buttons for a later, longer run.
"""
import json
import sys


def fail(text):
    raise SystemExit(f"uilayout: {text}")


def find(layout, path):
    for element in layout["elements"]:
        if element["path"] == path:
            return element
    buttons = [e["path"] for e in layout["elements"] if e.get("button")]
    fail(f"no element '{path}' in the layout; its buttons: {', '.join(buttons) or 'none'}")


def center(element):
    x, y, w, h = element["rect"]
    if w <= 0 or h <= 0:
        fail(f"'{element['path']}' has no area ({w} x {h})")
    return round(x + w / 2), round(y + h / 2)


def click_steps(when, element):
    x, y = center(element)
    if when.startswith("f"):
        frame = int(when[1:])
        if frame < 1:
            fail("frames count from 1")
        return [f"frame {frame} mouse {x} {y}", f"frame {frame + 1} click left"]
    t = float(when)
    if t < 0:
        fail("a time is not negative")
    return [f"time {t:g} mouse {x} {y}", f"time {t + 0.05:g} click left"]


def main(argv):
    if len(argv) < 4:
        fail(__doc__)
    layout = json.load(open(argv[1]))
    command = argv[2]
    if command == "click" and len(argv) == 5:
        print("\n".join(click_steps(argv[3], find(layout, argv[4]))))
    elif command == "center" and len(argv) == 4:
        print(*center(find(layout, argv[3])))
    elif command == "text" and len(argv) == 4:
        print(find(layout, argv[3]).get("text", ""))
    elif command == "shown" and len(argv) == 4:
        sys.exit(0 if find(layout, argv[3])["shown"] else 1)
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
