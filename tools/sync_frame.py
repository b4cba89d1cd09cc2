#!/usr/bin/env python3
"""Brings the hand-made level scenes (those without a text form) up to date with
the level frame content/Levels/LevelFrame.json, as `slidehaul-levels build`
does for the levels with text forms: the frame's objects (camera, game
manager, truck, interface, win screen...) are copied in, keeping what is the
level's own: the camera position, the truck's position, budget and area, the
move label's number, the board and the pieces. Level_001 shows its tutorial
finger from the start. Run from the repository root:  tools/sync_frame.py
"""
import copy
import json
import os

FRAME = "content/Levels/LevelFrame.json"
LEVELS_PATH = "Scenes/Puzzle_levels/"
KEPT_TRUCK_FIELDS = ("gold_move_number", "area_type", "round_number")


def component(obj, kind):
    for c in obj.get("components", []):
        if c["type"] == kind:
            return c
    return None


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    return None


def keep_own_children(obj, own):
    """Children the level added to a frame object (Level_003's hint tutorial
    in its interface) stay, after the child they followed."""
    theirs = [c.get("name") for c in obj.get("children", [])]
    mine = own.get("children", [])
    for i, c in enumerate(mine):
        if c.get("name") in theirs:
            continue
        at = 0
        for prev in reversed(mine[:i]):
            if prev.get("name") in theirs:
                at = [o.get("name") for o in obj["children"]].index(prev.get("name")) + 1
                break
        obj.setdefault("children", []).insert(at, copy.deepcopy(c))


def framed(frame_obj, own):
    """The frame's object with the level's own values of `own` carried over."""
    obj = copy.deepcopy(frame_obj)
    name = obj["name"]
    if name in ("Canvas", "CompleteScreen"):
        keep_own_children(obj, own)
    if name == "Main Camera" and "position" in own:
        obj["position"] = own["position"]
    elif name == "Truck":
        obj["position"] = own.get("position", obj.get("position"))
        mine, theirs = component(own, "TruckPlatform"), component(obj, "TruckPlatform")
        for key in KEPT_TRUCK_FIELDS:
            if mine and key in mine:
                theirs[key] = mine[key]
    elif name == "Canvas":
        label = child(own, "MovesText")
        if label:
            component(child(obj, "MovesText"), "Label")["text"] = component(label, "Label")["text"]
    elif name == "GameManager":
        component(obj, "GameManager")["current_map"] = component(own, "GameManager")["current_map"]
    return obj


def sync(level, frame):
    path = "content/Scenes/Puzzle_levels/%s.json" % level
    scene = json.load(open(path))
    frame_objs = frame["objects"]
    names = [o["name"] for o in frame_objs]
    own = {o.get("name"): o for o in scene["objects"] if "template" not in o}
    out = []
    for o in scene["objects"]:
        n = o.get("name")
        if "template" not in o and n not in names and n in ("Konfeti",):
            continue   # frame objects the frame no longer has
        out.append(framed(frame_objs[names.index(n)], o) if "template" not in o and n in names else o)
    # Frame objects the scene lacks go after the frame object before them.
    for i, fo in enumerate(frame_objs):
        if any(o.get("name") == fo["name"] and "template" not in o for o in out):
            continue
        at = 0
        for prev in reversed(names[:i]):
            hits = [k for k, o in enumerate(out) if o.get("name") == prev and "template" not in o]
            if hits:
                at = hits[0] + 1
                break
        out.insert(at, framed(fo, own.get(fo["name"], {})))
    if level == "Level_001":
        finger = child(next(o for o in out if o.get("name") == "Canvas"), "TutorialFinger")
        finger["active"] = True
    scene["objects"] = out
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def hand_made_levels():
    """The puzzle levels of the build order that have no text form."""
    order = json.load(open("content/build_order.json"))["scenes"]
    names = [p[len(LEVELS_PATH):] for p in order if p.startswith(LEVELS_PATH)]
    return [n for n in names if not os.path.exists("content/Levels/%s.txt" % n)]


def main():
    frame = json.load(open(FRAME))
    for level in hand_made_levels():
        sync(level, frame)
        print(level)


if __name__ == "__main__":
    main()
