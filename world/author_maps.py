#!/usr/bin/env python3
"""Writes the seven area map scenes (content/Scenes/<Map>.json) and the open
world's templates and animation controllers from procedural shapes.

Each map is laid out from its plan (world/map_plans.py): its road network
(with a RoadNetwork component the game follows), its start, its entrance on
the edge, its level targets on the roads in play order, its garage and,
where it runs delivery orders, their pick-up place, clients and loose boxes;
the ground with walls at its edges; the truck with its camera rig, the game
manager, the map controller and the screen canvases. Its place
(world/author_places.py) dresses it: the landmark, the buildings, the
theme's props along the roads, water and crop fields.

    python3 world/author_maps.py          (from the top of the tree)
"""
import json
import math
import os
import random

from author_places import PLACES, Dresser, kept_out, plots
from map_plans import HALF, PLANS
from map_shapes import CROP_LAYER, MASK_LAYER, TRUCK_LAYER, WALL_LAYER, box_collider, mesh, obj, solid
from road_net import PAVEMENT, WIDTH

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# The camera rig stands behind and above the truck (within the camera's 25-unit wall check)
# and looks down less steeply than at the truck, so the truck sits in the lower third of
# the screen and the road 15-20 units ahead in its middle, upright or in a landscape window.
CAM_OFFSET = (0.0, 21.5, -11.5)
CAM_PITCH = 44.0
TARGET_STEP = (50.0, 150.0)       # road units between consecutive level targets (5-15 s at 10 units a second)
FLAG_SIDE = WIDTH / 2 + 1.2       # the flag stands beside the road, the pad lies on it
PARK_LANE = 1.6                   # a returning truck parks in the lane, off the road's centre line
PEOPLE_APART = 10.0               # the pick-up place and the clients from each other, the flags, the start and the entrance


# ---------------------------------------------------------------- roads

def roads(plan, theme):
    net = plan.net
    out = []
    for i, (a, b) in enumerate(net.edges):
        (ax, az), (bx, bz) = net.pos[a], net.pos[b]
        length = net.length(a, b)
        yaw = net.heading(a, b)
        mid = ((ax + bx) / 2, 0.02, (az + bz) / 2)
        out.append(obj("Road_%d" % i, pos=mid, rot=(0, yaw, 0), comps=[mesh("box", (WIDTH, 0.04, length), theme["road"], cast_shadows=False)]))
        if theme.get("stripes") and length > WIDTH + 2:
            out.append(obj("Stripe_%d" % i, pos=(mid[0], 0.05, mid[2]), rot=(0, yaw, 0),
                           comps=[mesh("box", (0.25, 0.02, length - WIDTH - 1), theme["stripes"], cast_shadows=False)]))
        if theme.get("kerb"):
            for k in (-1, 1):
                cx, cz = math.cos(math.radians(yaw)) * k * (WIDTH / 2 + 0.3), -math.sin(math.radians(yaw)) * k * (WIDTH / 2 + 0.3)
                out.append(obj("Kerb_%d_%d" % (i, k), pos=(mid[0] + cx, 0.03, mid[2] + cz), rot=(0, yaw, 0),
                               comps=[mesh("box", (0.6, 0.06, max(0.5, length - WIDTH)), theme["kerb"], cast_shadows=False)]))
    # Every junction a round patch, so pieces meeting at an angle join; dead ends a turning circle.
    for name in net.names:
        x, z = net.pos[name]
        d = WIDTH + 5 if name in plan.dead_ends else WIDTH
        out.append(obj("Junction_%s" % name, pos=(x, 0.021, z), comps=[mesh("cylinder", (d, 0.04, d), theme["road"], cast_shadows=False)]))
    return out


def map_edge(theme):
    edges = []
    for i, (x, z, w, d) in enumerate(((0, HALF, 2 * HALF, 1), (0, -HALF, 2 * HALF, 1), (HALF, 0, 1, 2 * HALF), (-HALF, 0, 1, 2 * HALF))):
        edges.append(obj("Edge_%d" % i, pos=(x, 2, z), comps=[box_collider((w, 4, d))]))
        edges.append(obj("EdgeLook_%d" % i, pos=(x, 0.5, z), comps=[mesh("box", (w + 1, 1, d + 1), theme["edge"])]))
    return obj("MapEdge", children=edges)


# ---------------------------------------------------------------- level targets

def level_target(n, plan, x, z, theme, next_goal):
    """A pad on the road with a tall flag beside it, and the spot a truck coming
    back from the level parks on: in the lane, facing along the road the way to
    the next goal (the next level's target, or the entrance after the last)."""
    net = plan.net
    yaw = net.road_yaw_at((x, z))
    a = math.radians(yaw)
    ahead = (x + math.sin(a) * 3, z + math.cos(a) * 3)
    behind = (x - math.sin(a) * 3, z - math.cos(a) * 3)
    park_yaw = yaw if net.drive_distance(ahead, next_goal) <= net.drive_distance(behind, next_goal) else yaw + 180
    right = (math.cos(a), -math.sin(a))
    # The flag goes on the side away from the map's middle, where it is seen over the road.
    side = 1 if right[0] * -x + right[1] * -z < 0 else -1
    fx, fz = right[0] * FLAG_SIDE * side, right[1] * FLAG_SIDE * side
    return obj(str(n), pos=(x, 0, z), active=False, children=[
        obj("Pad", pos=(0, 0.06, 0), comps=[mesh("cylinder", (5, 0.12, 5), theme["pad"], unlit=True)]),
        obj("Post", pos=(fx, 3, fz), comps=[mesh("cylinder", (0.3, 6, 0.3), "#5d4037")]),
        obj("Flag", pos=(fx + right[0] * side * 1.2, 5.1, fz + right[1] * side * 1.2), rot=(0, yaw + 90, 0),
            comps=[mesh("box", (2.4, 1.5, 0.1), theme["flag"])]),
        obj("Parking", pos=(-right[0] * PARK_LANE * side, 0, -right[1] * PARK_LANE * side), rot=(0, park_yaw, 0)),
    ])


def check_plan(name, plan):
    """Each target on a road and 50-150 units of road after the one before (the first after the start)."""
    net = plan.net
    points = [plan.start[0]] + list(plan.targets)
    for i, (p, q) in enumerate(zip(points, points[1:])):
        d = net.drive_distance(p, q)
        if not TARGET_STEP[0] <= d <= TARGET_STEP[1]:
            raise SystemExit("%s: level target %d lies %.1f units of road after the one before" % (name, i + 1, d))
    for p in points + [plan.entrance[0]] + ([plan.bonus] if plan.bonus else []):
        if net.distance_to_road(p) > 0.5:
            raise SystemExit("%s: %s is off the road" % (name, p))
    if plan.deliveries:
        check_deliveries(name, plan)


def check_deliveries(name, plan):
    """The pick-up place and the clients on a pavement (not on another road), out of the water, apart from
    each other and from the flags, the start, the entrance and the garage door; each client 5-15 s of
    driving from the pick-up place. The loose boxes on dry ground too."""
    net = plan.net
    people = [p for p, _ in plan.deliveries.people(net)]
    (gx, gz), gyaw = plan.garage
    a = math.radians(gyaw)
    landmarks = list(plan.targets) + [plan.start[0], plan.entrance[0], (gx - math.sin(a) * 8, gz - math.cos(a) * 8)]
    landmarks += [plan.bonus] if plan.bonus else []
    for i, p in enumerate(people):
        if net.distance_to_road(p) < PAVEMENT - 0.05:
            raise SystemExit("%s: delivery place %s stands on a road" % (name, p))
        for q in landmarks + people[:i]:
            if math.hypot(p[0] - q[0], p[1] - q[1]) < PEOPLE_APART:
                raise SystemExit("%s: delivery place %s stands %.1f units from %s" % (name, p, math.hypot(p[0] - q[0], p[1] - q[1]), q))
        if i and not TARGET_STEP[0] <= net.drive_distance(people[0], p) <= TARGET_STEP[1]:
            raise SystemExit("%s: client %s lies %.1f units of road from the pick-up place" % (name, p, net.drive_distance(people[0], p)))
    for p in people + [p for p, _ in plan.deliveries.boxes(net)]:
        if kept_out(name, p[0], p[1], 2.5):
            raise SystemExit("%s: %s stands in the water" % (name, p))


# ---------------------------------------------------------------- the frame of every map

def entrance(plan, theme):
    (x, z), yaw = plan.entrance
    return obj("Entrance", pos=(x, 0, z), rot=(0, yaw, 0), comps=[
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


def garage(plan, theme):
    (x, z), yaw = plan.garage
    w, d, h = 9.0, 10.0, 5.0
    return obj("GarageBuilding", pos=(x, 0, z), rot=(0, yaw, 0), children=[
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


def reserve_frame(ds, plan):
    (sx, sz), _ = plan.start
    ds.reserve(sx, sz, 6)
    (ex, ez), _ = plan.entrance
    ds.reserve(ex, ez, 11)
    (gx, gz), gyaw = plan.garage
    ds.reserve(gx, gz, 8)
    a = math.radians(gyaw)
    ds.reserve(gx - math.sin(a) * 8, gz - math.cos(a) * 8, 4)
    for x, z in list(plan.targets) + ([plan.bonus] if plan.bonus else []):
        ds.reserve(x, z, 7.5)
    # The pick-up place and the clients keep their ring and the lane beside it clear, and may
    # stand between the houses or huts along their road.
    for (x, z), _ in plan.deliveries.people(plan.net) if plan.deliveries else []:
        ds.reserve(x, z, 4.5)
    for (x, z), _ in plan.deliveries.boxes(plan.net) if plan.deliveries else []:
        ds.reserve(x, z, 1.5)


def frame_of(name, t):
    plan = PLANS[name]
    check_plan(name, plan)
    theme = t["theme"]
    rnd = random.Random(name)
    (sx, sz), syaw = plan.start
    objects = [
        obj("Sun", rot=(50, -30, 0), comps=[{"type": "Light", "color": theme.get("sun", "#fff8e7"), "shadow_distance": 70}]),
        obj("Environment", comps=[{"type": "Environment", "ambient": theme.get("ambient", "#8c99b3"),
                                    "fog": theme.get("fog", False), "fog_color": theme["sky"], "fog_start": 40, "fog_end": 110}]),
        obj("GameManager", comps=[{"type": "GameManager", "current_map": t["map_type"], "transition_animator": "GameManager"},
                                  {"type": "Animator", "controller": "Animations/SceneTransition"}, {"type": "AudioSource"}]),
        # The ground runs on beyond the edges, so the camera near an edge sees more of the place, not the sky.
        obj("Ground", pos=(0, -0.5, 0), comps=[mesh("box", (2 * HALF + 160, 1, 2 * HALF + 160), theme["ground"]),
                                               box_collider((2 * HALF + 160, 1, 2 * HALF + 160), friction=0.8)]),
        obj("Roads", children=roads(plan, theme)),
        obj("RoadNetwork", comps=[plan.net.component()]),
        map_edge(theme),
    ]
    levels = list(t["levels"])
    assert len(levels) == len(plan.targets), name
    goals = list(plan.targets[1:]) + [plan.entrance[0]]
    objects.append(obj("LevelTargets", children=[level_target(n, plan, x, z, theme, goal)
                                                 for n, (x, z), goal in zip(levels, plan.targets, goals)]))
    objects.append(obj("Konfeti", active=False, children=[obj("Burst", pos=(0, 3, 0), comps=[
        {"type": "ParticleSystem", "loop": True, "emission_rate": 25, "burst_count": 20, "start_color": "#ff006e",
         "end_color": "#3a86ff00", "start_size": 0.4, "lifetime": 1.5, "start_speed": 6, "spread": 40, "play_on_awake": True}])]))
    ds = Dresser(plan, rnd, name)
    reserve_frame(ds, plan)
    extra = []
    if name == "BuildMap":
        extra.append(plots(ds))
    props, place_extra = PLACES[name](ds)
    objects.append(obj("Props", children=props))
    objects.extend(extra + place_extra)
    if plan.deliveries:
        objects.extend(deliveries(name, plan))
    objects.append(entrance(plan, theme))
    objects.append(garage(plan, theme))
    objects.append(truck((sx, sz), syaw))
    objects.append(camera_rig((sx, sz), theme["sky"]))
    objects.extend(canvases())
    controller = {"type": "LevelMap", "truck_transform": "Truck", "cam_transform": "CameraRig", "house_konfeti": "Konfeti",
                  "level_targets": ["LevelTargets/%d" % n for n in levels], "drive_tutorial_con": "Hud/DriveTutorial",
                  "level_button_canvas_cont": "LevelButtons", "level_button_template": "Templates/World/LevelButton",
                  "next_area": t["next_area"]}
    if t.get("first_plot"):
        controller["first_plot"] = t["first_plot"]
    objects.append(obj("LevelMap", comps=[controller]))
    return {"objects": objects}


def truck(start, yaw):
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
    return obj("Truck", tag="Player", layer=TRUCK_LAYER, pos=(start[0], 0.05, start[1]), rot=(0, yaw, 0), comps=[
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
    pitch = CAM_PITCH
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


def person(name, pos, yaw, colors, role, dress=()):
    """A client of the delivery orders (or the pick-up place) with its ground ring; dress are the
    parts (a hat, glasses) worn on the figure, which turns to face the truck."""
    return obj(name, pos=(pos[0], 0, pos[1]), rot=(0, yaw, 0), comps=[
        {"type": "MissionTarget", "char_animator": "Deliveries/%s/Figure" % name, "mesh_renderer": "Deliveries/%s/Figure/Body" % name,
         "materials": colors},
    ], children=[
        obj("Ring", pos=(0, 0.05, 0), comps=[mesh("cylinder", (5, 0.05, 5), role, unlit=True)]),
        obj("Figure", comps=[{"type": "Animator", "controller": "Animations/World/Client"}], children=[
            obj("Body", pos=(0, 0.8, 0), comps=[mesh("rounded_box", (0.8, 1.2, 0.5), colors[0])]),
            obj("Head", pos=(0, 1.75, 0), comps=[mesh("sphere", (0.6, 0.6, 0.6), "#f1c27d")]),
        ] + [obj(n, pos=at, rot=rot, comps=[mesh(shape, size, color)]) for n, shape, at, size, color, rot in dress]),
    ])


# What the folk of an area wear, as parts of a figure whose head is 0.6 across at 1.75 up; its face looks along +z.
def straw_hat(band):
    return [("HatBrim", "cylinder", (0, 2.0, 0), (1.3, 0.06, 1.3), "#e9c46a", None),
            ("HatCrown", "cylinder", (0, 2.17, 0), (0.62, 0.3, 0.62), "#e9c46a", None),
            ("HatBand", "cylinder", (0, 2.08, 0), (0.64, 0.1, 0.64), band, None)]


def cap(color):
    return [("Cap", "sphere", (0, 1.98, 0), (0.64, 0.36, 0.64), color, None),
            ("Peak", "box", (0, 1.95, 0.36), (0.5, 0.06, 0.36), color, None)]


def overall_straps(color):
    return [("StrapL", "box", (-0.2, 1.05, 0.26), (0.12, 0.7, 0.04), color, None),
            ("StrapR", "box", (0.2, 1.05, 0.26), (0.12, 0.7, 0.04), color, None),
            ("Bib", "box", (0, 0.75, 0.26), (0.56, 0.4, 0.04), color, None)]


def captains_cap():
    return [("CapTop", "cylinder", (0, 2.08, 0), (0.7, 0.14, 0.7), "#ffffff", None),
            ("CapBand", "cylinder", (0, 1.98, 0), (0.63, 0.14, 0.63), "#1d3557", None),
            ("Badge", "box", (0, 2.0, 0.32), (0.14, 0.1, 0.04), "#ffd60a", None),
            ("Peak", "box", (0, 1.94, 0.38), (0.48, 0.05, 0.3), "#1d3557", None)]


def sun_hat(color):
    return [("HatBrim", "cylinder", (0, 2.0, 0), (1.5, 0.05, 1.5), color, None),
            ("HatCrown", "sphere", (0, 2.06, 0), (0.64, 0.4, 0.64), color, None),
            ("Glasses", "box", (0, 1.8, 0.29), (0.52, 0.13, 0.05), "#212529", None)]


# Per area that runs orders: (body colours, dress) of the pick-up place and of each client. The pick-up
# ring is yellow and the clients' green in every area, so a child learns them once.
PICK_UP_RING, CLIENT_RING = "#ffb70366", "#06d6a066"
FOLK = {
    "Suburbs": [(["#ffb703"], ()),
                (["#3a86ff", "#8338ec", "#06d6a0"], ()),
                (["#ef476f", "#118ab2", "#ffd166"], ())],
    # The farmer in a straw hat and dungarees; the neighbours in caps.
    "Farm": [(["#d62828"], straw_hat("#d62828") + overall_straps("#457b9d")),
             (["#6a994e", "#e76f51", "#457b9d"], cap("#bc4749")),
             (["#f4a261", "#8338ec", "#2a9d8f"], cap("#386641"))],
    # The harbour master in a captain's cap; the bathers in sun hats and dark glasses.
    "Beach": [(["#1d3557"], captains_cap()),
              (["#ff8fab", "#00b4d8", "#8338ec"], sun_hat("#ef476f")),
              (["#06d6a0", "#f15bb5", "#e63946"], sun_hat("#3a86ff"))],
}


def mission_hud(clients):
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
             "bell_sound": "bell", "mission_targets": ["Deliveries/Client_%d" % (i + 1) for i in range(clients)],
             "mission_start_target": "Deliveries/PickUp", "cargo_template": "Templates/World/CargoBox"},
            {"type": "MissionPanel", "box_icons": ["MissionHud/MissionPanel/Box_%d" % i for i in range(7)]},
        ], children=[
            icon("ClockIcon", "clock", "#1d3557", 52, -45, 58), label("Timer", "0:20", 165, -45, 160),
        ] + boxes + [
            label("Count", "0/3", 314, -120, 86),
            icon("CoinIcon", "coin", "#ffffff", 52, -195, 58), label("Coins", "0", 165, -195, 180),
        ]),
    ])


# ---------------------------------------------------------------- deliveries

def deliveries(name, plan):
    """The pick-up place and the clients where the plan puts them, the loose boxes, and the panel."""
    d = plan.deliveries
    folk = FOLK[name]
    assert len(folk) == len(d.clients) + 1, name
    people = []
    for i, (((x, z), yaw), (colors, dress)) in enumerate(zip(d.people(plan.net), folk)):
        people.append(person("PickUp" if i == 0 else "Client_%d" % i, (x, z), yaw, colors, PICK_UP_RING if i == 0 else CLIENT_RING, dress))
    loose = [obj("Cargo_%d" % i, pos=(x, 0.5, z), rot=(0, yaw + 15, 0), comps=cargo_box()["components"])
             for i, ((x, z), yaw) in enumerate(d.boxes(plan.net))]
    return [obj("Deliveries", children=people), obj("LooseCargo", children=loose), mission_hud(len(d.clients))]


# ---------------------------------------------------------------- the seven looks

THEMES = {
    "Suburbs": dict(map_type=2, levels=range(1, 13), next_area=3,
                    theme=dict(ground="#8fd694", road="#6c757d", stripes="#ffffff", kerb="#dee2e6", edge="#52b788", pad="#ffd166",
                               flag="#ef476f", gate="#f4a261", garage="#e5e5e5", garage_roof="#3a86ff", sky="#a9def9")),
    "Beach": dict(map_type=1, levels=range(25, 37), next_area=0,
                  theme=dict(ground="#f6e7b4", road="#c9a66b", stripes="#ffffff", edge="#ddb892", pad="#ff8fab", flag="#00b4d8",
                             gate="#00b4d8", garage="#ffffff", garage_roof="#0096c7", sky="#90e0ef", sun="#fffbe6")),
    "Downtown": dict(map_type=0, levels=range(37, 49), next_area=4,
                     theme=dict(ground="#9ea7ad", road="#343a40", stripes="#ffd60a", kerb="#ced4da", edge="#495057", pad="#4cc9f0",
                                flag="#f72585", gate="#495057", garage="#adb5bd", garage_roof="#f72585", sky="#caf0f8", ambient="#7d8597")),
    "Farm": dict(map_type=3, levels=range(13, 25), next_area=1,
                 theme=dict(ground="#b5e48c", road="#a98467", stripes=None, edge="#7f5539", pad="#ffb703", flag="#d62828",
                            gate="#9c6644", garage="#e9edc9", garage_roof="#bc4749", sky="#bde0fe", sun="#ffe8c2")),
    "Western": dict(map_type=4, levels=range(49, 61), next_area=5,
                    theme=dict(ground="#e9b872", road="#c08552", stripes=None, edge="#a0522d", pad="#f4a261", flag="#2a9d8f",
                               gate="#7f4f24", garage="#ddb892", garage_roof="#7f4f24", sky="#ffd6a5", sun="#ffe8cc", fog=True)),
    "Winter": dict(map_type=5, levels=range(61, 72), next_area=-1,
                   theme=dict(ground="#f1f5f9", road="#94a3b8", stripes="#ffffff", kerb="#475569", edge="#cbd5e1", pad="#4895ef",
                              flag="#e63946", gate="#457b9d", garage="#f8f9fa", garage_roof="#1d3557", sky="#dbeafe", ambient="#a3b1c6",
                              fog=True, sun="#e0f2fe")),
    "BuildMap": dict(map_type=9, levels=[], next_area=-1, first_plot="Plots/Plot_1",
                     theme=dict(ground="#95d5b2", road="#8d99ae", stripes="#ffffff", kerb="#dee2e6", edge="#74c69d", pad="#ffd166",
                                flag="#ef476f", gate="#3a86ff", garage="#e5e5e5", garage_roof="#ff006e", sky="#a9def9")),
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
        write("Scenes/%s.json" % name, frame_of(name, t))
    write("Templates/World/LevelButton.json", level_button())
    write("Templates/World/CargoBox.json", cargo_box())
    for name, c in controllers().items():
        write("Animations/World/%s.json" % name, c)


if __name__ == "__main__":
    main()
