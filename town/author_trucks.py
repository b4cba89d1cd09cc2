#!/usr/bin/env python3
"""Writes the trucks: one look per truck from procedural shapes, in two forms.

- The whole truck (cab, chassis, wheels and what makes it this truck) for the
  area maps' driving truck, the start menu's truck and the garage showroom.
- The level form for the puzzle truck, whose cab, deck and wheels the level
  lays out around its loading platform ("Cab" with its decorations as
  children, "Deck", "Wheel_FL" ... "Wheel_BR").

It writes the showroom template (Templates/Trucks/Garage.json) and replaces
the bodies of every truck in the map scenes, the start menu, the level frame
and every puzzle and bonus level scene, so all of them know every truck and
show the selected one. Idempotent; run after world/author_maps.py (see
scripts/author-content):  python3 town/author_trucks.py
"""
import os

from scene_parts import ROOT, image, label, load, mesh, obj, part, write

DEFAULT = "truck_03"
TYRE, HUB, GLASS, LAMP, STEEL = "#2b2d42", "#d9d9d9", "#bde0fe", "#fff3b0", "#8d99ae"

# Area values of the map types: downtown 0, beach 1, farm 3, western 4, winter 5.
# name: (kind, body colour, accent colour, price or None, area giving it or None).
# Swiping on from the first truck meets the trucks for sale cheapest first: the
# tanker after about six levels, the pickup a long-term goal (README, "Content").
TRUCKS = [
    ("truck_01", "pickup", "#3a86ff", "#ffffff", 1200, None),
    ("truck_02", "dump", "#ffb703", "#fb8500", 900, None),
    ("truck_03", "cargo", "#ef476f", "#ffd6e0", None, None),
    ("truck_04", "tanker", "#06d6a0", "#e9ecef", 200, None),
    ("truck_05", "icecream", "#90e0ef", "#ff8fab", None, 1),
    ("truck_06", "tractor", "#d62828", "#ffd166", None, 3),
    ("truck_07", "fire", "#e63946", "#f1faee", 400, None),
    ("truck_08", "plough", "#4361ee", "#ff9f1c", None, 5),
    ("truck_09", "wagon", "#9c6644", "#fefae0", None, 4),
    ("truck_10", "taxi", "#ffd60a", "#212529", 600, None),
    ("truck_11", "bus", "#7209b7", "#f8f9fa", None, 0),
]


def wheel(name, pos, size):
    return obj(name, pos=pos, comps=[mesh("wheel", size, TYRE, sub_mesh_colors=[TYRE, HUB])])


# ---------------------------------------------------------------- the whole truck (2.6 wide, 4.6 long, +z ahead)

def rear_of(kind, body, accent):
    """What stands behind the cab: the truck's own load, as parts."""
    if kind == "cargo":
        return [part("Box", "rounded_box", (0, 1.75, -0.75), (2.5, 1.9, 2.7), body),
                part("Stripe", "box", (0, 1.6, -0.75), (2.54, 0.35, 2.3), accent)]
    if kind == "pickup":
        return [part("Bed", "box", (0, 1.0, -0.8), (2.5, 0.25, 2.6), body),
                part("SideL", "box", (-1.2, 1.35, -0.8), (0.12, 0.5, 2.6), body),
                part("SideR", "box", (1.2, 1.35, -0.8), (0.12, 0.5, 2.6), body),
                part("Tail", "box", (0, 1.35, -2.05), (2.5, 0.5, 0.12), accent),
                part("Crate", "box", (0.3, 1.5, -0.9), (1.0, 0.8, 1.0), "#c68b59")]
    if kind == "dump":
        return [part("Tipper", "box", (0, 1.7, -0.85), (2.5, 1.3, 2.7), accent, rot=(-10, 0, 0)),
                part("Sand", "box", (0, 2.3, -0.9), (2.2, 0.25, 2.3), "#e9c46a", rot=(-10, 0, 0)),
                part("Arm", "cylinder", (0, 1.2, -0.3), (0.25, 1.0, 0.25), STEEL, rot=(30, 0, 0))]
    if kind == "tanker":
        return [part("Tank", "cylinder", (0, 1.75, -0.8), (2.1, 2.9, 2.1), accent, rot=(90, 0, 0)),
                part("Band", "cylinder", (0, 1.75, -0.8), (2.16, 0.35, 2.16), body, rot=(90, 0, 0)),
                part("Hatch", "cylinder", (0, 2.85, -0.6), (0.7, 0.15, 0.7), STEEL)]
    if kind == "icecream":
        return [part("Van", "rounded_box", (0, 1.85, -0.7), (2.5, 2.1, 2.9), body),
                part("Hatch", "box", (1.26, 1.95, -0.7), (0.05, 0.9, 1.8), accent),
                part("Cone", "cylinder", (0, 3.35, -0.8), (0.55, 1.0, 0.55), "#e9c46a"),
                part("Scoop", "sphere", (0, 4.0, -0.8), (0.9, 0.9, 0.9), accent)]
    if kind == "tractor":
        return [part("Hood", "rounded_box", (0, 1.35, 1.25), (1.4, 1.0, 1.8), body),
                part("Pipe", "cylinder", (0.45, 2.3, 1.6), (0.18, 1.2, 0.18), "#343a40"),
                part("Seat", "box", (0, 1.5, -0.75), (1.2, 0.4, 1.0), "#343a40"),
                part("Mudguard", "rounded_box", (0, 1.9, -1.2), (2.9, 0.2, 1.7), accent)]
    if kind == "fire":
        rungs = [part("Rung_%d" % i, "box", (0, 2.62, -1.8 + i * 0.5), (1.1, 0.08, 0.08), STEEL) for i in range(8)]
        return [part("Body", "rounded_box", (0, 1.65, -0.75), (2.5, 1.7, 2.7), body),
                part("Stripe", "box", (0, 1.4, -0.75), (2.54, 0.25, 2.5), accent),
                part("RailL", "box", (-0.55, 2.62, -0.05), (0.1, 0.12, 4.0), STEEL),
                part("RailR", "box", (0.55, 2.62, -0.05), (0.1, 0.12, 4.0), STEEL)] + rungs
    if kind == "plough":
        return [part("Box", "rounded_box", (0, 1.55, -0.8), (2.5, 1.5, 2.6), accent),
                part("Blade", "box", (0, 0.75, 2.75), (3.2, 1.0, 0.2), accent, rot=(-20, 0, 0)),
                part("Salt", "box", (0, 2.45, -0.8), (2.2, 0.3, 2.2), "#f8f9fa")]
    if kind == "wagon":
        return [part("Bed", "box", (0, 1.1, -0.8), (2.5, 0.4, 2.7), body),
                part("Cover", "cylinder", (0, 1.6, -0.8), (2.4, 2.7, 2.2), accent, rot=(90, 0, 0)),
                part("HoopF", "cylinder", (0, 1.6, 0.5), (2.5, 0.12, 2.3), body, rot=(90, 0, 0)),
                part("HoopB", "cylinder", (0, 1.6, -2.1), (2.5, 0.12, 2.3), body, rot=(90, 0, 0))]
    if kind == "taxi":
        return [part("Back", "rounded_box", (0, 1.35, -0.9), (2.5, 1.1, 2.4), body),
                part("Checks", "box", (0, 1.55, -0.9), (2.54, 0.2, 2.2), accent),
                part("Sign", "rounded_box", (0, 2.65, 1.25), (0.9, 0.35, 0.5), "#ffffff", unlit=True)]
    if kind == "bus":
        windows = [part("Window_%d" % i, "box", (side * 1.26, 2.1, -1.7 + i * 0.85), (0.05, 0.6, 0.6), GLASS)
                   for i in range(3) for side in (-1, 1)]
        return [part("Coach", "rounded_box", (0, 1.85, -0.7), (2.5, 2.1, 2.9), body),
                part("Stripe", "box", (0, 1.3, -0.7), (2.54, 0.2, 2.8), accent)] + windows
    raise ValueError(kind)


def whole_truck(name, kind, body, accent):
    tractor = kind == "tractor"
    cab_z, cab_y = (-0.75, 2.1) if tractor else (1.35, 1.55)
    parts = [part("Chassis", "box", (0, 0.7, 0), (2.3, 0.35, 4.4), "#495057"),
             part("Cab", "rounded_box", (0, cab_y, cab_z), (2.0 if tractor else 2.5, 1.5 if tractor else 1.7, 1.5), body),
             part("Glass", "box", (0, cab_y + 0.35, cab_z + 0.77), (1.7 if tractor else 2.1, 0.6, 0.05), GLASS),
             part("SideGlassL", "box", (-1.0 if tractor else -1.26, cab_y + 0.35, cab_z), (0.05, 0.55, 1.0), GLASS),
             part("SideGlassR", "box", (1.0 if tractor else 1.26, cab_y + 0.35, cab_z), (0.05, 0.55, 1.0), GLASS),
             part("Bumper", "box", (0, 0.75, 2.25), (2.5, 0.3, 0.2), STEEL),
             part("LampL", "sphere", (-0.85, 1.05, 2.2), (0.35, 0.35, 0.1), LAMP, unlit=True),
             part("LampR", "sphere", (0.85, 1.05, 2.2), (0.35, 0.35, 0.1), LAMP, unlit=True)]
    if kind in ("fire", "plough"):
        parts.append(part("Beacon", "sphere", (0, cab_y + 1.0, cab_z), (0.45, 0.35, 0.45),
                          "#4cc9f0" if kind == "fire" else "#ff9f1c", unlit=True))
    parts += rear_of(kind, body, accent)
    front, back = (0.9, 1.0) if not tractor else (0.9, 1.8)
    parts += [wheel("Wheel_FL", (-1.25, front / 2, 1.45), (0.5, front, front)),
              wheel("Wheel_FR", (1.25, front / 2, 1.45), (0.5, front, front)),
              wheel("Wheel_BL", (-1.3, back / 2, -1.2), (0.6 if tractor else 0.5, back, back)),
              wheel("Wheel_BR", (1.3, back / 2, -1.2), (0.6 if tractor else 0.5, back, back))]
    return obj(name, active=(name == DEFAULT), children=parts)


# ---------------------------------------------------------------- the level form (cab 4.4 x 3.0 x 2.6, laid out by the level)

def cab_extras(kind, accent):
    """Decorations on the level truck's cab, in the cab's frame (+z ahead)."""
    top = 1.7
    return {
        "cargo": [part("Horn", "cylinder", (1.4, top, -0.5), (0.3, 0.5, 0.3), accent)],
        "pickup": [part("Bar", "box", (0, top, -0.8), (3.6, 0.2, 0.2), accent)],
        "dump": [part("Lamp", "sphere", (0, top, -0.4), (0.5, 0.4, 0.5), accent, unlit=True)],
        "tanker": [part("Tank", "cylinder", (0, top + 0.2, -0.6), (0.8, 0.5, 0.8), accent)],
        "icecream": [part("Cone", "cylinder", (0, top + 0.3, -0.3), (0.6, 0.9, 0.6), "#e9c46a"),
                     part("Scoop", "sphere", (0, top + 0.95, -0.3), (1.0, 1.0, 1.0), accent)],
        "tractor": [part("Pipe", "cylinder", (1.5, top + 0.4, 0.6), (0.25, 1.4, 0.25), "#343a40")],
        "fire": [part("BeaconL", "sphere", (-1.0, top, -0.2), (0.5, 0.4, 0.5), "#4cc9f0", unlit=True),
                 part("BeaconR", "sphere", (1.0, top, -0.2), (0.5, 0.4, 0.5), "#e63946", unlit=True)],
        "plough": [part("Blade", "box", (0, -0.9, 1.7), (4.8, 1.2, 0.25), accent, rot=(-20, 0, 0))],
        "wagon": [part("Hat", "cylinder", (0, top + 0.15, -0.3), (1.6, 0.2, 1.6), accent)],
        "taxi": [part("Sign", "rounded_box", (0, top + 0.1, -0.2), (1.4, 0.5, 0.6), "#ffffff", unlit=True)],
        "bus": [part("Board", "box", (0, top - 0.05, 0.6), (3.0, 0.45, 0.1), accent, unlit=True)],
    }[kind]


def level_truck(name, kind, body, accent):
    cab = obj("Cab", comps=[mesh("rounded_box", (4.4, 3.0, 2.6), body)], children=[
        part("Window", "rounded_box", (0, 0.55, 1.28), (3.6, 1.1, 0.1), GLASS),
        part("Roof", "rounded_box", (0, 1.55, -0.2), (3.0, 0.25, 1.6), accent),
        part("Grille", "box", (0, -0.8, 1.3), (2.4, 0.5, 0.08), "#3d405b"),
        part("Light_L", "sphere", (-1.7, -0.8, 1.32), (0.45, 0.45, 0.1), LAMP, unlit=True),
        part("Light_R", "sphere", (1.7, -0.8, 1.32), (0.45, 0.45, 0.1), LAMP, unlit=True),
    ] + cab_extras(kind, accent))
    size = (0.8, 1.9, 1.9) if kind == "tractor" else (0.6, 1.5, 1.5)
    wheels = [obj(w, comps=[mesh("wheel", size, TYRE, sub_mesh_colors=[TYRE, HUB])])
              for w in ("Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR")]
    deck = obj("Deck", active=False, comps=[mesh("rounded_box", (4, 0.4, 6), body)])
    return obj(name, active=(name == DEFAULT), children=[cab, deck] + wheels)


# ---------------------------------------------------------------- the showroom

def ui(name, comps, children=None, active=None):
    return obj(name, comps=comps, children=children, active=active)


def price_button(name, color, price_name, on_click=None, interactable=True):
    button = {"type": "Button", "size": [440, 190], "anchor": [0.5, 0], "offset": [0, 260], "interactable": interactable}
    if on_click:
        button["on_click"] = on_click
    return ui(name, [button, image("rounded", color)], children=[
        ui("Coin", [image("coin", "#ffffff", anchor=[0, 0.5], offset=[95, 0], size=[110, 110])]),
        ui(price_name, [label("0", (230, 120), "#ffffff", font=80, anchor=[0.5, 0.5], offset=[55, 0], outline=True)]),
    ] + ([ui("Lock", [image("lock", "#ffffff", anchor=[1, 1], offset=[-10, -10], size=[80, 80])])] if not interactable else []))


def coin_display():
    return ui("Coins", [image("rounded", "#1d355799", anchor=[0, 1], pivot=[0, 1], offset=[30, -30], size=[300, 100])], children=[
        ui("Icon", [image("coin", "#ffffff", anchor=[0, 0.5], offset=[55, 0], size=[72, 72])]),
        ui("Count", [label("0", (200, 80), "#ffffff", font=52, anchor=[0.5, 0.5], offset=[40, 0])])])


def showroom():
    trucks = []
    for i, (name, kind, body, accent, price, area) in enumerate(TRUCKS):
        data = {"map_constraint": area if area is not None else 0, "unlocked_with_map": area is not None,
                "truck_cost": price or 0, "is_unlocked": name == DEFAULT}
        t = whole_truck(name, kind, body, accent)
        t["position"] = [0, 0.4, 0]
        t["components"] = [{"type": "Truck", "truck_data": data},
                           {"type": "Animator", "controller": "Animations/Town/ShowroomTruck"}]
        trucks.append(t)
    stage = [
        part("Floor", "box", (0, -0.1, 4), (60, 0.2, 40), "#caf0f8"),
        part("Wall", "box", (0, 10, 14), (60, 20, 0.4), "#ffe5ec"),
        part("Stripe", "box", (0, 2.5, 13.7), (60, 0.8, 0.2), "#ffafcc"),
        obj("Turntable", pos=(0, 0, 0), comps=[mesh("cylinder", (8.5, 0.4, 8.5), "#ffffff"),
                                              {"type": "Animator", "controller": "Animations/Town/Turntable"},
                                              {"type": "Turntable", "degrees_per_second": 25, "unlock_degrees_per_second": 400}],
            children=[obj("Trucks", children=trucks)]),
        obj("UnlockParticle", pos=(0, 1.5, 0), comps=[{"type": "ParticleSystem", "play_on_awake": False, "loop": False,
                                                        "burst_count": 60, "emission_rate": 0, "start_color": "#ffd60a",
                                                        "end_color": "#ff006e00", "start_size": 0.6, "end_size": 0.1,
                                                        "start_speed": 9, "lifetime": 1.2, "spread": 70, "gravity": 8,
                                                        "duration": 0.2}]),
        obj("ShowroomCamera", pos=(0, 5.0, -15.5), rot=(12, 0, 0),
            comps=[{"type": "Camera", "enabled": False, "field_of_view": 42, "depth": -5, "target_texture": "garage_view",
                    "background": "#ffe5ec"}]),
    ]
    arrow = lambda name, sprite, x, op: ui(name, [
        {"type": "Button", "size": [170, 170], "anchor": [x, 0.45], "on_click": [{"target": "Garage", "operation": op}]},
        image("circle", "#ffffffcc")], children=[ui("Icon", [image(sprite, "#1d3557", size=[100, 100])])])
    banner = ui("GiftBanner", [{"type": "Animator", "controller": "Animations/Town/GiftBanner"},
                               {"type": "StateVisibility", "target": "./Banner", "shown_state": "shown"},
                               {"type": "UiElement", "anchor": [0.5, 0.78], "size": [760, 200]}], children=[
        ui("Banner", [image("rounded", "#ff006e", size=[760, 200])], active=False, children=[
            ui("Star", [image("star_full", "#ffd60a", anchor=[0, 0.5], offset=[100, 0], size=[130, 130])]),
            ui("Text", [label("NEW TRUCK!", (520, 120), "#ffffff", font=76, anchor=[0.5, 0.5], offset=[60, 0], outline=True)])])])
    garage_ui = ui("GarageUI", [{"type": "UiElement", "size": [1080, 1920]}, {"type": "ScreenCoverMark"}], active=False, children=[
        coin_display(),
        arrow("PreviousButton", "arrow_left", 0.1, "ShowPreviousTruck"),
        arrow("NextButton", "arrow_right", 0.9, "ShowNextTruck"),
        ui("SelectButton", [{"type": "Button", "size": [440, 190], "anchor": [0.5, 0], "offset": [0, 260]},
                            image("rounded", "#06d6a0")], children=[
            ui("Icon", [image("check", "#ffffff", size=[130, 130])])]),
        price_button("UnlockButton", "#ffb703", "UnlockCost"),
        price_button("NotEnoughButton", "#adb5bd", "NotEnoughCost", interactable=False),
        ui("BackButton", [{"type": "Button", "size": [150, 150], "anchor": [1, 1], "offset": [-100, -100],
                           "on_click": [{"target": "Garage", "operation": "ExitGarage"}]},
                          image("circle", "#ef476f")], children=[ui("Icon", [image("close", "#ffffff", size=[80, 80])])]),
        banner,
    ])
    canvas = ui("GarageCanvas", [{"type": "Canvas", "sorting_order": 20}], children=[
        ui("RendererResult", [image("garage_view", [1, 1, 1, 0], size=[1080, 1920], enabled=False, raycast_target=False)]),
        garage_ui,
    ])
    garage = {"type": "Garage", "all_trucks": ["Turntable/Trucks/" + t[0] for t in TRUCKS],
              "truck_placeholder_platform": "Turntable", "truck_unlock_ui_animator": "GarageCanvas/GarageUI/GiftBanner",
              "unlock_particle": "UnlockParticle", "renderer_result": "GarageCanvas/RendererResult",
              "garage_ui": "GarageCanvas/GarageUI", "select_button": "GarageCanvas/GarageUI/SelectButton",
              "unlock_button": "GarageCanvas/GarageUI/UnlockButton",
              "not_enough_button": "GarageCanvas/GarageUI/NotEnoughButton",
              "unlock_cost": "GarageCanvas/GarageUI/UnlockButton/UnlockCost",
              "not_enough_cost": "GarageCanvas/GarageUI/NotEnoughButton/NotEnoughCost",
              "scene_renderer": "ShowroomCamera", "coins_text": "GarageCanvas/GarageUI/Coins/Count"}
    # The garage's buttons name it by path, so it sits on a child of the template's root.
    return obj("Showroom", pos=(0, -400, 0), children=[obj("Garage", comps=[garage])] + stage + [canvas])


def controllers():
    def simple(default, states, transitions, parameters):
        return {"parameters": parameters, "layers": [{"name": "Base", "default": default, "states": states, "transitions": transitions}]}
    return {
        "Turntable": simple("idle", [{"name": "idle"}, {"name": "unlock", "duration": 0.9, "next": "idle"}],
                            [{"from": "any", "to": "unlock", "trigger": "TruckUnlock"}], {"TruckUnlock": "trigger"}),
        "GiftBanner": simple("hidden", [{"name": "hidden"}, {"name": "shown", "duration": 2.5, "next": "hidden"}],
                             [{"from": "any", "to": "shown", "trigger": "TruckUnlocked"}], {"TruckUnlocked": "trigger"}),
        "ShowroomTruck": simple("idle", [{"name": "idle"}, {"name": "selected", "duration": 0.3, "next": "idle"}],
                                [{"from": "any", "to": "selected", "trigger": "Select"}], {"Select": "trigger"}),
    }


# ---------------------------------------------------------------- putting the bodies into the scenes

def component(o, kind):
    return next((c for c in o.get("components", []) if c.get("type") == kind), None)


def child(o, name):
    return next((c for c in o.get("children", []) if c.get("name") == name), None)


def names():
    return [t[0] for t in TRUCKS]


def fit_map_truck(doc):
    truck = next((o for o in doc["objects"] if o.get("name") == "Truck" and component(o, "CharacterControl")), None)
    if not truck:
        return False
    child(truck, "Skins")["children"] = [whole_truck(n, k, b, a) for n, k, b, a, _, _ in TRUCKS]
    component(truck, "CharacterControl")["trucks_skins"] = ["Truck/Skins/" + n for n in names()]
    return True


def fit_intro_truck(doc):
    truck = next((o for o in doc["objects"] if component(o, "IntroTruck")), None)
    if not truck:
        return False
    child(truck, "Skins")["children"] = [whole_truck(n, k, b, a) for n, k, b, a, _, _ in TRUCKS]
    truck["scale"] = [1.7, 1.7, 1.7]
    component(truck, "IntroTruck")["trucks_skins"] = ["./Skins/" + n for n in names()]
    return True


def fit_level_truck(doc):
    truck = next((o for o in doc["objects"] if o.get("name") == "Truck" and component(o, "TruckBody")), None)
    if not truck:
        return False
    child(truck, "Skins")["children"] = [level_truck(n, k, b, a) for n, k, b, a, _, _ in TRUCKS]
    paths = ["Truck/Skins/" + n for n in names()]
    component(truck, "TruckBody")["skins"] = paths
    if component(truck, "TruckPlatform"):
        component(truck, "TruckPlatform")["trucks_skins"] = paths
    return True


def main():
    write("Templates/Trucks/Garage.json", showroom())
    for name, c in controllers().items():
        write("Animations/Town/%s.json" % name, c)
    for m in ("Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap"):
        doc = load("Scenes/%s.json" % m)
        if fit_map_truck(doc):
            write("Scenes/%s.json" % m, doc)
    doc = load("Scenes/StartMenu.json")
    if fit_intro_truck(doc):
        write("Scenes/StartMenu.json", doc)
    frame = load("Levels/LevelFrame.json")
    if fit_level_truck(frame):
        write("Levels/LevelFrame.json", frame)
    for folder in ("Scenes/Puzzle_levels", "Scenes/Bonus_Levels"):
        for f in sorted(os.listdir(os.path.join(ROOT, folder))):
            if f.endswith(".json"):
                doc = load("%s/%s" % (folder, f))
                if fit_level_truck(doc):
                    write("%s/%s" % (folder, f), doc)


if __name__ == "__main__":
    main()
