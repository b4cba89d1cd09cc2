"""Building blocks of the town's content generators: scene objects, shapes,
screen images and labels, and reading and writing content documents."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def r3(v):
    return [round(float(x), 3) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, **extra):
    o = {"name": name}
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
    o.update(extra)
    return o


def mesh(shape, size, color, **extra):
    c = {"type": "MeshRenderer", "shape": shape, "size": r3(size), "color": color}
    c.update(extra)
    return c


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
