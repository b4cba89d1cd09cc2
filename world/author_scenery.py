#!/usr/bin/env python3
"""Dresses the area map scenes written by world/author_maps.py:

- static scenery (ground, roads, map edge, props) moves to two render layers
  that a "Scenery" root merges into one mesh each when the map starts: layer
  12 for pieces that cast shadows, 13 for flat ones that do not. A piece with
  a collider keeps it; its look moves to a child "Look". Fading walls,
  animated, unlit, see-through or textured pieces stay as they are.
- the crop fields get their crops (a mask the truck flattens), the sea and
  the pond a scrolling texture, downtown a plaza of position-aligned tiles
  and the beach a boat sliding along the horizon, under a "Decoration" root.

Idempotent: it replaces its own roots and components and leaves pieces it
moved before as they are, so it runs again after any other generator.

    python3 world/author_scenery.py          (from the top of the tree)
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

SCENERY_LAYER = 12
FLAT_LAYER = 13
MAPS = ["Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap"]
# Roots whose pieces are static scenery.
SCENERY_ROOTS = ["Ground", "Roads", "MapEdge", "Props", "Pier"]
# Groups that hold other things besides scenery: a look directly under one
# moves into a child of its own, as merging sends a drawerless parent's
# children to the scene root.
MIXED_GROUPS = ["Props"]
COLLIDERS = {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}
OUR_COMPONENTS = {"Crops", "MaterialOffsetAnimation", "MaterialTiling", "MovingObjectBackground", "SceneryCombiner"}


def components(o):
    return o.get("components", [])


def drawer_of(o):
    for c in components(o):
        if c["type"] == "MeshRenderer":
            return c
    return None


def opaque(color):
    if isinstance(color, str):
        return len(color) == 7 or color.lower().endswith("ff")
    if isinstance(color, list):
        return len(color) < 4 or color[3] >= 0.999
    return True


def mergeable(d):
    """A plain, opaque, lit look that the combined mesh draws the same."""
    return (d is not None and opaque(d.get("color", "#ffffff")) and not d.get("unlit", False) and not d.get("texture")
            and not d.get("textures") and d.get("receive_shadows", True) and d.get("shape", "box") != "mesh")


def static_piece(o):
    """Nothing on it moves, fades, animates or toggles."""
    if o.get("active", True) is False or o.get("layer", 0) not in (0, SCENERY_LAYER, FLAT_LAYER):
        return False
    return all(c["type"] == "MeshRenderer" or c["type"] in COLLIDERS for c in components(o))


def move_to_layers(o, may_stay):
    """Puts the mergeable looks of o's subtree on the scenery layers; a look
    stays on its object when nothing else is on it and may_stay."""
    if not static_piece(o):
        return 0
    moved = 0
    d = drawer_of(o)
    if mergeable(d):
        layer = FLAT_LAYER if d.get("cast_shadows", True) is False else SCENERY_LAYER
        if len(components(o)) > 1 or not may_stay:
            # The look goes to a child of its own: the collider stays, and the
            # piece's place among its siblings is kept.
            o["components"] = [c for c in components(o) if c is not d]
            o.setdefault("children", []).append({"name": "Look", "layer": layer, "components": [d]})
        else:
            o["layer"] = layer
        moved += 1
    children = o.get("children", [])
    kids_may_stay = o.get("name") not in MIXED_GROUPS and all(static_piece(c) for c in children)
    for child in children:
        if child.get("name") == "Look" and child.get("layer") in (SCENERY_LAYER, FLAT_LAYER):
            moved += 1   # moved by an earlier run
            continue
        moved += move_to_layers(child, kids_may_stay)
    return moved


def combiners(name):
    def combiner(node, layer, shadows, mesh_name):
        return {"name": node, "components": [{"type": "SceneryCombiner", "layer": layer, "cast_shadows": shadows, "mesh_name": mesh_name}]}
    return {"name": "Scenery", "children": [combiner("Static", SCENERY_LAYER, True, name + "_Scenery"),
                                            combiner("Flat", FLAT_LAYER, False, name + "_FlatScenery")]}


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    return None


def set_component(o, comp):
    o["components"] = [c for c in components(o) if c["type"] != comp["type"]] + [comp]


# ---------------------------------------------------------------- decoration

def crops(objects, color="#e9c46a"):
    """The crops of every field: a plane over the rows whose mask the truck flattens.
    Where flattened, the mask is clear and the soil of the rows shows."""
    for o in objects:
        if not o.get("name", "").startswith("CropField_"):
            continue
        field = find(o.get("children", []), "Field")
        look = find(o.get("children", []), "Look")
        if not field:
            continue
        tint = (look and drawer_of(look) or {}).get("color", color)
        field["position"] = [0, 0.66, 0]
        drawer = {"type": "MeshRenderer", "shape": "plane", "color": tint[:7] + "fe", "cast_shadows": False}
        field["components"] = [c for c in components(field) if c["type"] not in ("MeshRenderer", "Crops")] + [drawer, {"type": "Crops"}]


def scrolling_water(objects, names, tiling, speed):
    for name in names:
        o = find(objects, name)
        d = o and drawer_of(o)
        if not d:
            continue
        d["texture"] = "ripples"
        d["texture_tiling"] = tiling
        set_component(o, {"type": "MaterialOffsetAnimation", "y_speed": speed})


def plaza(x0, z0, columns, rows, size=8.0):
    tiles = []
    for i in range(columns):
        for j in range(rows):
            tiles.append({"name": "Tile_%d_%d" % (i, j), "position": [x0 + i * size, 0.03, z0 + j * size], "components": [
                {"type": "MeshRenderer", "shape": "plane", "size": [size, 1, size], "color": "#dee2e6", "texture": "checker",
                 "cast_shadows": False},
                {"type": "MaterialTiling"}]})
    return {"name": "Plaza", "children": tiles}


def boat(z, x_start, x_target, speed):
    mesh = lambda shape, size, color: {"type": "MeshRenderer", "shape": shape, "size": size, "color": color}
    # Halfway across each crossing its animation rings the ship's bell through the relay.
    return {"name": "Boat", "position": [x_start, 1.05, z], "components": [
        {"type": "MovingObjectBackground", "xStart": x_start, "xTarget": x_target, "xSpeed": speed},
        {"type": "Animator", "controller": "Animations/World/Boat"},
        {"type": "AnimationMethodCaller", "call_method": [{"target": "Decoration/Boat/Bell", "operation": "Play"}]}], "children": [
        {"name": "Bell", "position": [0, 1.0, 0], "components": [{"type": "AudioSource", "clip": "bell", "volume": 0.5}]},
        {"name": "Hull", "position": [0, 0.3, 0], "components": [mesh("rounded_box", [3.2, 0.8, 1.6], "#ffffff")]},
        {"name": "Mast", "position": [0, 1.9, 0], "components": [mesh("cylinder", [0.12, 2.6, 0.12], "#6d4c41")]},
        {"name": "Sail", "position": [0.5, 2.0, 0], "components": [mesh("box", [1.0, 2.0, 0.06], "#ef476f")]},
    ]}


DECORATION = {
    "Beach": lambda objects: [boat(-18, 37.0, 59.0, 0.05)],
    "Downtown": lambda objects: [plaza(-4.0, -52.0, 3, 2)],
}


def dress(name, doc):
    objects = doc["objects"]
    objects[:] = [o for o in objects if o.get("name") not in ("Scenery", "Decoration")]
    moved = 0
    for root in SCENERY_ROOTS:
        o = find(objects, root)
        if o:
            moved += move_to_layers(o, True)
    crops(objects)
    scrolling_water(objects, ["Sea", "Pond"], [2, 10], 0.05)
    extra = DECORATION.get(name, lambda objects: [])(objects)
    if extra:
        objects.append({"name": "Decoration", "children": extra})
    if moved:
        objects.append(combiners(name))
    return moved


def main():
    for name in MAPS:
        path = os.path.join(ROOT, "Scenes", name + ".json")
        with open(path) as f:
            doc = json.load(f)
        dress(name, doc)
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
