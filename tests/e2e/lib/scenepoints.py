#!/usr/bin/env python3
"""Prints where a scene's main camera shows world points, in the screenshot's pixels.

  scenepoints.py SCENE.json SHOT.png POINT...
    POINT is an object path ("Walls/North": its position) or a world point "x,y,z"; an object path may
    add an offset in world units after an "@" ("Arena/Tank@0,0,0.3": a little north of its position).
The points are printed as one comma-separated list (x0,y0,x1,y1,...), from the bottom-left corner, as
pngcheck.py takes them. Only the game's top-down view is known here: an orthographic camera tagged
MainCamera looking straight down ("rotation": [90, 0, 0]), with +x to the right and +z up the picture.
"""
import json
import struct
import sys


def fail(text):
    raise SystemExit(f"scenepoints: {text}")


def main():
    scene_file, shot, points = sys.argv[1], sys.argv[2], sys.argv[3:]
    objects = json.load(open(scene_file))["objects"]
    header = open(shot, "rb").read(24)
    width, height = struct.unpack(">II", header[16:24])

    def find(path):
        position, level, parts = [0.0, 0.0, 0.0], objects, path.split("/")
        for i, part in enumerate(parts):
            entry = next((o for o in level if o.get("name") == part), None)
            if entry is None:
                fail(f"no object '{path}' in {scene_file}")
            if i + 1 < len(parts) and ("rotation" in entry or "scale" in entry):
                fail(f"'{part}' turns or scales its children; only plain parents are followed")
            p = entry.get("position", [0, 0, 0])
            position = [position[k] + (p[k] if k < len(p) else 0) for k in range(3)]
            level = entry.get("children", [])
        return position

    camera_entry = next((o for o in objects if o.get("tag") == "MainCamera"), None)
    if camera_entry is None:
        fail("no object tagged MainCamera")
    camera = next((c for c in camera_entry.get("components", []) if c.get("type") == "Camera"), None)
    if camera is None:
        fail("the MainCamera object has no Camera")
    if not (camera.get("orthographic") or camera.get("projection") == "Orthographic"):
        fail("the camera is not orthographic")
    if [float(v) for v in camera_entry.get("rotation", [0, 0, 0])] != [90.0, 0.0, 0.0]:
        fail("the camera does not look straight down")
    cx, _, cz = camera_entry.get("position", [0, 0, 0])
    pixels_per_unit = height / (2.0 * camera.get("orthographicSize", 5))

    out = []
    for point in points:
        try:
            world = [float(v) for v in point.split(",")]
        except ValueError:
            path, _, offset = point.partition("@")
            world = find(path)
            if offset:
                try:
                    shift = [float(v) for v in offset.split(",")]
                except ValueError:
                    fail(f"'{point}': the offset is not x,y,z")
                if len(shift) != 3:
                    fail(f"'{point}': the offset is not x,y,z")
                world = [world[k] + shift[k] for k in range(3)]
        if len(world) != 3:
            fail(f"'{point}' is not x,y,z")
        out.append(round(width / 2 + (world[0] - cx) * pixels_per_unit))
        out.append(round(height / 2 + (world[2] - cz) * pixels_per_unit))
    print(",".join(str(v) for v in out))


if __name__ == "__main__":
    main()
