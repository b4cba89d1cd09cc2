"""Building blocks of the town's content generators: scene objects, shapes,
screen images and labels, and reading and writing content documents."""
import json
import os
import sys

# The scene object and shape helpers are the world generators' own.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "world"))
from map_shapes import mesh, obj, r3  # noqa: E402,F401

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def part(name, shape, pos, size, color, rot=None, **extra):
    """An object that is one shape."""
    return obj(name, pos=pos, rot=rot, comps=[mesh(shape, size, color, **extra)])


def image(sprite, color, **layout):
    c = {"type": "Image", "sprite": sprite, "color": color}
    c.update(layout)
    return c


def label(text, size, color, font=56, **layout):
    c = {"type": "Label", "text": text, "font_size": font, "color": color, "size": list(size)}
    c.update(layout)
    return c


def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
