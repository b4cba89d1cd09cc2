"""Shapes of the area maps: scene objects, looks and colliders, and the
props built from them (houses, towers, trees, fences, crop fields).
A prop stands with its foot at the position given."""
import math

TRUCK_LAYER = 8
CROP_LAYER = 9
WALL_LAYER = 10
MASK_LAYER = 1


def r3(v):
    return [round(float(x), 3) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None, **extra):
    """A scene object; `extra` keys (a template, an override) come last."""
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
    o.update(extra)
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

def house(name, x, z, wall, roof, w=7, d=6, h=4, yaw=0, fade=True):
    """fade: the house can stand between the camera and the truck, so it turns see-through then."""
    body = solid(name, (x, 0, z), (w, h, d), wall, shape="rounded_box", rot=(0, yaw, 0), fade=fade)
    body["children"] = [
        obj("Roof", pos=(0, h / 2 + 0.8, 0), rot=(0, 0, 0), comps=[mesh("rounded_box", (w + 0.6, 1.6, d + 0.6), roof)]),
        obj("Door", pos=(0, -h / 2 + 1.1, -d / 2 - 0.05), comps=[mesh("box", (1.2, 2.2, 0.1), "#6d4c41")]),
        obj("Window", pos=(w / 4, 0.3, -d / 2 - 0.05), comps=[mesh("box", (1.2, 1.0, 0.1), "#bde0fe")]),
    ]
    return body


def tower(name, x, z, color, w, d, h, fade=True):
    t = solid(name, (x, 0, z), (w, h, d), color, fade=fade)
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
    """Tiers narrowing to a point, so it reads as a fir from above; snow on the top ones."""
    parts = [obj("Trunk", pos=(0, 0.7 * s, 0), comps=[mesh("cylinder", (0.5 * s, 1.4 * s, 0.5 * s), "#6d4c41")])]
    for i, w in enumerate((3.4, 2.6, 1.8, 1.0)):
        y = 1.6 + i * 0.95
        parts.append(obj("Tier_%d" % i, pos=(0, y * s, 0), comps=[mesh("cylinder", (w * s, 1.0 * s, w * s), "#2d6a4f")]))
        if snow and i >= 2:
            parts.append(obj("Snow_%d" % i, pos=(0, (y + 0.52) * s, 0), comps=[mesh("cylinder", (w * 0.75 * s, 0.12, w * 0.75 * s), "#ffffff")]))
    parts.append(obj("Tip", pos=(0, 5.3 * s, 0), comps=[mesh("sphere", (0.5 * s, 0.7 * s, 0.5 * s), "#ffffff" if snow else "#2d6a4f")]))
    return obj(name, pos=(x, 0, z), comps=[box_collider((0.8 * s, 3 * s, 0.8 * s), (0, 1.5 * s, 0))], children=parts)


def palm(name, x, z):
    """A leaning trunk with five long leaves drooping from its top and coconuts under them."""
    kids = [obj("Trunk", pos=(0, 2.5, 0), rot=(0, 0, 6), comps=[mesh("cylinder", (0.5, 5, 0.5), "#a1887f")]),
            obj("Coconuts", pos=(0.3, 4.7, 0), comps=[mesh("sphere", (0.9, 0.7, 0.9), "#7f5539")])]
    for i in range(5):
        a = math.radians(i * 72 + 15)
        kids.append(obj("Leaf_%d" % i, pos=(0.3 + math.sin(a) * 1.3, 5.0, math.cos(a) * 1.3), rot=(25, i * 72 + 15, 0),
                        comps=[mesh("box", (0.9, 0.12, 2.8), "#52b788")]))
    return obj(name, pos=(x, 0, z), comps=[box_collider((0.7, 4, 0.7), (0, 2, 0))], children=kids)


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


def crop_field(name, x, z, w, d, color="#e9c46a"):
    """Crops the truck drives through: a look and a trigger quad on the crop layer, with texture coordinates."""
    quad = {"positions": [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0.5, 0, 0.5], [-0.5, 0, 0.5]], "indices": [0, 2, 1, 0, 3, 2],
            "uvs": [[0, 0], [1, 0], [1, 1], [0, 1]]}
    return obj(name, pos=(x, 0, z), children=[
        obj("Look", pos=(0, 0.3, 0), comps=[mesh("box", (w, 0.6, d), color)]),
        obj("Rows", pos=(0, 0.62, 0), comps=[mesh("box", (w * 0.95, 0.04, d * 0.95), "#b08968")]),
        obj("Field", layer=CROP_LAYER, pos=(0, 0.6, 0), scale=(w, 1, d), comps=[{"type": "MeshCollider", "is_trigger": True, "mesh": quad}]),
    ])
