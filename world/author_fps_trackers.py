#!/usr/bin/env python3
"""Puts a frame-rate tracker (SceneFPSTracker) into the scenes a player spends
time in: the start menu, the building map and every area map. Each measures
its own frame rate for ten seconds, once per install, under its scene's name.
The puzzle levels are left out: seventy scenes would each report once.
Idempotent: the tracker object is replaced on every run.
Run from the repository root:  python3 world/author_fps_trackers.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
NAME = "SceneFPSTracker"
SCENES = ["StartMenu", "BuildMap", "Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter"]


def main():
    for scene in SCENES:
        path = os.path.join(ROOT, "Scenes", scene + ".json")
        with open(path) as f:
            doc = json.load(f)
        objects = [o for o in doc["objects"] if o.get("name") != NAME]
        # "default" location: the active scene's name.
        objects.append({"name": NAME, "components": [{"type": "SceneFPSTracker"}]})
        doc["objects"] = objects
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
