#!/usr/bin/env python3
"""Writes the town's content: the building templates under Templates/Buildings,
the build icon, the build cinematic rig and the build map screen under
Templates/Town, and makes the build map's plots buildable (a trigger and a
BuildingPlaceholder on each, the screen as a template instance).
Run from the repository root: python3 town/author_town.py"""
import math
import os
import sys

from scene_parts import image as img, label, load, mesh, obj, part, write

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "world"))
from map_plans import PLANS  # noqa: E402


# name: (price, parts), in the order the panel shows them. Each building fits its 8 x 7 plot,
# and they come in the areas' styles: the suburbs' house and school, winter's snowy bakery,
# the west's store, the farm's barn, downtown's tower, the beach's dolphin fountain, a castle.
# The prices follow the coins a child earns (README, "Content"): the house after
# about three levels, the castle a long way off.
BUILDINGS = {
    "House": (150, [part("Walls", "box", (0, 1.5, 0), (5, 3, 4.5), "#ffe8d6"),
                    part("Roof", "box", (0, 3.4, 0), (5.8, 0.8, 5.2), "#e63946"),
                    part("Door", "box", (0, 0.9, -2.26), (1, 1.8, 0.05), "#8d5524"),
                    part("Chimney", "box", (1.6, 4.2, 0.8), (0.6, 1.2, 0.6), "#6d6875")]),
    "Bakery": (200, [part("Walls", "rounded_box", (0, 1.6, 0), (6, 3.2, 4.5), "#a98467"),
                     part("Roof", "box", (0, 3.5, 0), (6.6, 0.6, 5.1), "#ffffff"),
                     part("Chimney", "box", (1.8, 4.3, 0.8), (0.7, 1.2, 0.7), "#6c757d"),
                     part("Awning", "box", (0, 2.3, -2.6), (5, 0.2, 1.1), "#ff8fab"),
                     part("Bun", "sphere", (0, 4.4, -1.2), (1.6, 1.2, 1.6), "#e9c46a")]),
    "Shop": (300, [part("Walls", "box", (0, 1.75, 0), (6.5, 3.5, 5), "#dda15e"),
                   part("FalseFront", "box", (0, 4.1, -2.35), (6.7, 1.6, 0.3), "#bc6c25"),
                   part("Sign", "box", (0, 4.1, -2.55), (4.4, 0.8, 0.1), "#fefae0"),
                   part("Porch", "box", (0, 2.7, -3.2), (6.7, 0.2, 1.6), "#7f4f24"),
                   part("Door", "box", (0, 1.1, -2.52), (1.4, 2.2, 0.05), "#582f0e")]),
    "Barn": (350, [part("Walls", "box", (0, 2, 0), (6, 4, 5), "#bc4749"),
                   part("Roof", "box", (0, 4.3, 0), (6.4, 0.6, 5.4), "#f2e8cf"),
                   part("DoorL", "box", (-0.7, 1.3, -2.52), (1.3, 2.6, 0.05), "#ffffff"),
                   part("DoorR", "box", (0.7, 1.3, -2.52), (1.3, 2.6, 0.05), "#ffffff")]),
    "Tower": (450, [part("Body", "box", (0, 4, 0), (3.8, 8, 3.8), "#577590"),
                    part("WindowsLow", "box", (0, 2.4, -1.93), (3.2, 0.9, 0.05), "#cfe8ff"),
                    part("WindowsMid", "box", (0, 4.4, -1.93), (3.2, 0.9, 0.05), "#cfe8ff"),
                    part("WindowsHigh", "box", (0, 6.4, -1.93), (3.2, 0.9, 0.05), "#cfe8ff"),
                    part("Top", "box", (0, 8.3, 0), (2.4, 0.6, 2.4), "#f9c74f")]),
    "Fountain": (550, [part("Sand", "cylinder", (0, 0.1, 0), (7, 0.2, 6.6), "#f6e7b4"),
                       part("Basin", "cylinder", (0, 0.45, 0), (5.6, 0.7, 5.6), "#90e0ef"),
                       part("Water", "cylinder", (0, 0.82, 0), (5, 0.1, 5), "#00b4d8"),
                       part("Dolphin", "rounded_box", (0, 1.9, 0), (0.8, 2.2, 1.4), "#8d99ae", rot=(25, 0, 0)),
                       part("Spout", "sphere", (0, 3.3, 0.5), (1.0, 0.8, 1.0), "#caf0f8")]),
    "School": (700, [part("Walls", "box", (0, 2, 0), (7, 4, 5), "#ffd166"),
                     part("Roof", "box", (0, 4.2, 0), (7.4, 0.4, 5.4), "#118ab2"),
                     part("Clock", "cylinder", (0, 3.2, -2.55), (1.2, 0.05, 1.2), "#ffffff", rot=(90, 0, 0)),
                     part("Door", "box", (0, 1, -2.52), (1.6, 2, 0.05), "#073b4c")]),
    "Castle": (900, [part("Keep", "box", (0, 2.5, 0), (4, 5, 4), "#b7b7a4"),
                     part("TowerL", "cylinder", (-2.6, 3, -1.8), (1.6, 6, 1.6), "#a5a58d"),
                     part("TowerR", "cylinder", (2.6, 3, -1.8), (1.6, 6, 1.6), "#a5a58d"),
                     part("Gate", "box", (0, 1.2, -2.02), (1.6, 2.4, 0.05), "#6b705c"),
                     part("Banner", "box", (0, 4.2, -2.05), (1, 1.2, 0.05), "#7209b7")]),
}


def build_icon():
    """The plot's floating sign: a house to build, and under it what the cheapest building costs
    (in the coins' yellow, outlined, so it reads on every ground). Two drawings a plot."""
    cheapest = min(price for price, _ in BUILDINGS.values())
    return obj("buildIcon", comps=[{"type": "Button", "size": [130, 130]}, {"type": "Image", "sprite": "home", "color": "#ffd166"}],
               children=[obj("Price", comps=[label(str(cheapest), (170, 64), "#ffd166", 52, offset=[0, -95], outline=True)])])


def cinematic():
    camera = obj("CinematicCamera", pos=(0, 10, -17), rotation=[28, 0, 0], comps=[{"type": "Camera", "depth": 5}])
    return obj("BuildCinematic", comps=[{"type": "CinematicOrbit", "degrees_per_second": 40}, {"type": "ScreenCoverMark"}], children=[camera])


def burst():
    return obj("BuildBurst", comps=[{"type": "ParticleSystem", "play_on_awake": True, "loop": False, "burst_count": 40,
                                     "start_color": "#ffd166", "end_color": "#ffffff00", "start_size": 0.8, "end_size": 0.1,
                                     "start_speed": 7, "lifetime": 1.2, "emission_rate": 0, "spread": 60, "gravity": 6,
                                     "duration": 0.2}])


def coins():
    return obj("Coins", comps=[{"type": "Image", "sprite": "rounded", "color": "#1d355799", "anchor": [0, 1], "pivot": [0, 1],
                                "offset": [30, -30], "size": [300, 100]},
                               {"type": "ProgressCont", "coin_text": "./Count", "coin_icon_transform": "./Icon",
                                "flying_coin": "Templates/UI/FlyingCoin", "flying_coin_sound": "flying_coin",
                                "collect_coin_sound": "collect_coin"}], children=[
        obj("Icon", comps=[{"type": "Image", "sprite": "coin", "anchor": [0, 0.5], "offset": [55, 0], "size": [72, 72]}]),
        obj("Count", comps=[{"type": "Label", "text": "0", "font_size": 52, "color": "#ffffff", "anchor": [0.5, 0.5],
                             "offset": [40, 0], "size": [200, 80]}])])


# Coins a watched rewarded video gives on the build map: the cheapest building's price.
COIN_AD_REWARD = 150


def coin_ad_button():
    """Above the selection panel: a rewarded video for coins when a building is too dear.
    The coins fly to the screen's counter; the buildings' prices turn affordable with the stored total."""
    return obj("CoinAdButton", comps=[
        {"type": "Button", "size": [480, 160], "anchor": [0.5, 1], "pivot": [0.5, 0], "offset": [0, 24]},
        {"type": "Image", "sprite": "rounded", "color": "#ff9f1c"},
        {"type": "AdMoreButton", "reward_count": COIN_AD_REWARD, "button": "."}], children=[
        obj("Film", comps=[{"type": "Image", "sprite": "circle", "color": "#ffffff", "anchor": [0, 0.5], "offset": [95, 0], "size": [120, 120]}],
            children=[obj("Play", comps=[{"type": "Image", "sprite": "play", "color": "#ff9f1c", "offset": [6, 0], "size": [70, 70]}])]),
        obj("Amount", comps=[{"type": "Label", "text": "+%d" % COIN_AD_REWARD, "font_size": 62, "color": "#ffffff", "anchor": [0.5, 0.5],
                              "offset": [20, 0], "size": [200, 90], "outline": True}]),
        obj("Coin", comps=[{"type": "Image", "sprite": "coin", "anchor": [1, 0.5], "offset": [-60, 0], "size": [76, 76]}])])


# The building pictures on the panel's cards look at the building from in front and a little
# above (an orthographic view pitched down by PICTURE_PITCH degrees), so every face is an upright
# rectangle: a box shows its front in its own colour with its top above it in a lighter one, a
# cylinder a body between two ellipses, a sphere an ellipse. The shapes and colours are the
# building's own; all of them are atlas sprites, so the panel stays one drawing.
PICTURE_PITCH = 18
PICTURE_BOX = (176, 142)   # pixels the building is fitted into


def lighter(color, k=0.3):
    rgb = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(c + (255 - c) * k) for c in rgb)


def draw_order(boxes):
    """Painter's order of the parts' boxes (x0, x1, y0, y1, z0, z1), farthest first: what stands on
    another part comes after it, what stands in front of it too; otherwise the nearer front comes later.
    The front is the -z side, where the buildings have their doors."""
    eps = 0.02

    def after(a, b):
        if a[0] >= b[1] - eps or b[0] >= a[1] - eps:
            return None   # side by side: either order
        # Standing on the other (starting higher, its middle above the other's top): seen on it, so after it.
        if a[2] > b[2] + eps and (a[2] + a[3]) / 2 >= b[3] - eps:
            return True
        if b[2] > a[2] + eps and (b[2] + b[3]) / 2 >= a[3] - eps:
            return False
        # Wholly in front of the other: after it.
        if b[4] >= a[5] - eps:
            return True
        if a[4] >= b[5] - eps:
            return False
        return a[4] < b[4]
    n = len(boxes)
    before = [set() for _ in range(n)]
    for i in range(n):
        for j in range(i + 1, n):
            o = after(boxes[i], boxes[j])
            if o is True:
                before[i].add(j)
            elif o is False:
                before[j].add(i)
    order, done = [], set()
    while len(order) < n:
        ready = [i for i in range(n) if i not in done and before[i] <= done]
        if not ready:   # a cycle: take the farthest front
            ready = [i for i in range(n) if i not in done]
        i = max(ready, key=lambda k: (boxes[k][4], -k))
        order.append(i)
        done.add(i)
    return order


def picture_faces(parts):
    """The faces of a building as (sprite, colour, x0, y0, x1, y1) in world units on the picture, in drawing order."""
    cos_p, sin_p = math.cos(math.radians(PICTURE_PITCH)), math.sin(math.radians(PICTURE_PITCH))

    def h(yy, zz):
        return yy * cos_p + zz * sin_p
    boxes, faces = [], []
    for p in parts:
        m = p["components"][0]
        shape, (sx, sy, sz), color = m["shape"], m["size"], m["color"]
        x, y, z = p["position"]
        rx = math.radians(p.get("rotation", [0, 0, 0])[0])
        disc = shape == "cylinder" and abs(math.degrees(rx) - 90) < 1
        if disc:
            # Turned to face the front (a clock): a disc.
            sy, sz = sz, sy
        elif rx:
            sy, sz = abs(sy * math.cos(rx)) + abs(sz * math.sin(rx)), abs(sy * math.sin(rx)) + abs(sz * math.cos(rx))
        front, top, bottom = z - sz / 2, y + sy / 2, y - sy / 2
        boxes.append((x - sx / 2, x + sx / 2, bottom, top, front, z + sz / 2))
        mine = []
        if shape == "sphere" or disc:
            half = (sy * cos_p + (0 if disc else sz * sin_p)) / 2
            mine.append(("circle", color, x - sx / 2, h(y, z if not disc else front) - half, x + sx / 2, h(y, z if not disc else front) + half))
        elif shape == "cylinder":
            cap = sz * sin_p
            low, high = h(bottom, z), h(top, z)
            mine.append(("circle", color, x - sx / 2, low - cap / 2, x + sx / 2, low + cap / 2))
            mine.append(("white", color, x - sx / 2, low, x + sx / 2, high))
            mine.append(("circle", lighter(color), x - sx / 2, high - cap / 2, x + sx / 2, high + cap / 2))
        else:
            sprite = "rounded" if shape == "rounded_box" else "white"
            mine.append((sprite, lighter(color), x - sx / 2, h(top, front), x + sx / 2, h(top, front + sz)))
            mine.append((sprite, color, x - sx / 2, h(bottom, front), x + sx / 2, h(top, front)))
        faces.append(mine)
    return [f for i in draw_order(boxes) for f in faces[i]]


def building_picture(name, parts):
    """The card's picture: sky, a strip of grass and the building fitted on it."""
    faces = picture_faces(parts)
    x0, y0 = min(f[2] for f in faces), min(f[3] for f in faces)
    x1, y1 = max(f[4] for f in faces), max(f[5] for f in faces)
    k = min(PICTURE_BOX[0] / (x1 - x0), PICTURE_BOX[1] / (y1 - y0))
    mid_x, base = (x0 + x1) / 2, -70
    shapes = []
    for i, (sprite, color, a, b, c, d) in enumerate(faces):
        w, hgt = (c - a) * k, (d - b) * k
        if w < 1.5 or hgt < 1.5:
            continue
        shapes.append(obj("Face%d" % i, comps=[img(sprite, color, offset=[round((a + c) / 2 * k - mid_x * k, 1),
                                                                             round(base + ((b + d) / 2 - y0) * k, 1)],
                                                   size=[round(w, 1), round(hgt, 1)])]))
    return obj("Picture", comps=[img("rounded", "#d7f0ff", anchor=[0.5, 1], offset=[0, -104], size=[206, 184])], children=[
        obj("Grass", comps=[img("rounded", "#95d5b2", offset=[0, -78], size=[196, 28])])] + shapes)


def building_card(i, name, price, parts):
    col, row = i % 4, i // 4
    path = "./"
    return obj("Build_" + name, comps=[
        {"type": "BuildButton", "buildingToBuild": "Templates/Buildings/" + name, "buildingCost": price,
         "costPlaceholderImage": "./Badge", "coinsText": "./Badge/Price"},
        {"type": "Button", "size": [230, 330], "offset": [-360 + col * 240, 172 - row * 344]},
        {"type": "Image", "sprite": "rounded", "color": "#ffffff"},
        {"type": "BuildingCard", "picture": path + "Picture", "lock_icon": "./Lock", "built_tick": "./Tick",
         "background": ".", "price_label": "./Badge/Price"}], children=[
        building_picture(name, parts),
        obj("Lock", active=False, comps=[img("circle", "#1d3557", anchor=[1, 1], offset=[-58, -150], size=[92, 92])],
            children=[obj("Shape", comps=[img("lock", "#ffffff", size=[66, 66])])]),
        obj("Name", comps=[label(name, (216, 40), "#1d3557", 30, anchor=[0.5, 1], offset=[0, -222])]),
        obj("Badge", comps=[img("rounded", "#ffffff", anchor=[0.5, 0], offset=[0, 46], size=[196, 68])], children=[
            obj("Coin", comps=[img("coin", "#ffffff", anchor=[0, 0.5], offset=[36, 0], size=[52, 52])]),
            obj("Price", comps=[label(str(price), (116, 58), "#e76f51", 40, anchor=[0.5, 0.5], offset=[24, 0])])]),
        obj("Tick", active=False, comps=[img("circle", "#06d6a0", anchor=[1, 1], offset=[-30, -30], size=[70, 70])],
            children=[obj("Check", comps=[img("check", "#ffffff", size=[52, 52])])])])


def screen():
    buttons = [building_card(i, name, price, parts) for i, (name, (price, parts)) in enumerate(BUILDINGS.items())]
    panel = obj("SelectionPanel", active=False, comps=[{"type": "Image", "sprite": "rounded", "color": "#1d3557e6", "size": [1020, 880],
                                                          "offset": [0, -470]}, {"type": "ScreenCoverMark"}], children=[
        obj("Title", comps=[{"type": "Label", "text": "BUILD", "font_size": 56, "color": "#ffffff", "anchor": [0.5, 1],
                             "offset": [0, -50], "size": [600, 70]}]),
        obj("Buttons", comps=[{"type": "Image", "color": [1, 1, 1, 0], "size": [1000, 700], "offset": [0, -60]}], children=buttons),
        obj("CloseButton", comps=[{"type": "Button", "size": [100, 100], "anchor": [1, 1], "offset": [-60, -60]},
                                  {"type": "Image", "sprite": "close", "color": "#ffffff"}]),
        coin_ad_button()])
    return obj("BuildMapScreen", comps=[{"type": "Canvas", "sorting_order": 0},
                                        {"type": "BuildingMapUI", "saturationOnSprite": "rounded", "saturationOffSprite": "white",
                                         "selectionUI": "./SelectionPanel", "closeButton": "./SelectionPanel/CloseButton", "buildParticle": "Templates/Town/BuildBurst",
                                         "cinematicCamera": "Templates/Town/BuildCinematic", "buildingIcon": "Templates/Town/buildIcon"}],
               children=[coins(), panel])


def make_plots_buildable():
    doc = load("Scenes/BuildMap.json")
    objects = doc["objects"]
    for o in objects:
        if o["name"] != "Plots":
            continue
        for plot in o["children"]:
            plot["components"] = [{"type": "BoxCollider", "size": [7, 3, 6], "center": [0, 1.5, 0], "is_trigger": True},
                                  {"type": "BuildingPlaceholder"}]
    objects[:] = [o for o in objects if o.get("name") != "BuildMapScreen"]
    objects.append({"name": "BuildMapScreen", "template": "Templates/Town/BuildMapScreen"})
    write("Scenes/BuildMap.json", doc)


# ---------------------------------------------------------------- the area maps' screens

MAPS = ("Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap")
# The area cards in the panel: (map type, title, colour).
AREAS = [(2, "SUBURBS", "#8fd694"), (3, "FARM", "#b5e48c"), (1, "BEACH", "#90e0ef"),
         (0, "DOWNTOWN", "#adb5bd"), (4, "WESTERN", "#e9b872"), (5, "WINTER", "#dbeafe")]
# The hidden bonus level of each area map that has one, at the map plan's bonus spot.
BONUS_LEVELS = {"Suburbs": "Bonus_Level_01", "Farm": "Bonus_Level_02", "Beach": "Bonus_Level_03", "Downtown": "Bonus_Level_04"}


def bonus_spots():
    out = {}
    for scene, level in BONUS_LEVELS.items():
        x, z = PLANS[scene].bonus
        out[scene] = (level, x, z)
    return out


def text(value, size, color, font=56, **layout):
    return label(value, size, color, font, **layout)


def truck_icon(scale=1.0):
    """A little truck from UI shapes: a box, a cab and two wheels."""
    s = scale
    return [obj("Box", comps=[img("rounded", "#ffffff", offset=[-14 * s, 8 * s], size=[60 * s, 42 * s])]),
            obj("Cab", comps=[img("rounded", "#ffffff", offset=[30 * s, 2 * s], size=[30 * s, 30 * s])]),
            obj("WheelL", comps=[img("circle", "#1d3557", offset=[-26 * s, -20 * s], size=[20 * s, 20 * s])]),
            obj("WheelR", comps=[img("circle", "#1d3557", offset=[26 * s, -20 * s], size=[20 * s, 20 * s])])]


def map_buttons(scene):
    def corner(name, operation, y, color, icon_children, icon=None, children=None):
        button = obj(name, comps=[{"type": "Button", "anchor": [1, y], "offset": [-110, 0], "size": [170, 170],
                                   "on_click": [{"target": "MapButtons", "operation": operation},
                                                {"target": "GameManager", "operation": "PlayClick"}]},
                                  img("circle", color)],
                     children=(icon_children or [obj("Icon", comps=[img(icon, "#ffffff", size=[95, 95])])]) + (children or []))
        return button
    hand = obj("BuildMapHand", active=False, comps=[img("finger", "#ffffff", offset=[-150, -60], size=[150, 150]),
                                                    {"type": "Animator", "controller": "Animations/UI/Pulse"}])
    buttons = [corner("GarageButton", "EnterGarage", 0.74, "#ef476f", truck_icon(1.3)),
               corner("MapSelectButton", "OpenMapSelect", 0.54, "#3a86ff", None, icon="star_full")]
    if scene != "BuildMap":
        buttons.insert(1, corner("BuildMapButton", "GoToMapBuilder", 0.64, "#06d6a0", None, icon="home", children=[hand]))
        hand_path = "MapButtons/Buttons/BuildMapButton/BuildMapHand"
    else:
        # The build map keeps the hand (hidden) so visiting it ends the hint for good.
        buttons.append(hand)
        hand_path = "MapButtons/Buttons/BuildMapHand"
    return obj("MapButtons", comps=[{"type": "Canvas", "sorting_order": 4},
                                    {"type": "MapUIButtons", "buttons_to_hide_cont": "MapButtons/Buttons", "hand_pointer_buildMap": hand_path}],
               children=[obj("Buttons", comps=[{"type": "UiElement", "size": [1080, 1920], "raycast_target": False}], children=buttons)])


def area_card(i, map_type, title, color):
    col, row = i % 2, i // 2
    path = "AreaPanel/Panel/Cards/" + title
    return obj(title, comps=[{"type": "Button", "size": [440, 330], "offset": [-235 + col * 470, 360 - row * 360]},
                             img("rounded", color),
                             {"type": "AreaUI", "mapType": map_type, "enterButton": path, "playButton": path + "/Play",
                              "lockedButton": path + "/Locked", "locationIcon": path + "/Location", "starIcon": path + "/Star",
                              "mapProgress": path + "/Progress", "not_enough_stars_popup": "AreaPanel/StarsPopup"}], children=[
        obj("Title", comps=[text(title, (420, 70), "#1d3557", font=50, anchor=[0.5, 1], offset=[0, -45])]),
        obj("Location", comps=[img("home", "#1d3557", anchor=[0, 0.5], offset=[80, -5], size=[90, 90])]),
        obj("Star", comps=[img("star_full", "#ffd60a", anchor=[0, 0.5], offset=[80, -5], size=[100, 100])]),
        obj("Progress", comps=[text("0%", (260, 90), "#ffffff", font=64, anchor=[0.5, 0.5], offset=[55, -5], outline=True)]),
        obj("Play", comps=[img("circle", "#06d6a0", anchor=[0.5, 0], offset=[0, 60], size=[100, 100])],
            children=[obj("Icon", comps=[img("play", "#ffffff", size=[60, 60])])]),
        obj("Locked", comps=[{"type": "Button", "anchor": [0.5, 0], "offset": [0, 60], "size": [100, 100]}, img("circle", "#6c757d")],
            children=[obj("Icon", comps=[img("lock", "#ffffff", size=[60, 60])])]),
    ])


# Larger than any phone's screen, so a tall one is dimmed to its edges too.
DIM_SIZE = [4000, 4000]


def stars_popup(path):
    hide = [{"target": path, "operation": "Hide"}]
    return obj("StarsPopup", comps=[{"type": "Canvas", "sorting_order": 8}, {"type": "ScreenCoverMark"},
                                    {"type": "StarsLockPopUp", "message": "./Panel/Message", "animator": "."},
                                    {"type": "Animator", "controller": "Animations/UI/PopUp"}], children=[
        obj("Dim", comps=[{"type": "Button", "size": DIM_SIZE, "on_click": hide}, img("white", "#00000080")]),
        obj("Panel", comps=[img("rounded", "#ffffff", size=[860, 620])], children=[
            obj("LockIcon", comps=[img("lock", "#6c757d", anchor=[0.5, 1], offset=[-70, -120], size=[150, 150])]),
            obj("StarIcon", comps=[img("star_full", "#ffd60a", anchor=[0.5, 1], offset=[90, -120], size=[150, 150])]),
            obj("Message", comps=[text("", (800, 160), "#273043", offset=[0, -40])])]),
        obj("OkButton", comps=[{"type": "Button", "anchor": [0.5, 0.36], "size": [170, 170], "on_click": hide}, img("circle", "#06d6a0")],
            children=[obj("Icon", comps=[img("check", "#ffffff", size=[93, 93])])])])


def area_panel():
    cards = [area_card(i, t, title, color) for i, (t, title, color) in enumerate(AREAS)]
    return obj("AreaPanel", active=False, comps=[
        {"type": "Canvas", "sorting_order": 6}, {"type": "ScreenCoverMark"},
        {"type": "AreaSelectionUI", "backButtonUI": "AreaPanel/Panel/BackButton",
         "areas": ["AreaPanel/Panel/Cards/" + title for _, title, _ in AREAS]},
        {"type": "Animator", "controller": "Animations/Town/AreaPanel"}], children=[
        obj("Dim", comps=[img("white", "#00000099", size=DIM_SIZE)]),
        obj("Panel", comps=[img("rounded", "#ffffff", size=[1020, 1300], offset=[0, -40])], children=[
            obj("Title", comps=[text("MAP", (600, 90), "#1d3557", font=72, anchor=[0.5, 1], offset=[0, -70])]),
            obj("Cards", comps=[{"type": "UiElement", "size": [1000, 1100], "offset": [0, -60], "raycast_target": False}], children=cards),
            obj("BackButton", active=False, comps=[{"type": "Button", "anchor": [1, 1], "offset": [-40, -40], "size": [130, 130]},
                                                   img("circle", "#ef476f")],
                children=[obj("Icon", comps=[img("close", "#ffffff", size=[70, 70])])])]),
        stars_popup("AreaPanel/StarsPopup")])


def bonus_spot(name, x, z):
    root = "BonusSpot"
    stars = [obj("Star%d" % i, comps=[img("star_empty", "#ffd60a", anchor=[0.5, 0.5], offset=[(i - 1) * 70, 0], size=[64, 64])]) for i in range(3)]
    marker = obj(name, pos=(x, 0, z), children=[
        obj("Pad", pos=(0, 0.06, 0), comps=[{"type": "MeshRenderer", "shape": "cylinder", "size": [4, 0.12, 4], "color": "#ffd60a", "unlit": True}]),
        obj("Gift", pos=(0, 0.9, 0), comps=[{"type": "MeshRenderer", "shape": "rounded_box", "size": [1.4, 1.4, 1.4], "color": "#ff006e"}], children=[
            obj("Ribbon", comps=[{"type": "MeshRenderer", "shape": "box", "size": [1.5, 1.5, 0.3], "color": "#ffd60a"}]),
            obj("Bow", pos=(0, 0.8, 0), comps=[{"type": "MeshRenderer", "shape": "sphere", "size": [0.6, 0.4, 0.6], "color": "#ffd60a"}])])])
    # The panel is placed over the spot; its body shows while the panel's animation is in.
    body = obj("Body", active=False, comps=[{"type": "Button", "size": [320, 250],
                                             "on_click": [{"target": root, "operation": "PlayLevel"}, {"target": "GameManager", "operation": "PlayClick"}]},
                                            img("rounded", "#ffffffee")], children=[
        obj("Name", comps=[text("BONUS", (300, 60), "#ff006e", font=44, anchor=[0.5, 1], offset=[0, -35])]),
        obj("Stars", comps=[{"type": "UiElement", "size": [240, 70], "offset": [0, 10], "raycast_target": False}], children=stars),
        obj("Play", comps=[img("play", "#06d6a0", anchor=[0.5, 0], offset=[0, 45], size=[70, 70])])])
    panel = obj("Panel", comps=[{"type": "UiElement", "size": [320, 250], "raycast_target": False},
                                {"type": "Animator", "controller": "Animations/Town/BonusPanel"},
                                {"type": "StateVisibility", "target": "BonusSpot/Canvas/Panel/Body", "shown_state": "bonus_shown"}], children=[body])
    gui = {"type": "BonusLevelGUI", "m_hiddenLevel": "BonusSpot/" + name, "m_cont": "BonusSpot/Canvas/Panel",
           "m_levelText": "BonusSpot/Canvas/Panel/Body/Name", "m_stars": ["BonusSpot/Canvas/Panel/Body/Stars/Star%d" % i for i in range(3)],
           "m_animator": "BonusSpot/Canvas/Panel"}
    return obj(root, comps=[gui], children=[marker, obj("Canvas", comps=[{"type": "Canvas", "sorting_order": 2}], children=[panel])])


def garage_building(objects):
    g = next((o for o in objects if o.get("name") == "GarageBuilding"), None)
    if not g:
        return
    g["components"] = [{"type": "GarageBuilding", "player": "Truck", "entry_point": "GarageBuilding/EntryPoint",
                        "garage_exit": "GarageBuilding/GarageExit", "garage_door": "GarageBuilding/Door", "radius": "GarageBuilding/Radius"}]
    for c in g.get("children", []):
        if c.get("name") == "Door":
            mesh_c = next(m for m in c["components"] if m["type"] == "MeshRenderer")
            door = [m for m in c["components"] if m["type"] != "RollerDoor"]
            door.append({"type": "RollerDoor", "shutter": "GarageBuilding/Door", "closed_height": round(c["position"][1] + mesh_c["size"][1] / 2, 3),
                         "open_height": mesh_c["size"][1]})
            c["components"] = door


OWN = ("Showroom", "MapButtons", "AreaPanel", "BonusSpot", "Settings")


def place_map_screens():
    for scene in MAPS:
        doc = load("Scenes/%s.json" % scene)
        objects = [o for o in doc["objects"] if o.get("name") not in OWN]
        garage_building(objects)
        for o in objects:
            for c in o.get("components", []):
                if c["type"] == "LevelEntry":
                    c["areaSelection"] = "AreaPanel"
        # The showroom is part of the scene, so it exists before the truck's start prepares it.
        objects.append({"name": "Showroom", "template": "Templates/Trucks/Garage"})
        objects.append(map_buttons(scene))
        objects.append(area_panel())
        spots = bonus_spots()
        if scene in spots:
            objects.append(bonus_spot(*spots[scene]))
        doc["objects"] = objects
        write("Scenes/%s.json" % scene, doc)


def consent_switch(y=-230):
    """The personalised-ads switch: green with the knob right when on, grey with the knob left when off.
    Showing it reads the stored answer; flipping it answers through the privacy controller."""
    def look(name, color, knob_x, word, active=None):
        return obj(name, active=active, children=[
            obj("Track", comps=[img("rounded", color, size=[260, 120])]),
            obj("Knob", comps=[img("circle", "#ffffff", offset=[knob_x, 0], size=[100, 100])]),
            obj("Word", comps=[text(word, (120, 60), "#ffffff", font=42, offset=[-knob_x * 0.75, 0])])])
    return obj("ConsentToggle", comps=[
        {"type": "Toggle", "size": [260, 120], "offset": [0, y],
         "on_value_changed": [{"target": "PrivacyPopups", "operation": "ApplyConsentFromSettings"},
                              {"target": "GameManager", "operation": "PlayClick"}]},
        {"type": "TooglePersonalizedAds"},
        {"type": "SwitchLook", "on_look": "Settings/Panel/ConsentToggle/On", "off_look": "Settings/Panel/ConsentToggle/Off"}], children=[
        look("On", "#06d6a0", 70, "ON"),
        look("Off", "#adb5bd", -70, "OFF", active=False)])


def settings_popup():
    """Four round switches a child can tell apart by their pictures (sound, music, calm motion, the stick's side),
    each with its word under it, then the personalised-ads switch for the grown-ups."""
    hide = [{"target": "Settings", "operation": "Hide"}, {"target": "GameManager", "operation": "PlayClick"}]

    def switch(name, x, y, color, on_look, off_look, word):
        return [obj(name, comps=[{"type": "Toggle", "is_on": True, "size": [210, 210], "offset": [x, y]}, img("circle", color)],
                    children=[obj("On", children=on_look), obj("Off", active=False, children=off_look)]),
                obj(name.replace("Toggle", "Label"), comps=[text(word, (360, 70), "#1d3557", font=46, offset=[x, y - 150])])]

    cross = lambda: obj("Cross", comps=[img("close", "#ef476f", offset=[48, -40], size=[80, 80])])
    stick = lambda x: [obj("Ring", comps=[img("circle", "#1d3557", offset=[x, 0], size=[110, 110])]),
                       obj("Knob", comps=[img("circle", "#ffffff", offset=[x, 0], size=[56, 56])])]
    sparkles = [obj("Star%d" % i, comps=[img("star_full", "#ffd60a", offset=[dx, dy], size=[s, s])])
                for i, (dx, dy, s) in enumerate(((-40, 30, 80), (38, 40, 60), (10, -45, 70)))]
    rows = (switch("SoundToggle", -190, 430, "#3a86ff",
                   [obj("Speaker", comps=[img("play", "#ffffff", offset=[-16, 0], size=[110, 110])]),
                    obj("Wave", comps=[img("ring", "#ffffff", offset=[30, 0], size=[90, 120])])],
                   [obj("Speaker", comps=[img("play", "#ffffff88", offset=[-16, 0], size=[110, 110])]), cross()], "SOUND")
            + switch("MusicToggle", 190, 430, "#8338ec",
                     [obj("Note", comps=[img("note", "#ffffff", size=[130, 130])])],
                     [obj("Note", comps=[img("note", "#ffffff88", size=[130, 130])]), cross()], "MUSIC")
            + switch("MotionToggle", -190, 110, "#ff9f1c", sparkles,
                     [obj("Star", comps=[img("star_full", "#ffffffaa", size=[90, 90])])], "MOTION")
            + switch("HandToggle", 190, 110, "#06a77d", stick(45), stick(-45), "STICK"))
    popup = {"type": "SettingsPopUp", "animator": "."}
    for key, name in (("sound", "Sound"), ("music", "Music"), ("motion", "Motion")):
        popup.update({key + "_toggle": "Settings/Panel/%sToggle" % name, key + "_on_icon": "Settings/Panel/%sToggle/On" % name,
                      key + "_off_icon": "Settings/Panel/%sToggle/Off" % name})
    popup.update({"hand_toggle": "Settings/Panel/HandToggle", "hand_right_icon": "Settings/Panel/HandToggle/On",
                  "hand_left_icon": "Settings/Panel/HandToggle/Off"})
    return obj("Settings", comps=[{"type": "Canvas", "sorting_order": 7}, popup,
                                  {"type": "Animator", "controller": "Animations/UI/PopUp"}], children=[
        obj("Dim", comps=[{"type": "Button", "size": DIM_SIZE, "on_click": hide}, img("white", "#00000080")]),
        obj("Panel", comps=[img("rounded", "#ffffff", size=[900, 1500])], children=[
            obj("Title", comps=[text("SETTINGS", (700, 90), "#1d3557", font=70, anchor=[0.5, 1], offset=[0, -70])])]
            + rows + [
            obj("ConsentLabel", comps=[text("Personalised ads", (700, 70), "#1d3557", font=46, offset=[0, -170])]),
            consent_switch(-270)]),
        obj("OkButton", comps=[{"type": "Button", "offset": [0, -560], "size": [170, 170], "on_click": hide}, img("circle", "#06d6a0")],
            children=[obj("Icon", comps=[img("check", "#ffffff", size=[93, 93])])])])


def consent_settings_toggle(objects):
    """The privacy controller answers with the settings' switch when it is flipped."""
    for o in objects:
        if o.get("template") == "Templates/Services/PrivacyPopups":
            o.setdefault("override", {}).setdefault("PrivacyAndConsentController", {})["settings_toggle"] = "Settings/Panel/ConsentToggle"


def place_start_menu():
    doc = load("Scenes/StartMenu.json")
    objects = [o for o in doc["objects"] if o.get("name") not in OWN]
    for o in objects:
        for b in o.get("children", []):
            if b.get("name") == "SettingsButton":
                button = next(c for c in b["components"] if c["type"] == "Button")
                button["on_click"] = [{"target": "Settings", "operation": "Show"}, {"target": "GameManager", "operation": "PlayClick"}]
                # A cog, the picture of settings a child knows from phones and tablets.
                for icon in b.get("children", []):
                    if icon.get("name") == "Icon":
                        for c in icon["components"]:
                            if c["type"] == "Image":
                                c["sprite"], c["size"] = "gear", [104, 104]
    objects.append({"name": "Showroom", "template": "Templates/Trucks/Garage"})
    objects.append(settings_popup())
    consent_settings_toggle(objects)
    doc["objects"] = objects
    write("Scenes/StartMenu.json", doc)


def controllers():
    write("Animations/Town/AreaPanel.json", {"parameters": {"enabled": "bool"}, "layers": [{
        "name": "Base", "default": "area_panel_closed",
        "states": [{"name": "area_panel_closed"}, {"name": "area_panel_open"}, {"name": "area_panel_closing", "duration": 0.2, "next": "area_panel_closed"}],
        "transitions": [{"from": "area_panel_closed", "to": "area_panel_open", "bool": "enabled", "value": True},
                        {"from": "area_panel_closing", "to": "area_panel_open", "bool": "enabled", "value": True},
                        {"from": "area_panel_open", "to": "area_panel_closing", "bool": "enabled", "value": False}]}]})
    write("Animations/Town/BonusPanel.json", {"parameters": {"in": "trigger", "out": "trigger"}, "layers": [{
        "name": "Base", "default": "bonus_hidden",
        "states": [{"name": "bonus_hidden"}, {"name": "bonus_shown"}],
        "transitions": [{"from": "any", "to": "bonus_shown", "trigger": "in"}, {"from": "any", "to": "bonus_hidden", "trigger": "out"}]}]})


def main():
    for name, (_, parts) in BUILDINGS.items():
        write("Templates/Buildings/%s.json" % name, obj(name, children=parts))
    write("Templates/Town/buildIcon.json", build_icon())
    write("Templates/Town/BuildCinematic.json", cinematic())
    write("Templates/Town/BuildBurst.json", burst())
    write("Templates/Town/BuildMapScreen.json", screen())
    make_plots_buildable()
    controllers()
    place_map_screens()
    place_start_menu()


if __name__ == "__main__":
    main()
