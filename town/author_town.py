#!/usr/bin/env python3
"""Writes the town's content: the building templates under Templates/Buildings,
the build icon, the build cinematic rig and the build map screen under
Templates/Town, and makes the build map's plots buildable (a trigger and a
BuildingPlaceholder on each, the screen as a template instance).
Run from the repository root: python3 town/author_town.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def obj(name, pos=None, comps=None, children=None, **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = list(pos)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o


def mesh(shape, size, color):
    return {"type": "MeshRenderer", "shape": shape, "size": list(size), "color": color}


def part(name, shape, pos, size, color, **extra):
    return obj(name, pos=pos, comps=[mesh(shape, size, color)], **extra)


# name: (price, parts). Each building fits its 8 x 7 plot.
BUILDINGS = {
    "House": (100, [part("Walls", "box", (0, 1.5, 0), (5, 3, 4.5), "#ffe8d6"),
                    part("Roof", "box", (0, 3.4, 0), (5.8, 0.8, 5.2), "#e63946"),
                    part("Door", "box", (0, 0.9, -2.26), (1, 1.8, 0.05), "#8d5524"),
                    part("Chimney", "box", (1.6, 4.2, 0.8), (0.6, 1.2, 0.6), "#6d6875")]),
    "Bakery": (150, [part("Walls", "rounded_box", (0, 1.6, 0), (6, 3.2, 4.5), "#fcd5ce"),
                     part("Awning", "box", (0, 2.4, -2.6), (6, 0.2, 1.2), "#ff8fab"),
                     part("Roof", "box", (0, 3.35, 0), (6.2, 0.3, 4.7), "#f8edeb"),
                     part("Bun", "sphere", (0, 4.1, 0), (1.6, 1.2, 1.6), "#e9c46a")]),
    "Tower": (200, [part("Base", "cylinder", (0, 3, 0), (3.4, 6, 3.4), "#adb5bd"),
                    part("Top", "cylinder", (0, 6.4, 0), (4, 0.8, 4), "#6c757d"),
                    part("Flag", "box", (0.6, 7.6, 0), (1.2, 0.7, 0.05), "#ffd60a"),
                    part("Pole", "cylinder", (0, 7.4, 0), (0.1, 1.6, 0.1), "#343a40")]),
    "Barn": (250, [part("Walls", "box", (0, 2, 0), (6, 4, 5), "#bc4749"),
                   part("Roof", "box", (0, 4.3, 0), (6.4, 0.6, 5.4), "#f2e8cf"),
                   part("DoorL", "box", (-0.7, 1.3, -2.52), (1.3, 2.6, 0.05), "#ffffff"),
                   part("DoorR", "box", (0.7, 1.3, -2.52), (1.3, 2.6, 0.05), "#ffffff")]),
    "Shop": (300, [part("Walls", "box", (0, 1.75, 0), (6.5, 3.5, 5), "#caf0f8"),
                   part("Window", "box", (0, 1.6, -2.52), (4.5, 1.8, 0.05), "#48cae4"),
                   part("Sign", "box", (0, 3.1, -2.6), (4, 0.6, 0.1), "#f72585"),
                   part("Roof", "box", (0, 3.6, 0), (6.7, 0.2, 5.2), "#0077b6")]),
    "Fountain": (350, [part("Basin", "cylinder", (0, 0.4, 0), (6, 0.8, 6), "#dee2e6"),
                       part("Water", "cylinder", (0, 0.75, 0), (5.4, 0.1, 5.4), "#4cc9f0"),
                       part("Column", "cylinder", (0, 1.6, 0), (0.8, 2.4, 0.8), "#ced4da"),
                       part("Bowl", "cylinder", (0, 2.9, 0), (2.4, 0.3, 2.4), "#dee2e6"),
                       part("Spout", "sphere", (0, 3.4, 0), (0.8, 0.8, 0.8), "#90e0ef")]),
    "School": (400, [part("Walls", "box", (0, 2, 0), (7, 4, 5), "#ffd166"),
                     part("Roof", "box", (0, 4.2, 0), (7.4, 0.4, 5.4), "#118ab2"),
                     part("Clock", "cylinder", (0, 3.2, -2.55), (1.2, 0.05, 1.2), "#ffffff", rotation=[90, 0, 0]),
                     part("Door", "box", (0, 1, -2.52), (1.6, 2, 0.05), "#073b4c")]),
    "Castle": (500, [part("Keep", "box", (0, 2.5, 0), (4, 5, 4), "#b7b7a4"),
                     part("TowerL", "cylinder", (-2.6, 3, -1.8), (1.6, 6, 1.6), "#a5a58d"),
                     part("TowerR", "cylinder", (2.6, 3, -1.8), (1.6, 6, 1.6), "#a5a58d"),
                     part("Gate", "box", (0, 1.2, -2.02), (1.6, 2.4, 0.05), "#6b705c"),
                     part("Banner", "box", (0, 4.2, -2.05), (1, 1.2, 0.05), "#7209b7")]),
}


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def build_icon():
    return obj("buildIcon", comps=[{"type": "Button", "size": [130, 130]}, {"type": "Image", "sprite": "circle", "color": "#ffd166"}],
               children=[obj("Hammer", comps=[{"type": "Label", "text": "+", "font_size": 90, "color": "#1d3557", "size": [130, 130]}])])


def cinematic():
    camera = obj("CinematicCamera", pos=(0, 10, -17), rotation=[28, 0, 0], comps=[{"type": "Camera", "depth": 5}])
    return obj("BuildCinematic", comps=[{"type": "CinematicOrbit", "degrees_per_second": 40}], children=[camera])


def burst():
    return obj("BuildBurst", comps=[{"type": "ParticleSystem", "play_on_awake": True, "loop": False, "burst_count": 40,
                                     "start_color": "#ffd166", "end_color": "#ffffff00", "start_size": 0.8, "end_size": 0.1,
                                     "start_speed": 7, "lifetime": 1.2, "emission_rate": 0, "spread": 60, "gravity": 6,
                                     "duration": 0.2}])


def coins():
    return obj("Coins", comps=[{"type": "Image", "sprite": "rounded", "color": "#1d355799", "anchor": [0, 1], "pivot": [0, 1],
                                "offset": [30, -30], "size": [300, 100]},
                               {"type": "ProgressCont", "coin_text": "./Count"}], children=[
        obj("Icon", comps=[{"type": "Image", "sprite": "coin", "anchor": [0, 0.5], "offset": [55, 0], "size": [72, 72]}]),
        obj("Count", comps=[{"type": "Label", "text": "0", "font_size": 52, "color": "#ffffff", "anchor": [0.5, 0.5],
                             "offset": [40, 0], "size": [200, 80]}])])


def screen():
    buttons = []
    for i, (name, (price, _)) in enumerate(BUILDINGS.items()):
        col, row = i % 4, i // 4
        buttons.append(obj("Build_" + name, comps=[
            {"type": "BuildButton", "buildingToBuild": "Templates/Buildings/" + name, "buildingCost": price,
             "costPlaceholderImage": "./Badge", "coinsText": "./Badge/Price"},
            {"type": "Button", "size": [220, 240], "offset": [-360 + col * 240, 110 - row * 270]},
            {"type": "Image", "sprite": "rounded", "color": "#ffffff"}], children=[
            obj("Name", comps=[{"type": "Label", "text": name, "font_size": 34, "color": "#1d3557", "anchor": [0.5, 1],
                                "offset": [0, -40], "size": [210, 50]}]),
            obj("Badge", comps=[{"type": "Image", "sprite": "rounded", "color": "#ffffff", "anchor": [0.5, 0], "offset": [0, 50],
                                 "size": [180, 64]}], children=[
                obj("Coin", comps=[{"type": "Image", "sprite": "coin", "anchor": [0, 0.5], "offset": [34, 0], "size": [48, 48]}]),
                obj("Price", comps=[{"type": "Label", "text": str(price), "font_size": 36, "color": "#e76f51", "anchor": [0.5, 0.5],
                                     "offset": [22, 0], "size": [110, 56]}])])]))
    panel = obj("SelectionPanel", active=False, comps=[{"type": "Image", "sprite": "rounded", "color": "#1d3557e6", "size": [1020, 720],
                                                          "offset": [0, -300]}], children=[
        obj("Title", comps=[{"type": "Label", "text": "BUILD", "font_size": 56, "color": "#ffffff", "anchor": [0.5, 1],
                             "offset": [0, -50], "size": [600, 70]}]),
        obj("Buttons", comps=[{"type": "Image", "color": [1, 1, 1, 0], "size": [1000, 600], "offset": [0, -40]}], children=buttons),
        obj("CloseButton", comps=[{"type": "Button", "size": [100, 100], "anchor": [1, 1], "offset": [-60, -60]},
                                  {"type": "Image", "sprite": "close", "color": "#ffffff"}])])
    return obj("BuildMapScreen", comps=[{"type": "Canvas", "sorting_order": 0},
                                        {"type": "BuildingMapUI", "saturationOnSprite": "rounded", "saturationOffSprite": "white",
                                         "selectionUI": "./SelectionPanel", "closeButton": "./SelectionPanel/CloseButton", "buildParticle": "Templates/Town/BuildBurst",
                                         "cinematicCamera": "Templates/Town/BuildCinematic", "buildingIcon": "Templates/Town/buildIcon"}],
               children=[coins(), panel])


def make_plots_buildable():
    path = os.path.join(ROOT, "Scenes", "BuildMap.json")
    with open(path) as f:
        doc = json.load(f)
    objects = doc["objects"]
    for o in objects:
        if o["name"] != "Plots":
            continue
        for plot in o["children"]:
            plot["components"] = [{"type": "BoxCollider", "size": [7, 3, 6], "center": [0, 1.5, 0], "is_trigger": True},
                                  {"type": "BuildingPlaceholder"}]
    objects[:] = [o for o in objects if o.get("name") != "BuildMapScreen"]
    objects.append({"name": "BuildMapScreen", "template": "Templates/Town/BuildMapScreen"})
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for name, (_, parts) in BUILDINGS.items():
        write("Templates/Buildings/%s.json" % name, obj(name, children=parts))
    write("Templates/Town/buildIcon.json", build_icon())
    write("Templates/Town/BuildCinematic.json", cinematic())
    write("Templates/Town/BuildBurst.json", burst())
    write("Templates/Town/BuildMapScreen.json", screen())
    make_plots_buildable()


if __name__ == "__main__":
    main()
