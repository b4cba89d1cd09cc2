#!/usr/bin/env python3
"""Writes the seven area map scenes (content/Scenes/<Map>.json) and the open
world's templates and animation controllers from procedural shapes.

Every map shares one frame: a 120 x 120 ground with walls at its edges, the
truck with its camera rig, the game manager, the map controller, the level
targets along a winding road, one entrance on the north edge, a garage
building and the screen canvases. A theme dresses it: ground and road
colours, houses, trees and props, water, crop fields and plots.

    python3 world/author_maps.py          (from the top of the tree)
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

TRUCK_LAYER = 8
CROP_LAYER = 9
WALL_LAYER = 10
MASK_LAYER = 1
HALF = 60.0
CAM_OFFSET = (0.0, 19.5, -14.5)   # within the 25-unit wall check of the camera
START = (-30.0, -52.0)


def r3(v):
    return [round(float(x), 3) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(shape, size, color, **extra):
    c = {"type": "MeshRenderer", "shape": shape, "size": r3(size), "color": color}
    c.update(extra)
    return c


def box_collider(size, center=(0, 0, 0), trigger=False, friction=None):
    c = {"type": "BoxCollider", "size": r3(size), "center": r3(center)}
    if trigger:
        c["is_trigger"] = True
    if friction is not None:
        c["friction"] = friction
    return c


def solid(name, pos, size, color, shape="box", rot=None, layer=None, fade=False, collide=True):
    """A block standing on the ground: pos is its foot, size its extent."""
    comps = [mesh(shape, size, color)]
    if collide:
        comps.append(box_collider(size))
    if fade:
        comps.append({"type": "MaskableObject"})
        layer = WALL_LAYER
    return obj(name, pos=(pos[0], pos[1] + size[1] / 2.0, pos[2]), rot=rot, comps=comps, layer=layer)


# ---------------------------------------------------------------- props

def house(name, x, z, wall, roof, w=7, d=6, h=4, yaw=0):
    body = solid(name, (x, 0, z), (w, h, d), wall, shape="rounded_box", rot=(0, yaw, 0), fade=True)
    body["children"] = [
        obj("Roof", pos=(0, h / 2 + 0.8, 0), rot=(0, 0, 0), comps=[mesh("rounded_box", (w + 0.6, 1.6, d + 0.6), roof)]),
        obj("Door", pos=(0, -h / 2 + 1.1, -d / 2 - 0.05), comps=[mesh("box", (1.2, 2.2, 0.1), "#6d4c41")]),
        obj("Window", pos=(w / 4, 0.3, -d / 2 - 0.05), comps=[mesh("box", (1.2, 1.0, 0.1), "#bde0fe")]),
    ]
    return body


def tower(name, x, z, color, w, d, h):
    t = solid(name, (x, 0, z), (w, h, d), color, fade=True)
    rows = []
    for i in range(int(h // 4)):
        rows.append(obj("Windows_%d" % i, pos=(0, -h / 2 + 2 + i * 4, -d / 2 - 0.05), comps=[mesh("box", (w * 0.8, 1.2, 0.1), "#cfe8ff")]))
    t["children"] = rows
    return t


def round_tree(name, x, z, leaves, trunk="#8d6e63", s=1.0):
    return obj(name, pos=(x, 0, z), comps=[box_collider((0.8 * s, 3 * s, 0.8 * s), (0, 1.5 * s, 0))], children=[
        obj("Trunk", pos=(0, 1.2 * s, 0), comps=[mesh("cylinder", (0.6 * s, 2.4 * s, 0.6 * s), trunk)]),
        obj("Leaves", pos=(0, 3.2 * s, 0), comps=[mesh("sphere", (3 * s, 3 * s, 3 * s), leaves)]),
    ])


def pine(name, x, z, s=1.0, snow=False):
    parts = [obj("Trunk", pos=(0, 0.8 * s, 0), comps=[mesh("cylinder", (0.5 * s, 1.6 * s, 0.5 * s), "#6d4c41")])]
    for i, (w, y) in enumerate(((3.2, 2.0), (2.4, 3.2), (1.5, 4.3))):
        parts.append(obj("Tier_%d" % i, pos=(0, y * s, 0), comps=[mesh("cylinder", (w * s, 1.2 * s, w * s), "#2d6a4f")]))
        if snow:
            parts.append(obj("Snow_%d" % i, pos=(0, (y + 0.65) * s, 0), comps=[mesh("cylinder", (w * 0.8 * s, 0.15, w * 0.8 * s), "#ffffff")]))
    return obj(name, pos=(x, 0, z), comps=[box_collider((0.8 * s, 3 * s, 0.8 * s), (0, 1.5 * s, 0))], children=parts)


def palm(name, x, z):
    return obj(name, pos=(x, 0, z), comps=[box_collider((0.7, 4, 0.7), (0, 2, 0))], children=[
        obj("Trunk", pos=(0, 2.5, 0), rot=(0, 0, 6), comps=[mesh("cylinder", (0.5, 5, 0.5), "#a1887f")]),
        obj("Fronds", pos=(0.3, 5.2, 0), comps=[mesh("sphere", (3.6, 1.0, 3.6), "#52b788")]),
        obj("Coconuts", pos=(0.3, 4.7, 0), comps=[mesh("sphere", (0.9, 0.7, 0.9), "#7f5539")]),
    ])


def cactus(name, x, z, h=3.0):
    return obj(name, pos=(x, 0, z), comps=[box_collider((0.8, h, 0.8), (0, h / 2, 0))], children=[
        obj("Stem", pos=(0, h / 2, 0), comps=[mesh("cylinder", (0.8, h, 0.8), "#40916c")]),
        obj("ArmL", pos=(-0.7, h * 0.6, 0), comps=[mesh("cylinder", (0.4, 1.2, 0.4), "#40916c")]),
        obj("ArmR", pos=(0.7, h * 0.45, 0), comps=[mesh("cylinder", (0.4, 1.0, 0.4), "#40916c")]),
    ])


def fence(name, x0, z0, x1, z1, color, posts=True):
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    kids = [obj("Rail", pos=(0, 0.6, 0), comps=[mesh("box", (0.15, 0.2, length), color)]),
            obj("Rail2", pos=(0, 1.0, 0), comps=[mesh("box", (0.15, 0.2, length), color)])]
    if posts:
        n = max(2, int(length // 3))
        for i in range(n + 1):
            kids.append(obj("Post_%d" % i, pos=(0, 0.6, -length / 2 + i * length / n), comps=[mesh("box", (0.25, 1.2, 0.25), color)]))
    return obj(name, pos=((x0 + x1) / 2, 0, (z0 + z1) / 2), rot=(0, yaw, 0),
               comps=[box_collider((0.3, 1.4, length), (0, 0.7, 0))], children=kids)


# ---------------------------------------------------------------- the frame of every map

def road_path():
    """Level target spots along a winding road, south to north, and the road pieces."""
    rows = [-38, -16, 6, 28]
    xs = [-30, -10, 10, 30]
    spots = []
    for i, z in enumerate(rows):
        order = xs if i % 2 == 0 else list(reversed(xs))
        for x in order:
            spots.append((x, z))
    pieces = []
    for z in rows:
        pieces.append(((0, z), (76, 7)))
    for i in range(len(rows) - 1):
        x = 38 if i % 2 == 0 else -38
        pieces.append(((x, (rows[i] + rows[i + 1]) / 2), (7, rows[i + 1] - rows[i] + 7)))
    pieces.append(((-38, (rows[-1] + 50) / 2), (7, 50 - rows[-1] + 7)))   # up to the entrance
    pieces.append(((0, 50), (76 + 7, 7)))
    pieces.append(((START[0], (-38 + START[1]) / 2), (7, -38 - START[1] + 7)))   # from the start
    return spots, pieces


def level_target(n, x, z, theme):
    side = 6.5
    return obj(str(n), pos=(x, 0, z + side), active=False, children=[
        obj("Pad", pos=(0, 0.06, 0), comps=[mesh("cylinder", (4.5, 0.12, 4.5), theme["pad"], unlit=True)]),
        obj("Post", pos=(0, 1.5, 1.4), comps=[mesh("cylinder", (0.25, 3, 0.25), "#5d4037")]),
        obj("Flag", pos=(0.8, 2.6, 1.4), comps=[mesh("box", (1.4, 0.9, 0.08), theme["flag"])]),
    ])


def truck(start):
    skins = []
    # The default body only: town/author_trucks.py (run after this) gives the truck every truck's body.
    looks = [("truck_03", "#ef476f")]
    for name, color in looks:
        skins.append(obj(name, active=(name == "truck_03"), children=[
            obj("Bed", pos=(0, 0.9, -0.5), comps=[mesh("rounded_box", (2.6, 0.7, 3.2), color)]),
            obj("Cab", pos=(0, 1.5, 1.5), comps=[mesh("rounded_box", (2.4, 1.8, 1.4), color)]),
            obj("Glass", pos=(0, 1.9, 2.21), comps=[mesh("box", (2.0, 0.7, 0.05), "#bde0fe")]),
            obj("Wheel_FL", pos=(-1.35, 0.5, 1.4), rot=(0, 0, 90), comps=[mesh("wheel", (1.0, 0.5, 1.0), "#2b2d42")]),
            obj("Wheel_FR", pos=(1.35, 0.5, 1.4), rot=(0, 0, 90), comps=[mesh("wheel", (1.0, 0.5, 1.0), "#2b2d42")]),
            obj("Wheel_BL", pos=(-1.35, 0.5, -1.3), rot=(0, 0, 90), comps=[mesh("wheel", (1.0, 0.5, 1.0), "#2b2d42")]),
            obj("Wheel_BR", pos=(1.35, 0.5, -1.3), rot=(0, 0, 90), comps=[mesh("wheel", (1.0, 0.5, 1.0), "#2b2d42")]),
        ]))
    return obj("Truck", tag="Player", layer=TRUCK_LAYER, pos=(start[0], 0.05, start[1]), comps=[
        {"type": "Rigidbody", "mass": 1.0, "drag": 1.5, "angular_drag": 5, "constraints": 112},
        box_collider((2.6, 1.6, 4.4), (0, 0.9, 0), friction=0.4),
        {"type": "AudioSource"},
        {"type": "CharacterControl", "trucks_skins": ["Truck/Skins/" + n for n, _ in looks],
         "look_transform": "Truck/Look", "arrow_transform": "Truck/Arrow",
         "crops_destruction_particle": "Truck/CropsParticle", "waterRipple": "Truck/Ripple",
         "teselation_mask": 1 << CROP_LAYER, "boat_swimming_animator": "Truck/Skins",
         "truck_idle_sound": "truck_idle", "truck_drive_sound": "truck_drive", "truck_stop_sound": "truck_stop"},
        {"type": "CargoManager", "base_transform": "Truck/CargoBed", "pick_up_sound": "collect_coin"},
    ], children=[
        obj("CargoBed", pos=(0, 1.8, -0.6)),
        obj("Skins", comps=[{"type": "Animator", "controller": "Animations/World/Swimming"}], children=skins),
        obj("Look", pos=(0, 4.2, 0)),
        obj("Arrow", pos=(0, 4.2, 0), children=[
            obj("Shaft", pos=(0, 0, 0.6), comps=[mesh("box", (0.35, 0.2, 1.6), "#ffd60a", unlit=True)]),
            obj("Tip", pos=(0, 0, 1.7), rot=(0, 45, 0), comps=[mesh("box", (0.9, 0.2, 0.9), "#ffd60a", unlit=True)]),
        ]),
        obj("CropsParticle", pos=(0, 0.8, 2.4), comps=[{"type": "ParticleSystem", "loop": True, "emission_rate": 30, "burst_count": 0,
                                                       "start_color": "#e9c46a", "end_color": "#e9c46a00", "start_size": 0.35,
                                                       "lifetime": 0.6, "start_speed": 3}]),
        obj("Ripple", pos=(0, 1.0, 0), comps=[{"type": "ParticleSystem", "loop": True, "emission_rate": 12, "burst_count": 0,
                                               "start_color": "#ffffffcc", "end_color": "#ffffff00", "start_size": 0.8, "end_size": 2.2,
                                               "lifetime": 1.0, "start_speed": 0.5, "gravity": 0, "spread": 90}]),
    ])


def camera_rig(start, fog_color):
    pos = (start[0] + CAM_OFFSET[0], CAM_OFFSET[1], start[1] + CAM_OFFSET[2])
    pitch = math.degrees(math.atan2(CAM_OFFSET[1], -CAM_OFFSET[2]))
    return obj("CameraRig", pos=pos, comps=[
        {"type": "CameraDamp", "maskCamera": "CameraRig/Pivot/MaskCamera", "target": "Truck",
         "layer_mask": (1 << WALL_LAYER) | (1 << MASK_LAYER), "walls_texture": "WallsOverlay/Walls",
         "curve": [[0, 0], [1, 1]]},
    ], children=[obj("Pivot", children=[
        obj("Main Camera", tag="MainCamera", rot=(pitch, 0, 0),
            comps=[{"type": "Camera", "field_of_view": 60, "culling_mask": ~(1 << MASK_LAYER), "background": fog_color}]),
        obj("MaskCamera", rot=(pitch, 0, 0),
            comps=[{"type": "Camera", "field_of_view": 60, "culling_mask": 1 << MASK_LAYER, "depth": 1,
                    "target_texture": "walls_mask", "background": [0, 0, 0, 0]}]),
    ])])


def entrance(theme):
    x, z = -38.0, 52.0
    return obj("Entrance", pos=(x, 0, z), comps=[
        box_collider((8, 4, 5), (0, 2, 0), trigger=True),
        {"type": "LevelEntry", "leave_point": "Entrance/LeavePoint", "entry_point": "Entrance/EntryPoint"},
    ], children=[
        obj("PostL", pos=(-4.5, 2.5, 3), comps=[mesh("box", (1, 5, 1), theme["gate"]), box_collider((1, 5, 1))]),
        obj("PostR", pos=(4.5, 2.5, 3), comps=[mesh("box", (1, 5, 1), theme["gate"]), box_collider((1, 5, 1))]),
        obj("Sign", pos=(0, 5.4, 3), comps=[mesh("rounded_box", (10, 1.2, 0.6), theme["gate"])]),
        obj("Barrier", pos=(0, 1.3, 3), comps=[mesh("box", (8, 0.3, 0.3), "#e63946"),
                                              {"type": "Animator", "controller": "Animations/World/Barrier"}]),
        obj("LeavePoint", pos=(0, 0.05, 0)),
        obj("EntryPoint", pos=(0, 0.05, -8)),
    ])


def garage(theme, x=44.0, z=-44.0):
    w, d, h = 9.0, 10.0, 5.0
    return obj("GarageBuilding", pos=(x, 0, z), children=[
        solid("WallBack", (0, 0, d / 2), (w, h, 0.6), theme["garage"]),
        solid("WallL", (-w / 2, 0, 0), (0.6, h, d), theme["garage"]),
        solid("WallR", (w / 2, 0, 0), (0.6, h, d), theme["garage"]),
        obj("Roof", pos=(0, h + 0.4, 0), comps=[mesh("rounded_box", (w + 1, 0.8, d + 1), theme["garage_roof"])]),
        obj("Door", pos=(0, h - 0.6, -d / 2), comps=[mesh("box", (w - 1, 1.2, 0.3), "#adb5bd"),
                                                      {"type": "Animator", "controller": "Animations/World/GarageDoor"}]),
        obj("Radius", pos=(0, 0.04, -d / 2 - 3), comps=[mesh("cylinder", (6, 0.05, 6), "#ffffff55", unlit=True)]),
        obj("GarageEntry", tag="Garage_Entry", pos=(0, 1.5, 0.5), comps=[box_collider((w - 2, 3, d - 2), trigger=True)]),
        obj("EntryPoint", pos=(0, 0.05, 1.5)),
        obj("GarageExit", pos=(0, 0.05, -d / 2 - 5), rot=(0, 180, 0)),
    ])


def canvases():
    return [
        obj("WallsOverlay", comps=[{"type": "Canvas", "sorting_order": 0}], children=[
            obj("Walls", comps=[{"type": "Image", "sprite": "walls_mask", "color": [1, 1, 1, 1], "size": [1080, 1920]}])]),
        obj("LevelButtons", comps=[{"type": "Canvas", "sorting_order": 2}]),
        obj("Hud", comps=[{"type": "Canvas", "sorting_order": 3}], children=[
            obj("DriveTutorial", comps=[{"type": "Image", "sprite": "finger", "color": "#ffffffd0", "anchor": [0, 0],
                                         "offset": [260, 300], "size": [160, 160]}]),
        ]),
    ]


def frame_of(name, map_type, theme, props, targets_levels, next_area, extra=None, first_plot=None):
    rnd = random.Random(name)
    start = START
    spots, pieces = road_path()
    objects = [
        obj("Sun", rot=(50, -30, 0), comps=[{"type": "Light", "color": theme.get("sun", "#fff8e7"), "shadow_distance": 70}]),
        obj("Environment", comps=[{"type": "Environment", "ambient": theme.get("ambient", "#8c99b3"),
                                    "fog": theme.get("fog", False), "fog_color": theme["sky"], "fog_start": 40, "fog_end": 110}]),
        obj("GameManager", comps=[{"type": "GameManager", "current_map": map_type, "transition_animator": "GameManager"},
                                  {"type": "Animator", "controller": "Animations/SceneTransition"}, {"type": "AudioSource"}]),
        obj("Ground", pos=(0, -0.5, 0), comps=[mesh("box", (2 * HALF + 40, 1, 2 * HALF + 40), theme["ground"]),
                                               box_collider((2 * HALF + 40, 1, 2 * HALF + 40), friction=0.8)]),
    ]
    roads = []
    for i, ((x, z), (w, d)) in enumerate(pieces):
        roads.append(obj("Road_%d" % i, pos=(x, 0.02, z), comps=[mesh("box", (w, 0.04, d), theme["road"], cast_shadows=False)]))
        if theme.get("stripes"):
            roads.append(obj("Stripe_%d" % i, pos=(x, 0.05, z), comps=[
                mesh("box", (max(0.2, w - 6.6) if w > d else 0.2, 0.02, max(0.2, d - 6.6) if d > w else 0.2), theme["stripes"], cast_shadows=False)]))
    objects.append(obj("Roads", children=roads))
    edges = []
    for i, (x, z, w, d) in enumerate(((0, HALF, 2 * HALF, 1), (0, -HALF, 2 * HALF, 1), (HALF, 0, 1, 2 * HALF), (-HALF, 0, 1, 2 * HALF))):
        edges.append(obj("Edge_%d" % i, pos=(x, 2, z), comps=[box_collider((w, 4, d))]))
        edges.append(obj("EdgeLook_%d" % i, pos=(x, 0.5, z), comps=[mesh("box", (w + 1, 1, d + 1), theme["edge"])]))
    objects.append(obj("MapEdge", children=edges))
    targets = [level_target(n, x, z, theme) for n, (x, z) in zip(targets_levels, spots)]
    objects.append(obj("LevelTargets", children=targets))
    objects.append(obj("Konfeti", active=False, children=[obj("Burst", pos=(0, 3, 0), comps=[
        {"type": "ParticleSystem", "loop": True, "emission_rate": 25, "burst_count": 20, "start_color": "#ff006e",
         "end_color": "#3a86ff00", "start_size": 0.4, "lifetime": 1.5, "start_speed": 6, "spread": 40, "play_on_awake": True}])]))
    objects.append(obj("Props", children=props(rnd, spots)))
    if extra:
        objects.extend(extra)
    objects.append(entrance(theme))
    objects.append(garage(theme, *theme.get("garage_at", (44.0, -44.0))))
    objects.append(truck(start))
    objects.append(camera_rig(start, theme["sky"]))
    objects.extend(canvases())
    controller = {"type": "LevelMap", "truck_transform": "Truck", "cam_transform": "CameraRig", "house_konfeti": "Konfeti",
                  "level_targets": ["LevelTargets/%d" % n for n in targets_levels], "drive_tutorial_con": "Hud/DriveTutorial",
                  "level_button_canvas_cont": "LevelButtons", "level_button_template": "Templates/World/LevelButton",
                  "next_area": next_area}
    if first_plot:
        controller["first_plot"] = first_plot
    objects.append(obj("LevelMap", comps=[controller]))
    return {"objects": objects}


def free_spot(rnd, spots, keep_out=9.0, road=6.0):
    """A place away from the roads, the targets, the start and the garage."""
    _, pieces = road_path()
    for _ in range(200):
        x, z = rnd.uniform(-55, 55), rnd.uniform(-55, 55)
        if any(abs(x - px) < w / 2 + road and abs(z - pz) < d / 2 + road for (px, pz), (w, d) in pieces):
            continue
        if any(math.hypot(x - sx, z - (sz + 6.5)) < keep_out for sx, sz in spots):
            continue
        if math.hypot(x - 44, z + 44) < 12 or math.hypot(x + 48, z + 40) < 12 or math.hypot(x - START[0], z - START[1]) < 8 or math.hypot(x + 38, z - 52) < 10:
            continue
        return x, z
    return None


def roadside_houses(rnd, spots, walls, roofs, prefix="House", tall=False):
    out = []
    rows = [-38, -16, 6, 28]
    for i, z in enumerate(rows):
        for j, x in enumerate((-20, 0, 20)):
            zz = z - 8.5
            if i == 0 and x == -20:
                continue
            if tall:
                out.append(tower("%s_%d_%d" % (prefix, i, j), x, zz, rnd.choice(walls), rnd.uniform(7, 9), 6, rnd.choice((8, 12, 16))))
            else:
                out.append(house("%s_%d_%d" % (prefix, i, j), x, zz, rnd.choice(walls), rnd.choice(roofs)))
    return out


# ---------------------------------------------------------------- the seven themes

def suburbs_props(rnd, spots):
    out = roadside_houses(rnd, spots, ["#ffb4a2", "#cdb4db", "#a2d2ff", "#ffe5a5", "#caffbf"], ["#c1121f", "#6d597a", "#3d405b"])
    for i in range(30):
        p = free_spot(rnd, spots)
        if p and all(math.hypot(p[0] - mx, p[1] - mz) > 10 for mx, mz in MISSION_SPOTS):
            out.append(round_tree("Tree_%d" % i, p[0], p[1], rnd.choice(["#52b788", "#40916c", "#74c69d"]), s=rnd.uniform(0.8, 1.3)))
    for i, z in enumerate((-16, 6, 28)):
        out.append(fence("Fence_%d" % i, -33, z - 12.5, 33, z - 12.5, "#ffffff"))
    out.append(solid("Mailbox", (6, 0, -47), (0.6, 1.3, 0.6), "#1d3557"))
    return out


MISSION_SPOTS = [(-46.0, -50.0), (0.0, -31.0), (-47.0, -24.0)]


def person(name, pos, yaw, colors, role):
    """A client of the delivery orders (or the pick-up place) with its ground ring."""
    return obj(name, pos=(pos[0], 0, pos[1]), rot=(0, yaw, 0), comps=[
        {"type": "MissionTarget", "char_animator": "Deliveries/%s/Figure" % name, "mesh_renderer": "Deliveries/%s/Figure/Body" % name,
         "materials": colors},
    ], children=[
        obj("Ring", pos=(0, 0.05, 0), comps=[mesh("cylinder", (5, 0.05, 5), role, unlit=True)]),
        obj("Figure", comps=[{"type": "Animator", "controller": "Animations/World/Client"}], children=[
            obj("Body", pos=(0, 0.8, 0), comps=[mesh("rounded_box", (0.8, 1.2, 0.5), colors[0])]),
            obj("Head", pos=(0, 1.75, 0), comps=[mesh("sphere", (0.6, 0.6, 0.6), "#f1c27d")]),
        ]),
    ])


def mission_hud():
    """A card in the top-left corner, clear of the level flags at the top centre: the countdown beside a clock,
    a box per box of the order that fills as it is loaded beside picked/total, the coins beside a coin.
    Hidden while no order runs; it drops in when one starts."""
    def label(name, text, x, y, w):
        return obj(name, comps=[{"type": "Label", "text": text, "font_size": 46, "anchor": [0, 1], "offset": [x, y],
                                 "size": [w, 64], "color": "#1d3557"}])
    def icon(name, sprite, color, x, y, side):
        return obj(name, comps=[{"type": "Image", "sprite": sprite, "color": color, "anchor": [0, 1], "offset": [x, y],
                                 "size": [side, side]}])
    boxes = [icon("Box_%d" % i, "box_empty", "#b5651d", 36 + i * 37, -120, 34) for i in range(7)]
    return obj("MissionHud", comps=[{"type": "Canvas", "sorting_order": 4}], children=[
        obj("MissionPanel", comps=[
            {"type": "Image", "sprite": "rounded", "color": "#ffffffee", "anchor": [0, 1], "pivot": [0, 1], "offset": [24, -24],
             "size": [362, 240]},
            {"type": "Animator", "controller": "Animations/World/MissionPanel"},
            {"type": "AudioSource"},
            {"type": "MissionManager", "timer_text": "MissionHud/MissionPanel/Timer", "cargo_count": "MissionHud/MissionPanel/Count",
             "coin_text": "MissionHud/MissionPanel/Coins", "coin_icon_transform": "MissionHud/MissionPanel/CoinIcon",
             "flying_coin": "Templates/UI/FlyingCoin", "flying_coin_sound": "flying_coin", "collect_coin_sound": "collect_coin",
             "bell_sound": "bell", "mission_targets": ["Deliveries/Client_1", "Deliveries/Client_2"],
             "mission_start_target": "Deliveries/PickUp", "cargo_template": "Templates/World/CargoBox"},
            {"type": "MissionPanel", "box_icons": ["MissionHud/MissionPanel/Box_%d" % i for i in range(7)]},
        ], children=[
            icon("ClockIcon", "clock", "#1d3557", 52, -45, 58), label("Timer", "0:20", 165, -45, 160),
        ] + boxes + [
            label("Count", "0/3", 314, -120, 86),
            icon("CoinIcon", "coin", "#ffffff", 52, -195, 58), label("Coins", "0", 165, -195, 180),
        ]),
    ])


def suburbs_extra():
    (px, pz), (c1x, c1z), (c2x, c2z) = MISSION_SPOTS
    loose = [obj("Cargo_%d" % i, pos=(x, 0.5, z), rot=(0, yaw, 0), comps=cargo_box()["components"])
             for i, (x, z, yaw) in enumerate(((-20, -50, 10), (26, -28, 40), (-48, 0, 0)))]
    return [obj("Deliveries", children=[
                person("PickUp", (px, pz), 90, ["#ffb703"], "#ffb70366"),
                person("Client_1", (c1x, c1z), 180, ["#3a86ff", "#8338ec", "#06d6a0"], "#06d6a066"),
                person("Client_2", (c2x, c2z), 90, ["#ef476f", "#118ab2", "#ffd166"], "#06d6a066"),
            ]),
            obj("LooseCargo", children=loose),
            mission_hud()]


def beach_props(rnd, spots):
    out = []
    for i, z in enumerate((-38, -16, 6, 28)):
        for j, x in enumerate((-20, 0, 20)):
            if x > 10:
                continue
            out.append(house("Hut_%d_%d" % (i, j), x, z - 8.5, rnd.choice(["#ffffff", "#caf0f8", "#ffd6a5"]), "#0096c7", w=6, d=5, h=3))
    for i in range(22):
        p = free_spot(rnd, spots)
        if p and p[0] < 30:
            out.append(palm("Palm_%d" % i, p[0], p[1]))
    for i in range(6):
        p = free_spot(rnd, spots, road=3)
        if p and p[0] < 30:
            out.append(obj("Umbrella_%d" % i, pos=(p[0], 0, p[1]), children=[
                obj("Pole", pos=(0, 1.3, 0), comps=[mesh("cylinder", (0.15, 2.6, 0.15), "#ffffff")]),
                obj("Shade", pos=(0, 2.7, 0), comps=[mesh("cylinder", (3, 0.3, 3), rnd.choice(["#ef476f", "#ffd166", "#118ab2"]))])]))
    return out


def beach_extra():
    # The sea along the east side: shallow water the truck swims through, a pier over it.
    return [
        obj("Sea", pos=(48, 1.0, 0), comps=[mesh("box", (24, 0.1, 120), "#48cae4aa", cast_shadows=False, receive_shadows=False)]),
        obj("Water", tag="Water", pos=(48, 1.0, 0), comps=[box_collider((24, 0.2, 120), trigger=True)]),
        obj("Pier", pos=(46, 1.5, 20), tag="Untagged", children=[
            obj("Deck", pos=(0, 0, 0), comps=[mesh("box", (16, 0.3, 4), "#a98467")]),
        ]),
        obj("Pier_Ray", pos=(46, 1.5, 20), comps=[box_collider((16, 0.3, 4), trigger=True)]),
    ]


def downtown_props(rnd, spots):
    out = roadside_houses(rnd, spots, ["#8d99ae", "#adb5bd", "#577590", "#4d908e", "#f9c74f"], [], prefix="Tower", tall=True)
    for i, z in enumerate((-38, -16, 6, 28)):
        for x in (-35, -15, 5, 25):
            out.append(obj("Lamp_%d_%d" % (i, x), pos=(x, 0, z + 4.2), comps=[box_collider((0.3, 4, 0.3), (0, 2, 0))], children=[
                obj("Pole", pos=(0, 2, 0), comps=[mesh("cylinder", (0.2, 4, 0.2), "#343a40")]),
                obj("Light", pos=(0, 4.1, 0), comps=[mesh("sphere", (0.7, 0.5, 0.7), "#fff3b0", unlit=True)])]))
    for i in range(8):
        p = free_spot(rnd, spots)
        if p:
            out.append(round_tree("Tree_%d" % i, p[0], p[1], "#2a9d8f", s=0.9))
    return out


def farm_props(rnd, spots):
    out = [
        solid("Barn", (-46, 0, -20), (10, 7, 12), "#bc4749", fade=True),
        obj("BarnRoof", pos=(-46, 7.6, -20), comps=[mesh("rounded_box", (11, 1.4, 13), "#6a040f")]),
        solid("Silo", (-46, 0, -5), (4, 10, 4), "#dee2e6", shape="cylinder"),
    ]
    for i in range(10):
        p = free_spot(rnd, spots, road=4)
        if p:
            out.append(obj("Hay_%d" % i, pos=(p[0], 0.8, p[1]), rot=(0, 0, 90), comps=[mesh("cylinder", (1.6, 1.6, 1.6), "#e9c46a"),
                                                                                      box_collider((1.6, 1.6, 1.6))]))
    for i in range(12):
        p = free_spot(rnd, spots)
        if p:
            out.append(round_tree("Tree_%d" % i, p[0], p[1], "#588157", s=1.1))
    for i, z in enumerate((-16, 6, 28)):
        out.append(fence("Fence_%d" % i, -33, z - 13, 33, z - 13, "#9c6644"))
    return out


def crop_field(name, x, z, w, d, color="#e9c46a"):
    """Crops the truck drives through: a look and a trigger quad on the crop layer, with texture coordinates."""
    quad = {"positions": [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0.5, 0, 0.5], [-0.5, 0, 0.5]], "indices": [0, 2, 1, 0, 3, 2],
            "uvs": [[0, 0], [1, 0], [1, 1], [0, 1]]}
    return obj(name, pos=(x, 0, z), children=[
        obj("Look", pos=(0, 0.3, 0), comps=[mesh("box", (w, 0.6, d), color)]),
        obj("Rows", pos=(0, 0.62, 0), comps=[mesh("box", (w * 0.95, 0.04, d * 0.95), "#b08968")]),
        obj("Field", layer=CROP_LAYER, pos=(0, 0.6, 0), scale=(w, 1, d), comps=[{"type": "MeshCollider", "is_trigger": True, "mesh": quad}]),
    ])


def farm_extra():
    # The first two lie between a fence and the road beside it, so the truck can drive through them end to end.
    return [crop_field("CropField_1", 20, -24, 26, 7), crop_field("CropField_2", -14, 19, 20, 7, "#ddb892"),
            crop_field("CropField_3", 46, 10, 10, 26)]


def western_props(rnd, spots):
    out = roadside_houses(rnd, spots, ["#b5838d", "#e5989b", "#bc6c25", "#dda15e"], ["#7f4f24", "#582f0e"], prefix="Saloon")
    for i in range(24):
        p = free_spot(rnd, spots, road=4)
        if p:
            out.append(cactus("Cactus_%d" % i, p[0], p[1], rnd.uniform(2.2, 3.8)))
    out.append(solid("Mesa_1", (-50, 0, 40), (12, 9, 14), "#9c6644"))
    out.append(solid("Mesa_2", (52, 0, 30), (10, 6, 10), "#b07d62"))
    out.append(solid("WaterTower", (50, 0, -20), (3, 6, 3), "#7f5539", shape="cylinder"))
    return out


def winter_props(rnd, spots):
    out = roadside_houses(rnd, spots, ["#e63946", "#a8dadc", "#f1faee", "#457b9d"], ["#ffffff"], prefix="Cabin")
    for i in range(30):
        p = free_spot(rnd, spots)
        if p:
            out.append(pine("Pine_%d" % i, p[0], p[1], rnd.uniform(0.9, 1.4), snow=True))
    for i in range(5):
        p = free_spot(rnd, spots, keep_out=12)
        if p:
            out.append(obj("Igloo_%d" % i, pos=(p[0], 0, p[1]), comps=[mesh("sphere", (5, 4, 5), "#f8f9fa"), box_collider((4, 2.5, 4), (0, 1.2, 0))]))
    out.append(obj("IceLake", pos=(-48, 0.05, -30), comps=[mesh("cylinder", (16, 0.08, 20), "#caf0f8", cast_shadows=False)]))
    out.append(obj("Snowman", pos=(8, 0, -46), comps=[box_collider((1.4, 3, 1.4), (0, 1.5, 0))], children=[
        obj("Bottom", pos=(0, 0.8, 0), comps=[mesh("sphere", (1.8, 1.8, 1.8), "#ffffff")]),
        obj("Head", pos=(0, 2.2, 0), comps=[mesh("sphere", (1.1, 1.1, 1.1), "#ffffff")]),
        obj("Nose", pos=(0, 2.2, -0.6), comps=[mesh("box", (0.15, 0.15, 0.5), "#f77f00")])]))
    return out


def build_props(rnd, spots):
    out = []
    for i in range(16):
        p = free_spot(rnd, spots)
        if p and p[0] < 25:
            out.append(round_tree("Tree_%d" % i, p[0], p[1], rnd.choice(["#52b788", "#95d5b2"]), s=rnd.uniform(0.8, 1.2)))
    return out


def plots():
    spots = [(-20, -47), (0, -25), (20, -25), (-20, -3), (0, -3), (20, 19), (0, 19), (-20, 19)]
    return obj("Plots", children=[obj("Plot_%d" % (i + 1), pos=(x, 0, z), children=[
        obj("Pad", pos=(0, 0.05, 0), comps=[mesh("rounded_box", (8, 0.1, 7), "#dee2e6", cast_shadows=False)]),
        obj("Mark", pos=(0, 0.11, 0), comps=[mesh("box", (6, 0.02, 0.4), "#adb5bd", cast_shadows=False)]),
    ]) for i, (x, z) in enumerate(spots)])


def build_extra():
    return [plots(),
            obj("Pond", pos=(46, 1.0, 20), comps=[mesh("cylinder", (18, 0.1, 24), "#4cc9f0aa", cast_shadows=False, receive_shadows=False)]),
            obj("Water", tag="Water", pos=(46, 1.0, 20), comps=[box_collider((16, 0.2, 22), trigger=True)]),
            crop_field("CropField_1", 44, -14, 14, 12)]


THEMES = {
    "Suburbs": dict(map_type=2, levels=range(1, 13), next_area=3, props=suburbs_props, extra=suburbs_extra,
                    theme=dict(ground="#8fd694", road="#6c757d", stripes="#ffffff", edge="#52b788", pad="#ffd166", flag="#ef476f",
                               gate="#f4a261", garage="#e5e5e5", garage_roof="#3a86ff", sky="#a9def9")),
    "Beach": dict(map_type=1, levels=range(25, 37), next_area=0, props=beach_props, extra=beach_extra,
                  theme=dict(ground="#f6e7b4", road="#e9c46a", stripes=None, edge="#ddb892", pad="#ff8fab", flag="#00b4d8",
                             gate="#00b4d8", garage="#ffffff", garage_roof="#0096c7", sky="#90e0ef", sun="#fffbe6",
                             garage_at=(-48.0, -40.0))),
    "Downtown": dict(map_type=0, levels=range(37, 49), next_area=4, props=downtown_props,
                     theme=dict(ground="#9ea7ad", road="#343a40", stripes="#ffd60a", edge="#495057", pad="#4cc9f0", flag="#f72585",
                                gate="#495057", garage="#adb5bd", garage_roof="#f72585", sky="#caf0f8", ambient="#7d8597")),
    "Farm": dict(map_type=3, levels=range(13, 25), next_area=1, props=farm_props, extra=farm_extra,
                 theme=dict(ground="#b5e48c", road="#a98467", stripes=None, edge="#7f5539", pad="#ffb703", flag="#d62828",
                            gate="#9c6644", garage="#e9edc9", garage_roof="#bc4749", sky="#bde0fe")),
    "Western": dict(map_type=4, levels=range(49, 61), next_area=5, props=western_props,
                    theme=dict(ground="#e9b872", road="#c08552", stripes=None, edge="#a0522d", pad="#f4a261", flag="#2a9d8f",
                               gate="#7f4f24", garage="#ddb892", garage_roof="#7f4f24", sky="#ffd6a5", sun="#ffe8cc",
                               fog=True)),
    "Winter": dict(map_type=5, levels=range(61, 72), next_area=-1, props=winter_props,
                   theme=dict(ground="#f1f5f9", road="#cbd5e1", stripes=None, edge="#e2e8f0", pad="#4895ef", flag="#e63946",
                              gate="#457b9d", garage="#f8f9fa", garage_roof="#1d3557", sky="#dbeafe", ambient="#a3b1c6", fog=True)),
    "BuildMap": dict(map_type=9, levels=[], next_area=-1, props=build_props, extra=build_extra, first_plot="Plots/Plot_1",
                     theme=dict(ground="#95d5b2", road="#8d99ae", stripes="#ffffff", edge="#74c69d", pad="#ffd166", flag="#ef476f",
                                gate="#3a86ff", garage="#e5e5e5", garage_roof="#ff006e", sky="#a9def9")),
}


# ---------------------------------------------------------------- templates and controllers

def level_button():
    star = lambda i: obj("Star%d" % i, comps=[{"type": "Image", "sprite": "star_empty", "color": "#ffd60a",
                                               "anchor": [0.5, 0.5], "offset": [(i - 1) * 70, 10], "size": [64, 64]}])
    return obj("LevelButton", comps=[
        {"type": "Image", "color": [1, 1, 1, 0], "size": [300, 230]},
        {"type": "Animator", "controller": "Animations/World/LevelButton"},
        {"type": "LevelButtonGUI", "level_text": "Body/Panel/LevelText", "stars_images": ["Body/Panel/Star0", "Body/Panel/Star1", "Body/Panel/Star2"],
         "active_star": "star_full", "inactive_star": "star_empty", "button_animator": "Body/Panel",
         "tutorial": "Body/Tutorial", "play_button": "Body/Panel", "play_text_obj": "Body/Panel/PlayText", "play_again_text_obj": "Body/Panel/PlayAgainText",
         "body": "Body"},
    ], children=[obj("Body", active=False, children=[
        # A dark rim behind the white panel, so the button reads on snow as on grass.
        obj("Backing", comps=[{"type": "Image", "sprite": "rounded", "color": "#1d3557", "size": [316, 246]}]),
        obj("Panel", comps=[
            {"type": "Button", "size": [300, 230]},
            {"type": "Image", "sprite": "rounded", "color": "#ffffffee"},
            {"type": "Animator", "controller": "Animations/UI/Pulse"},
        ], children=[
            obj("LevelText", comps=[{"type": "Label", "text": "LEVEL", "font_size": 46, "anchor": [0.5, 1], "offset": [0, -40],
                                     "size": [280, 60], "color": "#1d3557"}]),
            star(0), star(1), star(2),
            obj("PlayText", comps=[{"type": "Label", "text": "PLAY", "font_size": 44, "anchor": [0.5, 0], "offset": [0, 40],
                                    "size": [280, 56], "color": "#06d6a0", "outline": True}]),
            obj("PlayAgainText", active=False, comps=[{"type": "Label", "text": "PLAY AGAIN", "font_size": 38, "anchor": [0.5, 0],
                                                       "offset": [0, 40], "size": [280, 56], "color": "#118ab2"}]),
        ]),
        obj("Tutorial", comps=[{"type": "TutorialButton", "tutorial_cont": "Body/Tutorial/Hand"}], children=[
            obj("Hand", active=False, comps=[{"type": "Image", "sprite": "finger", "color": "#ffffff", "offset": [90, -120], "size": [120, 120]}])]),
    ])])


def cargo_box():
    return obj("CargoBox", comps=[
        mesh("box", (1, 1, 1), "#c68b59"),
        {"type": "Rigidbody", "mass": 10},
        {"type": "CargoBox", "meshes": ["box", "rounded_box"], "linematerial": "#fff3b0"},
    ])


def controllers():
    def simple(default, states, transitions, parameters):
        return {"parameters": parameters, "layers": [{"name": "Base", "default": default, "states": states, "transitions": transitions}]}
    return {
        "LevelButton": simple("level_button_out", [{"name": "level_button_out"}, {"name": "level_button_in"}],
                              [{"from": "level_button_out", "to": "level_button_in", "trigger": "in"},
                               {"from": "level_button_in", "to": "level_button_out", "trigger": "out"}],
                              {"in": "trigger", "out": "trigger"}),
        "Barrier": simple("barrier_closed", [{"name": "barrier_closed"}, {"name": "barrier_open", "duration": 3.0, "next": "barrier_closed"}],
                          [{"from": "any", "to": "barrier_open", "trigger": "DriveThrough"}], {"DriveThrough": "trigger"}),
        "GarageDoor": simple("door_closed", [{"name": "door_closed"}, {"name": "door_open"}],
                             [{"from": "door_closed", "to": "door_open", "bool": "door_closed", "value": False},
                              {"from": "door_open", "to": "door_closed", "bool": "door_closed", "value": True}], {"door_closed": "bool"}),
        "Client": simple("idle", [{"name": "idle"}, {"name": "wave", "duration": 2.0, "next": "idle"}, {"name": "dance"}, {"name": "lose"}],
                         [{"from": "any", "to": "wave", "trigger": "wave"}, {"from": "any", "to": "dance", "trigger": "dance"},
                          {"from": "any", "to": "lose", "trigger": "lose"}],
                         {"wave": "trigger", "dance": "trigger", "lose": "trigger"}),
        "MissionPanel": simple("hidden", [{"name": n} for n in ("hidden", "new_order", "pick_up", "deliver", "completed", "failed")],
                               [{"from": "any", "to": n, "trigger": n} for n in ("new_order", "pick_up", "deliver", "completed", "failed")],
                               {n: "trigger" for n in ("new_order", "pick_up", "deliver", "completed", "failed")}),
        "Swimming": simple("driving", [{"name": "driving"}, {"name": "swimming"}],
                           [{"from": "driving", "to": "swimming", "trigger": "in"}, {"from": "swimming", "to": "driving", "trigger": "out"}],
                           {"in": "trigger", "out": "trigger"}),
    }


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for name, t in THEMES.items():
        extra = t["extra"]() if "extra" in t else None
        doc = frame_of(name, t["map_type"], t["theme"], t["props"], list(t["levels"]), t["next_area"], extra, t.get("first_plot"))
        write("Scenes/%s.json" % name, doc)
    write("Templates/World/LevelButton.json", level_button())
    write("Templates/World/CargoBox.json", cargo_box())
    for name, c in controllers().items():
        write("Animations/World/%s.json" % name, c)


if __name__ == "__main__":
    main()
