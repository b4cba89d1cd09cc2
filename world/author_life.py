#!/usr/bin/env python3
"""Writes the templates of the area maps' life (traffic cars, pedestrians and
their rag dolls, dogs, breakable props, the sparks of a broken lamp) and adds
them to the map scenes written by world/author_maps.py, under one root object
"Life" that each run replaces.

    python3 world/author_life.py          (from the top of the tree)
"""
import json
import math
import os
import random

from author_places import kept_out
from map_plans import HALF, PLANS
from map_shapes import box_collider, mesh, obj, r3

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
MAPS = ["Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap"]
LIFE = "Life"
# Everything that moves or breaks draws on a layer of its own, apart from the
# static scenery that is merged into one mesh per layer when a map starts.
LIFE_LAYER = 14
LANE = 1.6                        # cars' line right of a road's centre
SKIN = "#f1c27d"
PAVEMENT = 4.2                    # walkers' line right of a road's centre (its edge is 3.5 out)
HYDRANTS = 5.3                    # the hydrants' line, behind the walkers


def part(name, shape, pos, size, color, rot=None, **extra):
    return obj(name, pos=pos, rot=rot, comps=[mesh(shape, size, color, **extra)])


# ---------------------------------------------------------------- traffic cars
# A car drives along its right axis: the bonnet points to +x.

def wheels(x_front, x_back, half_width, size=0.8):
    out = []
    for name, x in (("F", x_front), ("B", x_back)):
        for side, z in (("L", half_width), ("R", -half_width)):
            out.append(part("Wheel_%s%s" % (name, side), "wheel", (x, size / 2, z), (size, 0.35, size), "#2b2d42", rot=(90, 0, 0)))
    return out


def car_variant(name, body, cabin, length=4.0, tall=1.0, cab_len=2.0, cab_x=-0.3, roof=None):
    kids = [part("Body", "rounded_box", (0, 0.45 + tall / 2, 0), (length, tall, 2.0), body),
            part("Cabin", "rounded_box", (cab_x, 0.45 + tall + 0.45, 0), (cab_len, 0.9, 1.8), cabin),
            part("Windshield", "box", (cab_x + cab_len / 2 + 0.02, 0.45 + tall + 0.45, 0), (0.05, 0.6, 1.5), "#bde0fe"),
            part("Lights", "box", (length / 2 + 0.02, 0.45 + tall * 0.6, 0), (0.05, 0.2, 1.6), "#fff3b0", unlit=True)]
    if roof:
        kids.append(part("Sign", "box", (cab_x, 0.45 + tall + 1.05, 0), (0.6, 0.3, 0.5), roof))
    kids += wheels(length / 2 - 0.8, -length / 2 + 0.8, 1.0)
    return obj(name, children=kids)


def with_parts(car, *extra):
    car["children"] += list(extra)
    return car


def bus(name, body):
    kids = [part("Body", "rounded_box", (0, 1.55, 0), (5.6, 2.3, 2.0), body),
            part("Windows", "box", (0, 2.05, 0), (5.0, 0.7, 2.04), "#bde0fe"),
            part("Windshield", "box", (2.82, 1.9, 0), (0.05, 1.0, 1.7), "#bde0fe"),
            part("Lights", "box", (2.82, 0.8, 0), (0.05, 0.2, 1.6), "#fff3b0", unlit=True)]
    return obj(name, children=kids + wheels(1.9, -1.9, 1.0))


def tractor(name, body):
    """Big back wheels, small front ones and a cab with a roof."""
    kids = [part("Body", "rounded_box", (0.5, 1.1, 0), (2.6, 0.9, 1.3), body),
            part("Cab", "box", (-0.7, 2.0, 0), (1.3, 1.3, 1.5), "#bde0fe"),
            part("Roof", "box", (-0.7, 2.72, 0), (1.5, 0.15, 1.7), body),
            part("Exhaust", "cylinder", (1.2, 1.9, 0.4), (0.15, 0.8, 0.15), "#2b2d42"),
            part("Lights", "box", (1.82, 1.1, 0), (0.05, 0.2, 1.0), "#fff3b0", unlit=True)]
    for side, z in (("L", 0.95), ("R", -0.95)):
        kids.append(part("Wheel_B%s" % side, "wheel", (-0.7, 0.8, z), (1.6, 0.45, 1.6), "#2b2d42", rot=(90, 0, 0)))
        kids.append(part("Wheel_F%s" % side, "wheel", (1.2, 0.45, z * 0.85), (0.9, 0.3, 0.9), "#2b2d42", rot=(90, 0, 0)))
    return obj(name, children=kids)


def wagon(name, canvas):
    """A covered wagon: a wooden box under a white rounded cover."""
    kids = [part("Bed", "box", (0, 1.1, 0), (3.8, 0.6, 1.9), "#7f4f24"),
            part("Cover", "rounded_box", (-0.2, 2.0, 0), (3.2, 1.4, 1.9), canvas),
            part("Seat", "box", (1.6, 1.5, 0), (0.5, 0.15, 1.6), "#582f0e")]
    return obj(name, children=kids + wheels(1.3, -1.3, 1.0, size=1.3))


def snowplow(name, body):
    return with_parts(car_variant(name, body, body, length=4.2, tall=1.2, cab_len=1.8, cab_x=-0.6, roof="#ffb703"),
                      part("Blade", "box", (2.5, 0.6, 0), (0.25, 0.9, 2.6), "#adb5bd", rot=(0, 0, 15)))


# Each area's traffic: what a child expects on its roads.
CAR_SETS = {
    "Suburbs": lambda: [
        car_variant("Sedan", "#e63946", "#f1faee"),
        car_variant("Van", "#4895ef", "#4895ef", length=4.4, tall=1.3, cab_len=3.4, cab_x=-0.4),
        car_variant("Beetle", "#80ed99", "#80ed99", length=3.4, cab_len=1.8, cab_x=-0.1),
        car_variant("Police", "#ffffff", "#1d3557", roof="#e63946")],
    "Downtown": lambda: [
        car_variant("Taxi", "#ffd60a", "#ffd60a", roof="#1d3557"),
        bus("Bus", "#e63946"),
        car_variant("Sedan", "#adb5bd", "#f1faee"),
        car_variant("Police", "#ffffff", "#1d3557", roof="#e63946")],
    "Beach": lambda: [
        with_parts(car_variant("SurfVan", "#48cae4", "#f1faee", length=4.4, tall=1.3, cab_len=3.4, cab_x=-0.4),
                   part("Surfboard", "rounded_box", (-0.4, 2.7, 0), (3.6, 0.12, 0.8), "#ff006e")),
        with_parts(car_variant("IceCreamVan", "#ffc8dd", "#f1faee", length=4.4, tall=1.4, cab_len=3.0, cab_x=-0.5),
                   part("Cone", "cylinder", (-0.5, 2.9, 0), (0.5, 0.8, 0.5), "#e9c46a"),
                   part("Scoop", "sphere", (-0.5, 3.45, 0), (0.7, 0.7, 0.7), "#ff8fab")),
        car_variant("Buggy", "#ffbe0b", "#fb8500", length=3.4, tall=0.7, cab_len=1.4, cab_x=-0.3)],
    "Farm": lambda: [
        tractor("Tractor", "#2a9d8f"),
        tractor("RedTractor", "#d62828"),
        with_parts(car_variant("HayPickup", "#bc6c25", "#bc6c25", length=4.4, cab_len=1.6, cab_x=0.8),
                   part("Hay", "cylinder", (-1.1, 1.95, 0), (1.2, 1.4, 1.2), "#e9c46a", rot=(90, 0, 0)))],
    "Western": lambda: [
        wagon("Wagon", "#fefae0"),
        with_parts(car_variant("Pickup", "#a98467", "#a98467", length=4.4, cab_len=1.6, cab_x=0.8),
                   part("Barrel", "cylinder", (-1.1, 1.9, 0), (0.9, 1.2, 0.9), "#7f4f24")),
        car_variant("Sheriff", "#f1faee", "#582f0e", roof="#ffd60a")],
    "Winter": lambda: [
        snowplow("Snowplow", "#fb8500"),
        with_parts(car_variant("SkiCar", "#3a86ff", "#f1faee"),
                   part("Skis", "box", (-0.3, 2.4, 0), (2.6, 0.1, 0.9), "#e63946")),
        car_variant("Jeep", "#2a9d8f", "#2a9d8f", length=3.8, tall=1.2, cab_len=2.2, cab_x=-0.4)],
}
CAR_SETS["BuildMap"] = CAR_SETS["Suburbs"]


def car_template(name):
    """The traffic car template a map's cars use."""
    return "Templates/World/TrafficCar" if name in ("Suburbs", "BuildMap") else "Templates/World/TrafficCar_" + name


def traffic_car(area="Suburbs"):
    variants = CAR_SETS[area]()
    return obj("TrafficCar", tag="car", comps=[
        {"type": "Rigidbody", "mass": 0.6, "drag": 0.5, "angular_drag": 5, "constraints": 112},
        box_collider((4.2, 1.8, 2.2), (0, 1.0, 0)),
        {"type": "TrafficCar", "travel_lenght": 40, "break_sound": "bump"},
    ], children=variants)


# ---------------------------------------------------------------- pedestrians
# A person walks along its right axis: the face looks to +x. The first
# renderer of the figure is the shirt, which wears the chosen skin.

SHIRTS = ["#ef476f", "#118ab2", "#06d6a0", "#ffd166", "#8338ec", "#fb8500", "#3a86ff"]


def figure_parts(shirt):
    return [
        part("Shirt", "rounded_box", (0, 1.15, 0), (0.5, 0.8, 0.7), shirt),
        part("Head", "sphere", (0, 1.8, 0), (0.5, 0.5, 0.5), SKIN),
        part("Hair", "sphere", (-0.05, 1.95, 0), (0.5, 0.25, 0.5), "#6d4c41"),
        part("Nose", "box", (0.26, 1.8, 0), (0.08, 0.08, 0.08), "#e0a96d"),
        part("ArmL", "rounded_box", (0, 1.15, 0.45), (0.2, 0.75, 0.18), shirt),
        part("ArmR", "rounded_box", (0, 1.15, -0.45), (0.2, 0.75, 0.18), shirt),
        part("LegL", "rounded_box", (0, 0.38, 0.17), (0.25, 0.76, 0.25), "#264653"),
        part("LegR", "rounded_box", (0, 0.38, -0.17), (0.25, 0.76, 0.25), "#264653"),
    ]


def pedestrian():
    return obj("Pedestrian", comps=[
        {"type": "Rigidbody", "mass": 0.3, "drag": 0.5, "constraints": 112},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2.0, "center": [0, 1.0, 0]},
        {"type": "Pedestrian", "travel_lenght": 16, "walk_object": "Walk", "rag_doll_object": "Templates/World/PedestrianRagDoll",
         "skins_materials": SHIRTS, "break_sound": "bump"},
    ], children=[obj("Walk", comps=[{"type": "Animator", "controller": "Animations/World/Walker"}], children=figure_parts(SHIRTS[0]))])


def rag_doll():
    """The figure as jointed bodies; it starts as a standing figure and the
    animation's first event hands it to the physics with a push."""
    def limb(name, pos, size, color, mass, anchor, shape="rounded_box"):
        return obj(name, pos=pos, comps=[
            mesh(shape, size, color),
            {"type": "Rigidbody", "mass": mass, "drag": 0.2, "angular_drag": 0.5},
            box_collider(size),
            {"type": "CharacterJoint", "connected_body": "Hips", "anchor": r3(anchor),
             "low_twist_limit": {"limit": -30}, "high_twist_limit": {"limit": 30},
             "swing1_limit": {"limit": 40}, "swing2_limit": {"limit": 40}},
        ])
    hips = obj("Hips", pos=(0, 1.15, 0), comps=[
        mesh("rounded_box", (0.5, 0.8, 0.7), SHIRTS[0]),
        {"type": "Rigidbody", "mass": 0.4, "drag": 0.2, "angular_drag": 0.5},
        box_collider((0.5, 0.8, 0.7)),
    ])
    return obj("PedestrianRagDoll", comps=[
        {"type": "Animator", "controller": "Animations/World/RagDoll"},
        {"type": "CharRagDoll", "animator": ".", "force_on_enable": [1.5, 2.5, 0]},
        {"type": "RagDollPos", "human_transform": "Hips"},
    ], children=[
        hips,
        limb("Head", (0, 1.8, 0), (0.5, 0.5, 0.5), SKIN, 0.1, (0, -0.25, 0), shape="sphere"),
        limb("ArmL", (0, 1.15, 0.45), (0.2, 0.75, 0.18), SHIRTS[0], 0.06, (0, 0.35, 0)),
        limb("ArmR", (0, 1.15, -0.45), (0.2, 0.75, 0.18), SHIRTS[0], 0.06, (0, 0.35, 0)),
        limb("LegL", (0, 0.38, 0.17), (0.25, 0.76, 0.25), "#264653", 0.1, (0, 0.38, 0)),
        limb("LegR", (0, 0.38, -0.17), (0.25, 0.76, 0.25), "#264653", 0.1, (0, 0.38, 0)),
    ])


# ---------------------------------------------------------------- dogs
# A dog looks along its forward axis (+z) and turns to face the truck.

def dog(coat="#a0522d", patch="#6f3b1f"):
    legs = [part("Leg_%d" % i, "rounded_box", (x, 0.25, z), (0.18, 0.5, 0.18), coat)
            for i, (x, z) in enumerate(((-0.22, 0.4), (0.22, 0.4), (-0.22, -0.4), (0.22, -0.4)))]
    return obj("Dog", scale=(1.4, 1.4, 1.4), comps=[
        {"type": "Animator", "controller": "Animations/World/Dog"},
        {"type": "Dog", "animator": ".", "distanceTreshold": 10},
        {"type": "DogPose"},
    ], children=legs + [
        part("Body", "rounded_box", (0, 0.65, 0), (0.6, 0.5, 1.2), coat),
        part("Head", "rounded_box", (0, 1.0, 0.7), (0.5, 0.45, 0.5), coat),
        part("Snout", "rounded_box", (0, 0.92, 1.02), (0.3, 0.22, 0.3), patch),
        part("Nose", "sphere", (0, 0.98, 1.18), (0.1, 0.1, 0.1), "#111111"),
        part("EarL", "box", (-0.22, 1.28, 0.62), (0.12, 0.25, 0.18), patch),
        part("EarR", "box", (0.22, 1.28, 0.62), (0.12, 0.25, 0.18), patch),
        part("Tail", "rounded_box", (0, 0.95, -0.7), (0.1, 0.1, 0.5), coat, rot=(-35, 0, 0)),
    ])


# ---------------------------------------------------------------- breakable props

def prop_root(name, collider, comps_extra, children):
    """A prop's body on its root. With a broken look the collider sits on the
    intact look (the first child), so it goes when that look is hidden and the
    truck drives on over the pieces; without one it stays on the root, where
    every later bump still reaches the prop."""
    comp = next(c for c in comps_extra if c["type"] == "DestructableObject")
    root_comps = [{"type": "Rigidbody", "is_kinematic": True}]
    if "broken_object" in comp:
        children[0].setdefault("components", []).append(collider)
    else:
        root_comps.append(collider)
    return obj(name, comps=root_comps + comps_extra, children=children)


def street_lamp():
    # Broken look: the stump and a spark point whose scale brings the sparks
    # (7 units up in its own space) to the height of the broken pole.
    return prop_root("StreetLamp", box_collider((0.5, 4.5, 0.5), (0, 2.25, 0)), [
        {"type": "DestructableObject", "default_object": "Intact", "broken_object": "Broken", "on_collision_destroy": ["Glow"],
         "break_sound": "break"},
    ], [
        obj("Intact", children=[part("Pole", "cylinder", (0, 2.2, 0), (0.22, 4.4, 0.22), "#343a40"),
                                part("Arm", "box", (0.35, 4.35, 0), (0.8, 0.12, 0.12), "#343a40"),
                                part("Lamp", "rounded_box", (0.7, 4.2, 0), (0.45, 0.3, 0.45), "#495057")]),
        obj("Glow", children=[part("Bulb", "sphere", (0.7, 4.0, 0), (0.35, 0.3, 0.35), "#fff3b0", unlit=True)]),
        obj("Broken", children=[part("Stump", "cylinder", (0, 0.6, 0), (0.22, 1.2, 0.22), "#343a40"),
                                obj("SparkPoint", pos=(0, 1.2, 0), scale=(0.1, 0.1, 0.1)),
                                part("Fallen", "cylinder", (1.6, 0.15, 0), (0.22, 3.2, 0.22), "#343a40", rot=(0, 0, 90)),
                                part("Lamp", "rounded_box", (3.3, 0.2, 0), (0.45, 0.3, 0.45), "#495057")]),
    ])


def hydrant():
    # No broken look: it stays whole and pays a coin on every bump.
    return prop_root("Hydrant", box_collider((0.6, 1.0, 0.6), (0, 0.5, 0)), [
        {"type": "DestructableObject", "default_object": "Look", "break_sound": "bump"},
    ], [obj("Look", children=[part("Barrel", "cylinder", (0, 0.4, 0), (0.45, 0.8, 0.45), "#e63946"),
                              part("Cap", "sphere", (0, 0.85, 0), (0.45, 0.3, 0.45), "#e63946"),
                              part("Nozzle", "cylinder", (0, 0.5, 0), (0.2, 0.7, 0.2), "#ffd60a", rot=(0, 0, 90))])])


def cone():
    return prop_root("TrafficCone", box_collider((0.6, 0.9, 0.6), (0, 0.45, 0)), [
        {"type": "DestructableObject", "default_object": "Standing", "broken_object": "Fallen", "break_sound": "bump"},
    ], [obj("Standing", children=[part("Cone", "cylinder", (0, 0.4, 0), (0.5, 0.8, 0.5), "#fb8500"),
                                  part("Band", "cylinder", (0, 0.45, 0), (0.42, 0.15, 0.42), "#ffffff"),
                                  part("Foot", "box", (0, 0.03, 0), (0.7, 0.06, 0.7), "#fb8500")]),
        obj("Fallen", children=[part("Cone", "cylinder", (0.3, 0.25, 0), (0.5, 0.8, 0.5), "#fb8500", rot=(0, 0, 90)),
                                part("Foot", "box", (-0.15, 0.3, 0), (0.06, 0.7, 0.7), "#fb8500")])])


def crate_stack():
    # Breaks like the others but pays nothing: it belongs to the roadworks.
    return prop_root("RoadBarrier", box_collider((2.0, 1.0, 0.4), (0, 0.5, 0)), [
        {"type": "DestructableObject", "default_object": "Standing", "broken_object": "Down", "break_sound": "break",
         "dont_give_coin": True},
    ], [obj("Standing", children=[part("Board", "box", (0, 0.75, 0), (2.0, 0.35, 0.1), "#ffffff"),
                                  part("Stripe", "box", (0, 0.75, -0.06), (1.9, 0.12, 0.02), "#e63946"),
                                  part("LegL", "box", (-0.8, 0.35, 0), (0.12, 0.7, 0.3), "#6c757d"),
                                  part("LegR", "box", (0.8, 0.35, 0), (0.12, 0.7, 0.3), "#6c757d")]),
        obj("Down", children=[part("Board", "box", (0, 0.08, -0.5), (2.0, 0.1, 0.35), "#ffffff"),
                              part("Stripe", "box", (0, 0.14, -0.5), (1.9, 0.02, 0.12), "#e63946")])])


def sparks():
    return obj("ElectricityFX", comps=[{"type": "ParticleSystem", "loop": True, "play_on_awake": True, "emission_rate": 40,
                                        "burst_count": 12, "start_color": "#fff3b0", "end_color": "#48cae400", "start_size": 0.25,
                                        "end_size": 0.05, "lifetime": 0.5, "start_speed": 3, "spread": 70, "gravity": 8}])


def controllers():
    def simple(default, states, transitions, parameters):
        return {"parameters": parameters, "layers": [{"name": "Base", "default": default, "states": states, "transitions": transitions}]}
    return {
        # The rag doll stands for a moment, then falls: the event hands it to the physics.
        "RagDoll": simple("knocked", [{"name": "knocked", "events": [{"time": 0.05, "call": "RagDollOn"}]}], [], {}),
        "Walker": simple("walk", [{"name": "walk", "duration": 0.6, "loop": True}], [], {}),
        # Blend 0: lies there; 1: watches the truck; 2 and up: jumps and barks.
        # Each state puts the dog in its pose: sitting, standing alert, barking.
        "Dog": simple("rest", [{"name": "rest", "events": [{"time": 0, "call": "Sit"}]},
                               {"name": "watch", "events": [{"time": 0, "call": "StandAlert"}]},
                               {"name": "bark", "events": [{"time": 0, "call": "Bark"}]}],
                      [{"from": "any", "to": "rest", "float": "Blend", "less": 0.5},
                       {"from": "rest", "to": "watch", "float": "Blend", "greater": 0.5},
                       {"from": "watch", "to": "bark", "float": "Blend", "greater": 1.5},
                       {"from": "bark", "to": "watch", "float": "Blend", "less": 1.5, "greater": 0.5}],
                      {"Blend": "float"}),
    }


# ---------------------------------------------------------------- placing them in the maps

def instance(name, template, pos, yaw=0.0, override=None):
    o = {"name": name, "template": template, "position": r3(pos), "rotation": r3((0, yaw, 0))}
    if override:
        o["override"] = override
    return o


def _frame(net, a, b):
    """Start, unit direction along and unit right of the road from a to b."""
    (ax, az), (bx, bz) = net.pos[a], net.pos[b]
    length = net.length(a, b)
    ux, uz = (bx - ax) / length, (bz - az) / length
    return (ax, az), (ux, uz), (uz, -ux), length


def _clear_of(points, x, z, distance):
    return all(math.hypot(x - px, z - pz) >= distance for px, pz in points)


def life_of(name, scenery_points):
    plan = PLANS[name]
    net = plan.net
    rnd = random.Random("life-" + name)
    cars, people, dogs, props = [], [], [], []
    start = plan.start[0]
    spots = list(plan.targets) + ([plan.bonus] if plan.bonus else []) + [plan.entrance[0], plan.garage[0]]
    if plan.deliveries:
        # The pick-up place, the clients and the loose boxes keep their pavement to themselves.
        spots += [p for p, _ in plan.deliveries.people(net) + plan.deliveries.boxes(net)]
    # Around the start (the way to the first level) nothing walks or breaks:
    # a new player drives off freely. Nothing breakable stands by a level's pad.
    first_way = net.nearest(start)[1], net.nearest(plan.targets[0])[1] if plan.targets else -1
    special = set(plan.dead_ends)

    def quiet(e):
        a, b = net.edges[e]
        return e in first_way or a in special or b in special

    edges = sorted((e for e in range(len(net.edges)) if not quiet(e) and net.length(*net.edges[e]) >= 34),
                   key=lambda e: -net.length(*net.edges[e]))
    # Cars keep to the right-hand lane of the longest roads, up and back.
    for i, e in enumerate(edges[:5]):
        a, b = net.edges[e]
        (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
        d0 = rnd.uniform(4, 7)
        yaw = math.degrees(math.atan2(ux, uz)) - 90
        cars.append(instance("Car_%d" % i, car_template(name), (ax + ux * d0 + rx * LANE, 0.05, az + uz * d0 + rz * LANE), yaw,
                             override={"TrafficCar": {"travel_lenght": round(length - d0 - 5 - rnd.uniform(0, 3), 2)}}))
    # One car waits parked in the left-hand lane of another road, away from the levels' pads.
    for e in edges[5:] + edges[:5]:
        a, b = net.edges[e]
        (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
        if _clear_of(spots, ax + ux * length * 0.5, az + uz * length * 0.5, 12):
            break
    cars.append(instance("Car_Parked", car_template(name), (ax + ux * length * 0.5 - rx * LANE, 0.05, az + uz * length * 0.5 - rz * LANE),
                         math.degrees(math.atan2(ux, uz)) - 90, override={"TrafficCar": {"stay": True}}))
    # People walk the pavement on the right of the roads, two stretches a road; not over
    # bridges and piers, whose rails stand where a pavement would be.
    def walkable(e):
        a, b = net.edges[e]
        (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
        return not any(kept_out(name, ax + ux * d + rx * PAVEMENT, az + uz * d + rz * PAVEMENT, 1) for d in range(0, int(length), 2))
    for i, e in enumerate([e for e in edges if walkable(e)][:5]):
        a, b = net.edges[e]
        (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
        yaw = math.degrees(math.atan2(ux, uz)) - 90
        for j, (f0, f1) in enumerate(((0.08, 0.45), (0.55, 0.92))):
            d0 = length * f0 + rnd.uniform(0, 2)
            travel = min(length * (f1 - f0) - 2, rnd.uniform(16, 26))
            people.append(instance("Walker_%d_%d" % (i, j), "Templates/World/Pedestrian", (ax + ux * d0 + rx * PAVEMENT, 0.05, az + uz * d0 + rz * PAVEMENT),
                                   yaw, override={"Pedestrian": {"travel_lenght": round(travel, 2)}}))
    # Dogs sit in the yards, away from the houses and trees.
    for e in edges:
        if len(dogs) >= 3:
            break
        a, b = net.edges[e]
        (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
        for f in (0.5, 0.3, 0.7):
            x, z = ax + ux * length * f + rx * 9.5, az + uz * length * f + rz * 9.5
            if (_clear_of(scenery_points, x, z, 3.5) and net.distance_to_road((x, z)) > 7 and abs(x) < HALF - 5 and abs(z) < HALF - 5
                    and not kept_out(name, x, z, 1)):
                dogs.append(instance("Dog_%d" % len(dogs), "Templates/World/Dog", (x, 0, z), yaw=rnd.uniform(0, 360)))
                break
    # Lamps on the left of the roads, hydrants at the back of the pavements (out of the
    # walkers' way), cones at the ends of the left lanes (out of the cars' way), a road barrier.
    def place(kind, template, x, z, yaw=0.0):
        if (_clear_of(spots, x, z, 9) and math.hypot(x - start[0], z - start[1]) > 12 and _clear_of(scenery_points, x, z, 1.6)
                and not kept_out(name, x, z, 0.5)):
            props.append(instance("%s_%d" % (kind, sum(1 for p in props if p["name"].startswith(kind + "_"))), template, (x, 0, z), yaw))
            return True
        return False
    for e in edges[:6]:
        a, b = net.edges[e]
        (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
        yaw = math.degrees(math.atan2(ux, uz))
        for f in (0.3, 0.5, 0.7):
            if place("Lamp", "Templates/World/StreetLamp", ax + ux * length * f - rx * 4.8, az + uz * length * f - rz * 4.8, yaw + 90):
                break
        for f in (0.6, 0.4, 0.8):
            if place("Hydrant", "Templates/World/Hydrant", ax + ux * length * f + rx * HYDRANTS, az + uz * length * f + rz * HYDRANTS):
                break
    for e in edges[:3]:
        a, b = net.edges[e]
        (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
        place("Cone", "Templates/World/TrafficCone", ax + ux * (length - 6) - rx * 2.5, az + uz * (length - 6) - rz * 2.5)
    a, b = net.edges[edges[-1]]
    (ax, az), (ux, uz), (rx, rz), length = _frame(net, a, b)
    place("Barrier", "Templates/World/RoadBarrier", ax + ux * length * 0.5 + rx * 6.2, az + uz * length * 0.5 + rz * 6.2,
          math.degrees(math.atan2(ux, uz)) + 90)
    return obj(LIFE, children=[obj("Traffic", children=cars), obj("People", children=people), obj("Dogs", children=dogs),
                               obj("BreakableProps", children=props)])


def on_life_layer(o):
    o["layer"] = LIFE_LAYER
    for c in o.get("children", []):
        on_life_layer(c)
    return o


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def scenery_points(objects):
    """Where the map's props stand (their feet), for keeping life clear of them."""
    out = []
    for o in objects:
        if o.get("name") == "Props":
            for p in o.get("children", []):
                if "position" in p:
                    out.append((p["position"][0], p["position"][2]))
    return out


def add_to_map(name):
    path = os.path.join(ROOT, "Scenes", name + ".json")
    with open(path) as f:
        doc = json.load(f)
    objects = [o for o in doc["objects"] if o.get("name") != LIFE]
    objects.append(life_of(name, scenery_points(objects)))
    doc["objects"] = objects
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for area in CAR_SETS:
        if area != "BuildMap":
            write(car_template(area) + ".json", on_life_layer(traffic_car(area)))
    write("Templates/World/Pedestrian.json", on_life_layer(pedestrian()))
    write("Templates/World/PedestrianRagDoll.json", on_life_layer(rag_doll()))
    write("Templates/World/Dog.json", on_life_layer(dog()))
    write("Templates/World/StreetLamp.json", on_life_layer(street_lamp()))
    write("Templates/World/Hydrant.json", on_life_layer(hydrant()))
    write("Templates/World/TrafficCone.json", on_life_layer(cone()))
    write("Templates/World/RoadBarrier.json", on_life_layer(crate_stack()))
    write("Particles/ElectricityFX.json", sparks())
    for name, c in controllers().items():
        write("Animations/World/%s.json" % name, c)
    for name in MAPS:
        add_to_map(name)


if __name__ == "__main__":
    main()
