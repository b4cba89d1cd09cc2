#!/usr/bin/env python3
"""Writes the workshop's scene (Scenes/Workshop: the board area, the tray, the
solver's truck, the buttons and the code, keypad and shelf panels; the board,
the tray's icons and the thumbnails are drawn by the WorkshopScreen at run
time) and puts the toolbox button on the start menu.
Run from the repository root: python3 workshop/author_workshop.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "town"))
from scene_parts import image as img, label, load, obj, write  # noqa: E402

ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
INK = "#1d3557"


def click(operation, target="Workshop"):
    return [{"target": target, "operation": operation}, {"target": "GameManager", "operation": "PlayClick"}]


def button(name, offset, size, color, on_click, children=None, sprite="circle", anchor=None):
    b = {"type": "Button", "offset": offset, "size": size, "on_click": on_click}
    if anchor:
        b["anchor"] = anchor
    return obj(name, comps=[b, img(sprite, color)], children=children)


def icon(sprite, size, color="#ffffff", offset=(0, 0)):
    return obj("Icon", comps=[img(sprite, color, size=[size, size], offset=list(offset))])


def toolbox(scale=1.0):
    """A red toolbox with a handle: the workshop's sign."""
    s = scale
    return [obj("Handle", comps=[img("ring", "#e63946", offset=[0, 30 * s], size=[64 * s, 50 * s])]),
            obj("Box", comps=[img("rounded", "#e63946", offset=[0, -8 * s], size=[124 * s, 80 * s])]),
            obj("Lid", comps=[img("white", "#9d0208", offset=[0, 8 * s], size=[124 * s, 6 * s])]),
            obj("Latch", comps=[img("white", "#ffffff", offset=[0, 2 * s], size=[26 * s, 18 * s])])]


def shelf_icon():
    return [obj("T%d" % i, comps=[img("rounded", "#ffffff", offset=[(i % 2) * 44 - 22, (i // 2) * 44 - 22], size=[36, 36])]) for i in range(4)]


def truck():
    """The solver's truck beside the board: painted green or grey at run time,
    the move count on its box."""
    return obj("Truck", comps=[{"type": "UiElement", "offset": [420, 220], "size": [150, 260], "raycast_target": False}], children=[
        obj("Bed", comps=[img("rounded", "#adb5bd", offset=[0, -20], size=[130, 190])]),
        obj("Cab", comps=[img("rounded", "#adb5bd", offset=[0, 100], size=[120, 70])]),
        obj("Glass", comps=[img("rounded", "#caf0f8", offset=[0, 108], size=[90, 30])]),
        obj("Wheel", comps=[img("circle", "#343a40", offset=[-70, 70], size=[34, 50])]),
        obj("Wheel", comps=[img("circle", "#343a40", offset=[70, 70], size=[34, 50])]),
        obj("Wheel", comps=[img("circle", "#343a40", offset=[-70, -80], size=[34, 50])]),
        obj("Wheel", comps=[img("circle", "#343a40", offset=[70, -80], size=[34, 50])]),
        obj("Moves", comps=[label("", (130, 110), "#ffffff", font=96, offset=[0, -20], outline=True)]),
        obj("Status", comps=[label("", (230, 130), INK, font=38, offset=[-10, -200])])])


def code_panel():
    return obj("CodePanel", comps=[{"type": "Canvas", "sorting_order": 8}], children=[
        obj("Dim", comps=[{"type": "Button", "size": [1080, 1920], "on_click": click("ClosePanels")}, img("white", "#00000099")]),
        obj("Panel", comps=[img("rounded", "#ffffff", size=[960, 1150], offset=[0, 60])]),
        obj("Picture", comps=[{"type": "UiElement", "offset": [0, 300], "size": [520, 520], "raycast_target": False}]),
        obj("Code", comps=[label("", (920, 130), INK, font=66, offset=[0, -90])]),
        obj("Hint", comps=[label("Read it out or type it in the workshop", (900, 70), "#6c757d", font=36, offset=[0, -190])]),
        button("OkButton", [0, -380], [170, 170], "#06d6a0", click("ClosePanels"), [icon("check", 93)])])


def keypad_panel():
    keys = []
    per_row = 8
    for i, ch in enumerate(ALPHABET):
        row, col = divmod(i, per_row)
        keys.append(obj("Key_" + ch, comps=[
            {"type": "Button", "offset": [(col - (per_row - 1) / 2) * 118, 120 - row * 118], "size": [106, 106],
             "on_click": [{"target": "Keypad/Keys/Key_" + ch, "operation": "Press"}, {"target": "GameManager", "operation": "PlayClick"}]},
            img("rounded", "#3a86ff"), {"type": "CodeKey", "key": ch}], children=[
            obj("Letter", comps=[label(ch, (100, 100), "#ffffff", font=60)])]))
    return obj("Keypad", comps=[{"type": "Canvas", "sorting_order": 8}], children=[
        obj("Dim", comps=[img("white", "#000000b3", size=[1080, 1920])]),
        obj("Panel", comps=[img("rounded", "#ffffff", size=[1010, 1300], offset=[0, 40])]),
        obj("TypedBack", comps=[img("rounded", "#e9ecef", size=[960, 150], offset=[0, 520])]),
        obj("Typed", comps=[label("", (940, 120), INK, font=58, offset=[0, 520])]),
        obj("Wrong", active=False, children=[
            obj("Sign", comps=[img("circle", "#ef476f", offset=[0, 350], size=[150, 150])]),
            obj("Cross", comps=[img("close", "#ffffff", offset=[0, 350], size=[90, 90])])]),
        obj("Keys", children=keys),
        button("Backspace", [-300, -480], [170, 170], "#ffd166", click("Backspace"), [icon("arrow_left", 93)]),
        button("Close", [0, -480], [170, 170], "#ef476f", click("ClosePanels"), [icon("close", 82)]),
        button("Submit", [300, -480], [170, 170], "#06d6a0", click("SubmitCode"), [icon("check", 93)])])


def shelf_panel():
    return obj("Shelf", comps=[{"type": "Canvas", "sorting_order": 8}], children=[
        obj("Dim", comps=[img("white", "#000000b3", size=[1080, 1920])]),
        obj("Panel", comps=[img("rounded", "#ffffff", size=[1000, 1500], offset=[0, 60])]),
        obj("Grid", comps=[{"type": "UiElement", "offset": [0, 100], "size": [920, 1300], "raycast_target": False}]),
        button("Close", [0, -780], [170, 170], "#ef476f", click("ClosePanels"), [icon("close", 82)])])


def workshop_canvas():
    screen = {"type": "WorkshopScreen", "board_area": "Workshop/Board", "tray": "Workshop/Tray", "truck": "Workshop/Truck",
              "moves_label": "Workshop/Truck/Moves", "status_label": "Workshop/Truck/Status", "play_button": "Workshop/PlayButton",
              "code_panel": "CodePanel", "code_label": "CodePanel/Code", "code_thumbnail": "CodePanel/Picture",
              "keypad_panel": "Keypad", "typed_label": "Keypad/Typed", "wrong_code": "Keypad/Wrong",
              "shelf_panel": "Shelf", "shelf_grid": "Shelf/Grid", "shelf_full": "Workshop/ShelfFull"}
    return obj("Workshop", comps=[{"type": "Canvas", "sorting_order": 1}, screen], children=[
        obj("Backdrop", comps=[img("white", "#8ecae6", size=[1080, 1920])]),
        obj("BoardBack", comps=[img("rounded", "#a8dadc", offset=[-70, 220], size=[830, 830])]),
        obj("Board", comps=[{"type": "UiElement", "offset": [-70, 220], "size": [780, 780], "raycast_target": False}]),
        truck(),
        obj("TrayBack", comps=[img("rounded", "#ffffff66", offset=[0, -700], size=[1040, 380])]),
        obj("Tray", comps=[{"type": "UiElement", "offset": [0, -700], "size": [1000, 340], "raycast_target": False}]),
        button("HomeButton", [-430, 840], [150, 150], "#ef476f", [{"target": "GameManager", "operation": "BackToStartMenu"},
                                                               {"target": "GameManager", "operation": "PlayClick"}], [icon("home", 82)]),
        button("ShelfButton", [-230, 840], [150, 150], "#3a86ff", click("ShowShelf"), shelf_icon()),
        button("KeepButton", [-30, 840], [150, 150], "#8338ec", click("Keep"), [icon("check", 82)]),
        button("CodeButton", [170, 840], [150, 150], "#fb8500", click("ShowCode"),
               [obj("Letters", comps=[label("A7", (140, 90), "#ffffff", font=56)])]),
        button("EnterButton", [370, 840], [150, 150], "#118ab2", click("ShowKeypad"),
               [obj("Letters", comps=[label("?", (140, 90), "#ffffff", font=72)])]),
        obj("ShelfFull", active=False, comps=[img("circle", "#ef476f", offset=[-230, 720], size=[60, 60])],
            children=[icon("close", 36)]),
        button("UndoButton", [-380, -390], [170, 170], "#ffd166", click("Undo"), [icon("undo", 93)]),
        button("ClearButton", [-180, -390], [170, 170], "#adb5bd", click("ClearBoard"), [icon("restart", 93)]),
        button("PlayButton", [330, -390], [220, 220], "#ced4da", click("Play"), [icon("play", 121)])])


def place_start_menu():
    doc = load("Scenes/StartMenu.json")
    for o in doc["objects"]:
        for c in o.get("components", []):
            if c["type"] == "StartScreenGUI":
                c["workshop_btn"] = "Canvas/WorkshopButton"   # hidden with the other buttons
        if o.get("template") == "Templates/Services/PrivacyPopups":
            # Hidden, like the other buttons, until the privacy questions are answered.
            buttons = o.setdefault("override", {}).setdefault("PrivacyAndConsentController", {}).setdefault("ui_buttons", [])
            if "Canvas/WorkshopButton" not in buttons:
                buttons.append("Canvas/WorkshopButton")
        if o.get("name") != "Canvas":
            continue
        o["children"] = [c for c in o.get("children", []) if c.get("name") != "WorkshopButton"]
        o["children"].append(obj("WorkshopButton", comps=[
            {"type": "Button", "anchor": [0.12, 0.95], "size": [170, 170],
             "on_click": [{"target": "Canvas/WorkshopButton", "operation": "Open"}, {"target": "GameManager", "operation": "PlayClick"}]},
            img("circle", "#ffb703"), {"type": "SceneLink", "scene": "Scenes/Workshop"}], children=toolbox(0.8)))
    write("Scenes/StartMenu.json", doc)


def main():
    write("Scenes/Workshop.json", {"objects": [
        obj("Main Camera", tag="MainCamera", pos=(0, 7, -17), rot=(16, 0, 0), comps=[{"type": "Camera", "field_of_view": 45}]),
        obj("GameManager", comps=[{"type": "GameManager", "current_map": 7, "transition_animator": "GameManager", "click_sound": "click",
                                   "bump_sound": "bump", "land_sound": "land"},
                                  {"type": "Animator", "controller": "Animations/SceneTransition"}, {"type": "AudioSource"}]),
        workshop_canvas(), code_panel(), keypad_panel(), shelf_panel(),
        obj("Transition", comps=[{"type": "Canvas", "sorting_order": 50},
                                 {"type": "TransitionCurtain", "animator": "GameManager", "curtain": "Transition/Curtain"}],
            children=[obj("Curtain", comps=[img("", "#1d3557", size=[4000, 4000])])])]})
    place_start_menu()


if __name__ == "__main__":
    main()
