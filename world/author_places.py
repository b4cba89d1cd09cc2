"""What makes each area a place: its landmark, its buildings and the theme's
own props along the roads, placed against the map's road network.

Every area function takes a Dresser (the plan, a seeded random source and
the ground already taken) and returns (props, extras): props are static
scenery merged into one mesh when the map starts, extras are the roots the
game needs apart (water, crop fields, the plots).
"""
import math

from map_plans import HALF
from map_shapes import box_collider, cactus, crop_field, fence, house, mesh, obj, palm, pine, round_tree, solid, tower
from road_net import WIDTH


# Ground nothing stands on, by map: (x0, z0, x1, z1) of the water, the river, the canyon, the lake.
KEEP_OUT = {
    "Beach": [(50.0, -180.0, 180.0, 180.0)],
    "Downtown": [(-180.0, -13.5, 180.0, 19.5)],
    "Western": [(-12.0, 28.0, 180.0, 48.0)],
    "Winter": [(-38.0, -32.0, 38.0, 36.0)],
}


def kept_out(name, x, z, r=0.0):
    return any(x0 - r <= x <= x1 + r and z0 - r <= z <= z1 + r for x0, z0, x1, z1 in KEEP_OUT.get(name, []))


class Dresser:
    ROAD_CLEAR = 2.0      # beyond the road's edge: the pavement the walkers and hydrants use

    def __init__(self, plan, rnd, name=""):
        self.plan = plan
        self.net = plan.net
        self.rnd = rnd
        self.name_of_map = name
        self.taken = []   # (x, z, radius)
        self.count = {}

    def name(self, prefix):
        n = self.count.get(prefix, 0)
        self.count[prefix] = n + 1
        return "%s_%d" % (prefix, n)

    def reserve(self, x, z, r):
        self.taken.append((x, z, r))

    def free(self, x, z, r, road_clear=None):
        clear = self.ROAD_CLEAR if road_clear is None else road_clear
        if abs(x) > HALF - 3 - r or abs(z) > HALF - 3 - r:
            return False
        if self.net.distance_to_road((x, z)) < WIDTH / 2 + clear + r or kept_out(self.name_of_map, x, z, r):
            return False
        return all(math.hypot(x - tx, z - tz) >= r + tr for tx, tz, tr in self.taken)

    def take(self, x, z, r, road_clear=None):
        if not self.free(x, z, r, road_clear):
            return False
        self.reserve(x, z, r)
        return True

    def may_hide_the_road(self, x, z, height, depth):
        """Whether a building here can stand between the camera and a truck on the nearest
        road: the camera looks down from the south at about 48 degrees (1.1 up for 1 back)
        while it is pulled back, so only a building south of the road, and taller than that
        line where its north face is, hides the truck. Those turn see-through; the rest merge."""
        _, _, _, (qx, qz) = self.net.nearest((x, z))
        south = qz - z - depth / 2
        return south > 0 and height > south * 1.1

    def away_from_road(self, x, z):
        """Yaw that turns a building's front (its local -z) to the nearest road."""
        _, _, _, (qx, qz) = self.net.nearest((x, z))
        return math.degrees(math.atan2(x - qx, z - qz))

    def roadside(self, make, r=1.2, step=(10, 14), lateral=(7.0, 9.0), edges=None, sides=(1, -1), road_clear=None):
        """Props along the roads: every step units on each side, lateral units out from the centre line."""
        out = []
        for a, b in (edges or self.net.edges):
            length = self.net.length(a, b)
            (ax, az), (bx, bz) = self.net.pos[a], self.net.pos[b]
            ux, uz = (bx - ax) / length, (bz - az) / length
            for side in sides:
                d = self.rnd.uniform(4, step[0])
                while d < length - 4:
                    off = self.rnd.uniform(*lateral) * side
                    x, z = ax + ux * d + uz * off, az + uz * d - ux * off
                    if self.take(x, z, r, road_clear):
                        o = make(self.rnd, x, z)
                        if o:
                            out.append(o)
                    d += self.rnd.uniform(*step)
        return out

    def scatter(self, make, n, r, road_clear=4.0, box=None):
        """n props on free ground away from the roads (inside box = (x0, z0, x1, z1) when given)."""
        out = []
        x0, z0, x1, z1 = box or (-HALF, -HALF, HALF, HALF)
        for _ in range(n * 20):
            if len(out) >= n:
                break
            x, z = self.rnd.uniform(x0, x1), self.rnd.uniform(z0, z1)
            if self.take(x, z, r, road_clear):
                o = make(self.rnd, x, z)
                if o:
                    out.append(o)
        return out


def flat(name, pos, size, color, shape="box", y=0.01, rot=None):
    """A flat patch on the ground (a lawn, sand, ice); drawn without shadows, under the roads
    (whose top is 0.04 up) unless raised on purpose."""
    return obj(name, pos=(pos[0], y, pos[1]), rot=rot, comps=[mesh(shape, (size[0], 0.016, size[1]), color, cast_shadows=False)])


def part(name, shape, pos, size, color, rot=None):
    return obj(name, pos=pos, rot=rot, comps=[mesh(shape, size, color)])


def blocker(name, x, z, w, d, h=1.2, yaw=0):
    """An unseen wall at the edge of something the truck must not drive into."""
    return obj(name, pos=(x, h / 2, z), rot=(0, yaw, 0), comps=[box_collider((w, h, d))])


def duck(name, x, z, yaw):
    return obj(name, pos=(x, 0.9, z), rot=(0, yaw, 0), children=[
        part("Body", "sphere", (0, 0.2, 0), (0.9, 0.6, 1.2), "#ffd60a"),
        part("Head", "sphere", (0, 0.65, 0.45), (0.5, 0.5, 0.5), "#ffd60a"),
        part("Beak", "box", (0, 0.6, 0.78), (0.25, 0.12, 0.3), "#fb8500")])


def pond(name, x, z, w, d, ducks=3, rnd=None):
    """Water with a stone rim and ducks; the rim keeps the truck out."""
    kids = [part("Rim", "cylinder", (0, 0.15, 0), (w + 2, 0.3, d + 2), "#adb5bd"),
            part("Water", "cylinder", (0, 0.35, 0), (w, 0.1, d), "#4cc9f0")]
    for i in range(ducks):
        a = i * 2.4 + 0.5
        kids.append(duck("Duck_%d" % i, math.cos(a) * w * 0.25, math.sin(a) * d * 0.25 - 0.55, math.degrees(a) + 90))
    return obj(name, pos=(x, 0, z), comps=[box_collider((w * 0.72, 1.2, d * 0.72), (0, 0.6, 0))], children=kids)


def bench(rnd, x, z, yaw=0):
    return obj("Bench", pos=(x, 0, z), rot=(0, yaw, 0), comps=[box_collider((2.2, 1, 0.8), (0, 0.5, 0))], children=[
        part("Seat", "box", (0, 0.55, 0), (2.2, 0.15, 0.7), "#9c6644"),
        part("Back", "box", (0, 0.95, 0.3), (2.2, 0.6, 0.12), "#9c6644"),
        part("LegL", "box", (-0.9, 0.25, 0), (0.15, 0.5, 0.6), "#495057"),
        part("LegR", "box", (0.9, 0.25, 0), (0.15, 0.5, 0.6), "#495057")])


def flower_bed(rnd, x, z):
    colors = ["#ff006e", "#ffbe0b", "#fb5607", "#8338ec", "#ffffff"]
    kids = [part("Soil", "rounded_box", (0, 0.15, 0), (2.4, 0.3, 1.4), "#7f5539")]
    for i in range(4):
        kids.append(part("Flower_%d" % i, "sphere", (-0.8 + i * 0.55, 0.5, rnd.uniform(-0.3, 0.3)), (0.45, 0.45, 0.45), rnd.choice(colors)))
    return obj("FlowerBed", pos=(x, 0, z), comps=[box_collider((2.4, 0.6, 1.4), (0, 0.3, 0))], children=kids)


def rock(rnd, x, z, color="#8d99ae", s=None):
    s = s or rnd.uniform(1.2, 2.4)
    return obj("Rock", pos=(x, 0, z), rot=(0, rnd.uniform(0, 90), 0), comps=[box_collider((s * 0.8, s * 0.6, s * 0.8), (0, s * 0.3, 0))],
               children=[part("Stone", "sphere", (0, s * 0.3, 0), (s, s * 0.7, s * 0.9), color)])


def bush(rnd, x, z, color="#40916c"):
    s = rnd.uniform(1.2, 1.8)
    return obj("Bush", pos=(x, 0, z), comps=[box_collider((s * 0.8, s * 0.7, s * 0.8), (0, s * 0.35, 0))],
               children=[part("Leaves", "sphere", (0, s * 0.45, 0), (s * 1.3, s, s * 1.3), color)])


def tree_or_bush(leaves):
    def make(rnd, x, z):
        if rnd.random() < 0.3:
            return bush(rnd, x, z, leaves[0])
        return round_tree("Tree", x, z, rnd.choice(leaves), s=rnd.uniform(0.9, 1.3))
    return make


def person_figure(name, x, z, yaw, shirt, scale=1.0):
    """A standing figure (a skater, a farmer); static scenery with a small collider."""
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), scale=(scale, scale, scale), comps=[box_collider((0.8, 2, 0.6), (0, 1, 0))], children=[
        part("Legs", "rounded_box", (0, 0.4, 0), (0.5, 0.8, 0.3), "#264653"),
        part("Shirt", "rounded_box", (0, 1.2, 0), (0.7, 0.8, 0.4), shirt),
        part("Head", "sphere", (0, 1.85, 0), (0.5, 0.5, 0.5), "#f1c27d"),
        part("Hat", "sphere", (0, 2.05, 0), (0.5, 0.3, 0.5), shirt)])


def houses_along(ds, walls, roofs, fences_color=None, lateral=(13.5, 15.5), step=(15, 19), prefix="House", edges=None, w=7, d=6, h=4):
    """Houses facing the road with a garden (a fence along its front when a colour is given)."""
    out = []

    def make(rnd, x, z):
        yaw = ds.away_from_road(x, z)
        hx = house(ds.name(prefix), x, z, rnd.choice(walls), rnd.choice(roofs), w=w, d=d, h=h, yaw=yaw, fade=ds.may_hide_the_road(x, z, h + 1.6, d))
        if fences_color:
            a = math.radians(yaw)
            fx, fz = x - math.sin(a) * (d / 2 + 2.5), z - math.cos(a) * (d / 2 + 2.5)
            cx, cz = math.cos(a) * 3.6, -math.sin(a) * 3.6
            out.append(fence(ds.name("Fence"), fx - cx, fz - cz, fx + cx, fz + cz, fences_color))
        return hx
    out += ds.roadside(make, r=5.0, step=step, lateral=lateral, edges=edges)
    return out


# ---------------------------------------------------------------- suburbs

def school(x, z, yaw, fade):
    kids = [part("Walls", "rounded_box", (0, 3, 0), (20, 6, 10), "#ffd166"),
            part("Roof", "box", (0, 6.4, 0), (21, 0.8, 11), "#e63946"),
            part("Clock", "cylinder", (0, 4.6, -5.1), (2.2, 0.1, 2.2), "#ffffff", rot=(90, 0, 0)),
            part("Hand", "box", (0.3, 4.8, -5.2), (0.15, 0.9, 0.05), "#1d3557"),
            part("Door", "box", (0, 1.3, -5.05), (2.6, 2.6, 0.1), "#118ab2"),
            part("Flagpole", "cylinder", (-11.5, 4.5, -3), (0.2, 9, 0.2), "#dee2e6"),
            part("Flag", "box", (-10.6, 8.3, -3), (1.8, 1.1, 0.06), "#06d6a0")]
    for i in range(4):
        for k in (-1, 1):
            kids.append(part("Window_%d_%d" % (i, k), "box", (k * (3.5 + i * 1.9), 3.4, -5.05), (1.3, 1.3, 0.08), "#bde0fe"))
    comps = [box_collider((20, 6, 10), (0, 3, 0))] + ([{"type": "MaskableObject"}] if fade else [])
    return obj("School", pos=(x, 0, z), rot=(0, yaw, 0), comps=comps, layer=10 if fade else None, children=kids)


def playground(x, z):
    return obj("Playground", pos=(x, 0, z), children=[
        flat("Sand", (0, 0), (12, 9), "#f6e7b4", shape="rounded_box"),
        obj("Slide", pos=(-3, 0, 0), comps=[box_collider((1.5, 3, 4), (0, 1.5, 0))], children=[
            part("Ladder", "box", (0, 1.5, 1.6), (1.2, 3, 0.2), "#3a86ff"),
            part("Chute", "box", (0, 1.4, -0.3), (1.2, 0.15, 4.2), "#ef476f", rot=(-38, 0, 0))]),
        obj("Swings", pos=(3, 0, 0), comps=[box_collider((4, 3, 1), (0, 1.5, 0))], children=[
            part("Bar", "box", (0, 3, 0), (4.2, 0.2, 0.2), "#ffbe0b"),
            part("PostL", "box", (-2, 1.5, 0), (0.2, 3, 0.2), "#ffbe0b"),
            part("PostR", "box", (2, 1.5, 0), (0.2, 3, 0.2), "#ffbe0b"),
            part("SeatL", "box", (-0.8, 0.7, 0), (0.7, 0.1, 0.4), "#06d6a0"),
            part("SeatR", "box", (0.8, 0.7, 0), (0.7, 0.1, 0.4), "#06d6a0")])])


def suburbs(ds):
    props = []
    rnd = ds.rnd
    # The park with its pond in the middle, the school to its north.
    props.append(flat("Park", (0, -12), (44, 50), "#74c69d", shape="rounded_box"))
    ds.reserve(0, -12, 1)
    props.append(pond("Pond", 2, -14, 18, 13, ducks=4))
    ds.reserve(2, -14, 11)
    # The school along the school lane, its front to the lane; the playground beside it.
    props.append(school(-1.5, 36, -90, ds.may_hide_the_road(-1.5, 36, 7, 10)))
    ds.reserve(-1.5, 36, 11)
    props.append(playground(-8, 16))
    ds.reserve(-8, 16, 7)
    for i, (x, z) in enumerate(((-14, -30), (16, -30), (-16, 0), (18, 2))):
        props.append(bench(rnd, x, z, (0, 180, 90, -90)[i]))
        ds.reserve(x, z, 1.5)
    props += ds.scatter(tree_or_bush(["#52b788", "#40916c", "#2d6a4f"]), 10, 1.6, road_clear=3, box=(-22, -36, 22, 12))
    props += houses_along(ds, ["#ffb4a2", "#cdb4db", "#a2d2ff", "#ffe5a5", "#caffbf"], ["#c1121f", "#6d597a", "#3d405b"], "#ffffff")
    props += ds.roadside(lambda r, x, z: flower_bed(r, x, z) if r.random() < 0.35 else round_tree("Tree", x, z, r.choice(["#52b788", "#74c69d"]), s=r.uniform(0.8, 1.1)),
                         r=1.4, step=(12, 16))
    props += ds.scatter(tree_or_bush(["#52b788", "#40916c", "#74c69d"]), 24, 1.6)
    props.append(solid("Mailbox", (31, 0, -81), (0.6, 1.3, 0.6), "#1d3557"))
    # The surprise: a hot-air balloon over the park.
    props.append(obj("Balloon", pos=(-14, 0, -20), children=[
        part("Envelope", "sphere", (0, 13, 0), (6, 7, 6), "#ff006e"),
        part("Band", "sphere", (0, 13, 0), (6.1, 2.2, 6.1), "#ffbe0b"),
        part("Basket", "box", (0, 8.4, 0), (1.6, 1.2, 1.6), "#9c6644")]))
    return props, []


# ---------------------------------------------------------------- beach

def lighthouse(x, z):
    kids = [part("Rocks", "sphere", (0, 0.6, 0), (12, 2.4, 11), "#6c757d")]
    for i in range(5):
        kids.append(part("Band_%d" % i, "cylinder", (0, 2 + i * 2.4, 0), (3.6 - i * 0.25, 2.4, 3.6 - i * 0.25), "#e63946" if i % 2 == 0 else "#ffffff"))
    kids += [part("Gallery", "cylinder", (0, 13.4, 0), (3.8, 0.4, 3.8), "#343a40"),
             part("Lamp", "cylinder", (0, 14.6, 0), (2.2, 2.0, 2.2), "#fff3b0"),
             part("Cap", "sphere", (0, 16.0, 0), (2.6, 1.8, 2.6), "#e63946")]
    return obj("Lighthouse", pos=(x, 0, z), comps=[box_collider((4, 14, 4), (0, 7, 0))], children=kids)


def hut(rnd, x, z, yaw, name):
    h = house(name, x, z, rnd.choice(["#ffffff", "#caf0f8", "#ffd6a5", "#ffafcc"]), rnd.choice(["#0096c7", "#ef476f", "#ffb703"]), w=5, d=4.5, h=3, yaw=yaw)
    return h


def parasol(rnd, x, z):
    return obj("Parasol", pos=(x, 0, z), comps=[box_collider((0.4, 2.6, 0.4), (0, 1.3, 0))], children=[
        part("Pole", "cylinder", (0, 1.3, 0), (0.15, 2.6, 0.15), "#ffffff"),
        part("Shade", "cylinder", (0, 2.7, 0), (3, 0.3, 3), rnd.choice(["#ef476f", "#ffd166", "#118ab2", "#06d6a0"])),
        part("Towel", "box", (1.2, 0.05, 0.5), (1, 0.04, 2), rnd.choice(["#ff8fab", "#48cae4"]))])


def beach_prop(rnd, x, z):
    k = rnd.random()
    if k < 0.5:
        return palm("Palm", x, z)
    if k < 0.75:
        return parasol(rnd, x, z)
    if k < 0.9:
        return flower_pot(rnd, x, z)
    return rock(rnd, x, z, "#b5a48b")


def flower_pot(rnd, x, z):
    return obj("FlowerPot", pos=(x, 0, z), comps=[box_collider((1, 1, 1), (0, 0.5, 0))], children=[
        part("Pot", "cylinder", (0, 0.45, 0), (1, 0.9, 1), "#e76f51"),
        part("Flowers", "sphere", (0, 1.1, 0), (1.2, 0.8, 1.2), rnd.choice(["#ff006e", "#ffbe0b", "#8338ec"]))])


SEA_X = 50.0


def beach(ds):
    props, extras = [], []
    rnd = ds.rnd
    # The sand along the sea and the rocky point in the north-east.
    props.append(flat("Sand", (SEA_X - 9, 0), (18, 2 * HALF), "#fff1c1"))
    props.append(lighthouse(56, 89))
    ds.reserve(56, 89, 7)
    # The pier: a deck over the water out to a platform, rails along it.
    pier = [flat("Deck", (61, 24), (22, 8), "#a98467", y=0.37), flat("Platform", (78, 24), (13, 13), "#a98467", y=0.37)]
    for i, x in enumerate(range(52, 86, 4)):
        for k in (-1, 1):
            zz = 24 + k * (6.6 if x >= 72 else 3.9)
            pier.append(part("Post_%d_%d" % (i, k), "cylinder", (x, 0.6, zz), (0.35, 1.2, 0.35), "#7f5539"))
    extras.append(obj("Pier", children=pier))
    extras.append(obj("Pier_Ray", pos=(67, 1.5, 24), comps=[box_collider((36, 0.3, 13), trigger=True)]))
    rails = [blocker("RailS", 61, 20.1, 22, 0.3), blocker("RailN", 61, 27.9, 22, 0.3), blocker("RailPS", 78, 17.4, 13, 0.3),
             blocker("RailPN", 78, 30.6, 13, 0.3), blocker("RailEnd", 84.6, 24, 0.3, 13)]
    props += rails
    # The boat moored at the platform.
    props.append(obj("MooredBoat", pos=(90, 0.3, 30), rot=(0, 10, 0), children=[
        part("Hull", "rounded_box", (0, 0.4, 0), (3.4, 1.0, 7), "#ffffff"),
        part("Stripe", "box", (0, 0.6, 0), (3.5, 0.25, 7.1), "#0077b6"),
        part("Cabin", "rounded_box", (0, 1.5, -0.8), (2.4, 1.2, 2.6), "#caf0f8"),
        part("Mast", "cylinder", (0, 3.4, 1.2), (0.15, 4.5, 0.15), "#6d4c41"),
        part("Sail", "box", (0, 3.6, 2.2), (0.06, 3.2, 1.8), "#ef476f")]))
    # The sea round the pier and the rocky point: its surface a little above the sand, the
    # water the truck swims in a trigger higher up, where the truck's ground check meets it.
    far = HALF + 80
    sea = [("Sea", (SEA_X, -far), (far, 17.5)), ("SeaNorth", (SEA_X, 30.5), (far, 70)), ("SeaFar", (62, 70), (far, far)),
           ("SeaByPierS", (SEA_X, 17.5), (71.5, 20)), ("SeaByPierN", (SEA_X, 28), (71.5, 30.5)), ("SeaEast", (84.5, 17.5), (far, 30.5))]
    for name, (x0, z0), (x1, z1) in sea:
        w, d = x1 - x0, z1 - z0
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        extras.append(obj(name, pos=(cx, 0.3, cz), comps=[mesh("box", (w, 0.1, d), "#48cae4cc", cast_shadows=False, receive_shadows=False)]))
        extras.append(obj("Water" if name == "Sea" else "Water" + name[3:], tag="Water", pos=(cx, 1.0, cz), comps=[box_collider((w, 0.2, d), trigger=True)]))
    # Beach huts in a row along the boardwalk road, cafés' flowerpots.
    props += houses_along(ds, ["#ffffff"], ["#0096c7"], None, lateral=(11.5, 13), step=(9, 11), prefix="Hut",
                          edges=[("j", "k"), ("b", "c"), ("h", "i")], w=5, d=4.5, h=3)
    props += ds.roadside(beach_prop, r=1.3, step=(8, 12))
    props += ds.scatter(beach_prop, 50, 1.5, box=(-HALF, -HALF, SEA_X - 2, HALF))
    return props, extras


# ---------------------------------------------------------------- downtown

RIVER = (-12.0, 18.0)   # the river's south and north banks


def traffic_light(x, z, yaw):
    return obj("TrafficLight", pos=(x, 0, z), rot=(0, yaw, 0), comps=[box_collider((0.4, 4, 0.4), (0, 2, 0))], children=[
        part("Pole", "cylinder", (0, 2, 0), (0.25, 4, 0.25), "#343a40"),
        part("Box", "rounded_box", (0, 4.4, 0), (0.7, 1.9, 0.6), "#212529"),
        part("Red", "sphere", (0, 5.0, -0.31), (0.42, 0.42, 0.1), "#ef233c"),
        part("Amber", "sphere", (0, 4.4, -0.31), (0.42, 0.42, 0.1), "#ffb703"),
        part("Green", "sphere", (0, 3.8, -0.31), (0.42, 0.42, 0.1), "#06d6a0")])


def zebra(name, x, z, along_x):
    stripes = []
    for i in range(6):
        off = -3.0 + i * 1.2
        size = (0.6, 0.03, 4.5) if along_x else (4.5, 0.03, 0.6)
        pos = (off, 0.06, 0) if along_x else (0, 0.06, off)
        stripes.append(obj("Stripe_%d" % i, pos=pos, comps=[mesh("box", size, "#ffffff", cast_shadows=False)]))
    return obj(name, pos=(x, 0, z), children=stripes)


def fountain(x, z):
    return obj("Fountain", pos=(x, 0, z), comps=[box_collider((6, 2, 6), (0, 1, 0))], children=[
        part("Basin", "cylinder", (0, 0.4, 0), (8, 0.8, 8), "#dee2e6"),
        part("Water", "cylinder", (0, 0.85, 0), (7.2, 0.1, 7.2), "#4cc9f0"),
        part("Column", "cylinder", (0, 1.8, 0), (1, 2.6, 1), "#ced4da"),
        part("Bowl", "cylinder", (0, 3.2, 0), (3, 0.4, 3), "#dee2e6"),
        part("Spray", "sphere", (0, 3.9, 0), (1.4, 1.2, 1.4), "#90e0ef")])


def downtown(ds):
    props, extras = [], []
    rnd = ds.rnd
    # The river across the middle, railings along both banks but for the bridge.
    s, n = RIVER
    props.append(flat("Riverbed", (0, (s + n) / 2), (2 * HALF + 160, n - s), "#0077b6"))
    bridge_x = -15.0
    for bank, z in (("S", s - 0.4), ("N", n + 0.4)):
        props.append(blocker("Railing%sW" % bank, (-HALF + bridge_x - 4.5) / 2, z, HALF + bridge_x - 4.5, 0.4, h=1.0))
        props.append(blocker("Railing%sE" % bank, (HALF + bridge_x + 4.5) / 2, z, HALF - bridge_x - 4.5, 0.4, h=1.0))
        props.append(flat("Quay%sW" % bank, ((-HALF - 80 + bridge_x - 4.5) / 2, z), (HALF + 80 + bridge_x - 4.5, 1.2), "#adb5bd", y=0.5))
        props.append(flat("Quay%sE" % bank, ((HALF + 80 + bridge_x + 4.5) / 2, z), (HALF + 80 - bridge_x - 4.5, 1.2), "#adb5bd", y=0.5))
    bridge = [part("Deck", "box", (0, 0.1, 0), (9, 0.2, n - s + 6), "#ced4da")]
    for k in (-1, 1):
        bridge.append(part("Rail_%d" % k, "box", (k * 4.3, 0.9, 0), (0.4, 1.0, n - s + 6), "#e63946"))
        bridge.append(part("Arch_%d" % k, "cylinder", (k * 4.3, 2.6, 0), (0.5, 0.5, n - s - 2), "#e63946", rot=(90, 0, 0)))
        for j, zz in enumerate((-9, -3, 3, 9)):
            bridge.append(part("Cable_%d_%d" % (k, j), "box", (k * 4.3, 2.0, zz), (0.15, 2.0, 0.15), "#f8f9fa"))
        props.append(blocker("BridgeRail_%d" % k, bridge_x + k * 4.3, (s + n) / 2, 0.4, n - s + 6))
    props.append(obj("Bridge", pos=(bridge_x, 0, (s + n) / 2), children=bridge))
    ds.reserve(bridge_x, (s + n) / 2, 2)
    # Crossings: traffic lights on a corner and zebra stripes across each street.
    for name, (x, z) in ds.net.pos.items():
        if len(ds.net.adj[name]) < 3:
            continue
        props.append(traffic_light(x + 5.2, z - 5.2, 0))
        ds.reserve(x + 5.2, z - 5.2, 0.8)
        for dx, dz in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            nx, nz = x + dx * 7, z + dz * 7
            if ds.net.distance_to_road((nx, nz)) < 0.5:
                props.append(zebra(ds.name("Zebra"), nx, nz, along_x=dz != 0))
    # The square with its fountain in the north-west block.
    props.append(flat("Square", (-40, 55), (36, 28), "#dee2e6", shape="rounded_box"))
    props.append(fountain(-40, 55))
    ds.reserve(-40, 55, 13)
    for x, z in ((-52, 48), (-28, 48), (-52, 62), (-28, 62)):
        props.append(round_tree("Tree", x, z, "#2a9d8f", s=0.9))
    # Towers filling the blocks, tallest near the river.
    def tower_at(rnd, x, z):
        h = rnd.choice((14, 18, 22, 28)) + (6 if abs(z - 3) < 40 else 0)
        return tower(ds.name("Tower"), x, z, rnd.choice(["#8d99ae", "#adb5bd", "#577590", "#4d908e", "#f9c74f", "#90be6d"]), rnd.uniform(8, 10), 8, h,
                     fade=ds.may_hide_the_road(x, z, h, 8))
    props += ds.roadside(tower_at, r=6.0, step=(14, 16), lateral=(11.5, 12.5))
    def lamp_or_tree(rnd, x, z):
        if rnd.random() < 0.5:
            return round_tree("Tree", x, z, "#2a9d8f", s=0.8)
        return obj("Bin", pos=(x, 0, z), comps=[box_collider((0.8, 1.1, 0.8), (0, 0.55, 0))],
                   children=[part("Can", "cylinder", (0, 0.55, 0), (0.8, 1.1, 0.8), "#2b9348")])
    props += ds.roadside(lamp_or_tree, r=0.9, step=(9, 12), lateral=(6.2, 6.8))
    return props, extras


# ---------------------------------------------------------------- farm

def barn(x, z, yaw, fade):
    comps = [box_collider((12, 8, 14), (0, 4, 0))] + ([{"type": "MaskableObject"}] if fade else [])
    return obj("Barn", pos=(x, 0, z), rot=(0, yaw, 0), comps=comps, layer=10 if fade else None, children=[
        part("Walls", "box", (0, 4, 0), (12, 8, 14), "#bc4749"),
        part("Roof", "box", (0, 8.8, 0), (13, 1.6, 15), "#6a040f"),
        part("Door", "box", (0, 2.5, -7.05), (5, 5, 0.1), "#ffffff"),
        part("Cross1", "box", (0, 2.5, -7.12), (6.6, 0.35, 0.05), "#bc4749", rot=(0, 0, 45)),
        part("Cross2", "box", (0, 2.5, -7.12), (6.6, 0.35, 0.05), "#bc4749", rot=(0, 0, -45)),
        part("Loft", "box", (0, 6.3, -7.05), (2.2, 1.6, 0.1), "#ffffff"),
        part("Silo", "cylinder", (9, 6, 2), (5, 12, 5), "#dee2e6"),
        part("SiloTop", "sphere", (9, 12.2, 2), (5, 3, 5), "#adb5bd")])


def windmill(x, z):
    blades = [part("Blade_%d" % i, "box", (0, 0, 0), (0.7, 9, 0.15), "#fefae0", rot=(0, 0, 45 + i * 90)) for i in range(2)]
    return obj("Windmill", pos=(x, 0, z), comps=[box_collider((4, 10, 4), (0, 5, 0))], children=[
        part("Tower", "cylinder", (0, 5, 0), (4.4, 10, 4.4), "#f2e8cf"),
        part("Cap", "sphere", (0, 10.4, 0), (4.6, 2.6, 4.6), "#bc4749"),
        obj("Blades", pos=(0, 9.4, -2.5), children=blades + [part("Hub", "sphere", (0, 0, 0), (0.9, 0.9, 0.9), "#6d4c41")])])


def animal(rnd, x, z, kind):
    coat, spots = {"sheep": ("#f8f9fa", "#343a40"), "cow": ("#ffffff", "#212529"), "horse": ("#9c6644", "#582f0e")}[kind]
    s = {"sheep": 0.8, "cow": 1.1, "horse": 1.1}[kind]
    kids = [part("Body", "rounded_box", (0, 1.0 * s, 0), (1.1 * s, 0.9 * s, 1.8 * s), coat),
            part("Head", "rounded_box", (0, 1.45 * s, 1.05 * s), (0.6 * s, 0.6 * s, 0.7 * s), spots if kind != "horse" else coat)]
    for i, (lx, lz) in enumerate(((-0.35, 0.6), (0.35, 0.6), (-0.35, -0.6), (0.35, -0.6))):
        kids.append(part("Leg_%d" % i, "box", (lx * s, 0.3 * s, lz * s), (0.22 * s, 0.6 * s, 0.22 * s), spots))
    if kind == "cow":
        kids.append(part("Patch", "box", (0.56 * s, 1.05 * s, 0.1), (0.02, 0.5 * s, 0.7 * s), spots))
    return obj(kind.capitalize(), pos=(x, 0, z), rot=(0, rnd.uniform(0, 360), 0), comps=[box_collider((1.1 * s, 1.4 * s, 1.8 * s), (0, 0.7 * s, 0))], children=kids)


def paddock(ds, name, x, z, w, d, kind, n):
    """A fenced paddock with animals; the fence keeps to its own square."""
    out = []
    x0, x1, z0, z1 = x - w / 2, x + w / 2, z - d / 2, z + d / 2
    for a, b in (((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))):
        out.append(fence(ds.name("Fence"), a[0], a[1], b[0], b[1], "#9c6644"))
    for i in range(n):
        out.append(animal(ds.rnd, x0 + 2 + (i % 3) * (w - 4) / 2, z0 + 2.5 + (i // 3) * (d - 5) / max(1, (n - 1) // 3), kind))
    ds.reserve(x, z, max(w, d) / 2 + 1)
    return out


def farm(ds):
    props, extras = [], []
    rnd = ds.rnd
    # The barn and its silo by the middle lane, its doors to the lane; the windmill across it.
    props.append(barn(12, 32, 90, ds.may_hide_the_road(12, 32, 10, 14)))
    ds.reserve(12, 32, 9)
    ds.reserve(14, 23, 4)
    props.append(windmill(-14, 36))
    ds.reserve(-14, 36, 4)
    props.append(pond("Pond", 13, -24, 20, 14, ducks=5))
    ds.reserve(13, -24, 12)
    props += paddock(ds, "Sheep", -32, 18, 16, 12, "sheep", 5)
    props += paddock(ds, "Cows", 52, 36, 14, 12, "cow", 3)
    props += paddock(ds, "Horses", -60, 32, 12, 12, "horse", 2)
    # Crop fields in the quarters, lying between the roads (the truck drives through them).
    fields = [("CropField_1", -40, 78, 40, 14, "#e9c46a"), ("CropField_2", 30, 78, 36, 14, "#ddb892"),
              ("CropField_3", 62, -20, 14, 36, "#e9c46a"), ("CropField_4", -62, -8, 14, 22, "#b5e48c"),
              ("CropField_5", 42, 4, 20, 14, "#ddb892"), ("CropField_6", -40, 47, 24, 10, "#e9c46a")]
    for name, x, z, w, d, color in fields:
        extras.append(crop_field(name, x, z, w, d, color))
        ds.reserve(x, z, math.hypot(w, d) / 2)
    # A ploughed field by the start: flat rows the truck rolls over.
    rows = [flat("Soil", (0, 0), (22, 13), "#9c6644")]
    rows += [flat("Row_%d" % i, (0, -5 + i * 2), (21, 0.9), "#6a994e", y=0.02) for i in range(6)]
    props.append(obj("Ploughed", pos=(-38, 0, -36), children=rows))
    ds.reserve(-38, -36, 12)
    props.append(obj("Tractor", pos=(-12, 0, 76), rot=(0, 90, 0), comps=[box_collider((2.4, 2.6, 3.6), (0, 1.3, 0))], children=[
        part("Body", "rounded_box", (0, 1.4, 0.4), (1.8, 1.2, 2.4), "#2b9348"),
        part("Cab", "rounded_box", (0, 2.4, -0.5), (1.7, 1.4, 1.4), "#2b9348"),
        part("BigWheelL", "cylinder", (-1.1, 1.0, -0.8), (2.0, 0.5, 2.0), "#212529", rot=(0, 0, 90)),
        part("BigWheelR", "cylinder", (1.1, 1.0, -0.8), (2.0, 0.5, 2.0), "#212529", rot=(0, 0, 90)),
        part("WheelL", "cylinder", (-1.0, 0.55, 1.3), (1.1, 0.4, 1.1), "#212529", rot=(0, 0, 90)),
        part("WheelR", "cylinder", (1.0, 0.55, 1.3), (1.1, 0.4, 1.1), "#212529", rot=(0, 0, 90))]))
    ds.reserve(-12, 76, 3)

    def farm_prop(rnd, x, z):
        k = rnd.random()
        if k < 0.35:
            return obj("Hay", pos=(x, 0.8, z), rot=(0, rnd.uniform(0, 180), 90), comps=[mesh("cylinder", (1.6, 1.6, 1.6), "#e9c46a"), box_collider((1.6, 1.6, 1.6))])
        if k < 0.75:
            return round_tree("Tree", x, z, rnd.choice(["#588157", "#6a994e"]), s=rnd.uniform(1.0, 1.3))
        return bush(rnd, x, z, "#6a994e")
    props += ds.roadside(farm_prop, r=1.3, step=(9, 13))
    props += ds.scatter(farm_prop, 55, 1.6)
    return props, extras


# ---------------------------------------------------------------- western

CANYON = (-10.0, 30.0, 46.0)    # its west end, south and north rims
BRIDGE_X = 40.0


def sign_picture(kind, y, z, k=1.0):
    """A picture on a saloon's sign a child names without reading: a hat, a
    cactus, a wagon wheel or a horseshoe, in thin parts just in front of it,
    drawn k times the size of the numbers below."""
    def flat_part(name, shape, dx, dy, dz, w, h, color, rot=None):
        return part(name, shape, (dx * k, y + dy * k, z + dz), (w * k, h * k, 0.06), color, rot=rot)

    def disc(name, dz, r, color):
        return part(name, "cylinder", (0, y, z + dz), (r * k, 0.05, r * k), color, rot=(90, 0, 0))

    if kind == 0:
        return [flat_part("Brim", "box", 0, -0.28, 0, 2.4, 0.18, "#6f1d1b"),
                flat_part("Crown", "rounded_box", 0, 0.05, 0, 1.3, 0.55, "#6f1d1b"),
                flat_part("Band", "box", 0, -0.12, -0.01, 1.32, 0.12, "#e63946")]
    if kind == 1:
        return [flat_part("Trunk", "rounded_box", 0, 0, 0, 0.36, 0.86, "#2a9d8f"),
                flat_part("ArmL", "box", -0.33, -0.08, 0, 0.36, 0.18, "#2a9d8f"),
                flat_part("ArmLUp", "box", -0.5, 0.06, 0, 0.18, 0.34, "#2a9d8f"),
                flat_part("ArmR", "box", 0.33, 0.04, 0, 0.36, 0.18, "#2a9d8f"),
                flat_part("ArmRUp", "box", 0.5, 0.18, 0, 0.18, 0.3, "#2a9d8f")]
    if kind == 2:
        spokes = [flat_part("Spoke_%d" % a, "box", 0, 0, -0.01, 0.08, 0.8, "#582f0e", rot=(0, 0, a)) for a in (0, 45, 90, 135)]
        return [disc("Rim", 0.01, 0.9, "#7f4f24"), disc("Inside", 0, 0.72, "#fefae0")] + spokes + [disc("Hub", -0.02, 0.24, "#582f0e")]
    return [flat_part("ShoeL", "box", -0.34, -0.08, 0, 0.22, 0.7, "#6c757d"),
            flat_part("ShoeR", "box", 0.34, -0.08, 0, 0.22, 0.7, "#6c757d"),
            flat_part("ShoeTop", "rounded_box", 0, 0.28, 0, 0.9, 0.24, "#6c757d")]


def saloon(rnd, name, x, z, yaw, fade, picture=0):
    wall = rnd.choice(["#b5838d", "#e5989b", "#bc6c25", "#dda15e", "#a98467"])
    comps = [box_collider((8, 5, 7), (0, 2.5, 0))] + ([{"type": "MaskableObject"}] if fade else [])
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), comps=comps, layer=10 if fade else None, children=[
        part("Walls", "box", (0, 2.5, 0), (8, 5, 7), wall),
        part("Front", "box", (0, 6, -3.4), (8.4, 2.4, 0.3), wall),
        part("Sign", "box", (0, 6, -3.6), (5.6, 1.9, 0.1), "#fefae0")] + sign_picture(picture, 6, -3.68, 1.8) + [
        part("Porch", "box", (0, 3.2, -4.4), (8.4, 0.25, 2.2), "#7f4f24"),
        part("DoorL", "box", (-0.5, 1.3, -3.55), (0.9, 1.6, 0.06), "#582f0e"),
        part("DoorR", "box", (0.5, 1.3, -3.55), (0.9, 1.6, 0.06), "#582f0e"),
        part("Rail", "box", (0, 0.9, -5.6), (7, 0.15, 0.15), "#7f4f24"),
        part("PostL", "box", (-3.4, 0.6, -5.6), (0.2, 1.2, 0.2), "#7f4f24"),
        part("PostR", "box", (3.4, 0.6, -5.6), (0.2, 1.2, 0.2), "#7f4f24")])


def mesa(name, x, z, w, d, h, color):
    return obj(name, pos=(x, 0, z), comps=[box_collider((w, h, d), (0, h / 2, 0))], children=[
        part("Base", "rounded_box", (0, h * 0.35, 0), (w, h * 0.7, d), color),
        part("Top", "rounded_box", (0, h * 0.8, 0), (w * 0.8, h * 0.4, d * 0.8), "#b07d62"),
        part("Cap", "box", (0, h + 0.1, 0), (w * 0.82, 0.3, d * 0.82), "#9c6644")])


def western(ds):
    props, extras = [], []
    rnd = ds.rnd
    west, s, n = CANYON
    # The canyon: a deep red floor with rock walls along its rims, crossed by the wooden bridge.
    props.append(flat("CanyonFloor", ((west + HALF + 80) / 2, (s + n) / 2), (HALF + 80 - west, n - s), "#7f3b1e"))
    for rim, z in (("S", s - 0.8), ("N", n + 0.8)):
        for part_name, x0, x1 in (("W", west, BRIDGE_X - 4.6), ("E", BRIDGE_X + 4.6, HALF + 10)):
            w = x1 - x0
            props.append(obj("Rim%s%s" % (rim, part_name), pos=((x0 + x1) / 2, 0, z), comps=[box_collider((w, 2.4, 1.6), (0, 1.2, 0))],
                             children=[part("Rocks", "rounded_box", (0, 1.0, 0), (w, 2.0, 1.8), "#a0522d")]))
    props.append(obj("CanyonEnd", pos=(west - 0.8, 0, (s + n) / 2), comps=[box_collider((1.6, 2.4, n - s + 3), (0, 1.2, 0))],
                     children=[part("Rocks", "rounded_box", (0, 1.0, 0), (1.8, 2.0, n - s + 3), "#a0522d")]))
    bridge = [part("Planks", "box", (0, 0.12, 0), (8.4, 0.2, n - s + 6), "#9c6644")]
    for i in range(int(n - s + 6) // 2):
        bridge.append(part("Plank_%d" % i, "box", (0, 0.24, -(n - s + 6) / 2 + 1 + i * 2), (8.4, 0.05, 0.3), "#7f4f24"))
    for k in (-1, 1):
        bridge.append(part("Rail_%d" % k, "box", (k * 4.2, 1.1, 0), (0.25, 0.25, n - s + 6), "#7f4f24"))
        for j in range(5):
            bridge.append(part("Post_%d_%d" % (k, j), "box", (k * 4.2, 0.6, -(n - s + 6) / 2 + j * (n - s + 6) / 4), (0.3, 1.2, 0.3), "#582f0e"))
        props.append(blocker("BridgeRail_%d" % k, BRIDGE_X + k * 4.3, (s + n) / 2, 0.4, n - s + 6))
    props.append(obj("WoodenBridge", pos=(BRIDGE_X, 0, (s + n) / 2), children=bridge))
    ds.reserve(BRIDGE_X, (s + n) / 2, 2)
    # Mesas and a water tower.
    for i, (x, z, w, d, h) in enumerate(((-50, 78, 18, 14, 12), (70, 80, 20, 16, 10), (-85, -40, 12, 18, 9), (80, -85, 14, 10, 8))):
        props.append(mesa("Mesa_%d" % i, x, z, w, d, h, "#c1440e"))
        ds.reserve(x, z, max(w, d) / 2 + 1)
    props.append(obj("WaterTower", pos=(-20, 0, -56), comps=[box_collider((4, 10, 4), (0, 5, 0))], children=[
        part("Tank", "cylinder", (0, 8, 0), (5, 4, 5), "#7f5539"),
        part("Roof", "sphere", (0, 10.2, 0), (5.4, 1.6, 5.4), "#582f0e")] +
        [part("Leg_%d" % i, "box", (x, 3, z), (0.4, 6, 0.4), "#582f0e") for i, (x, z) in enumerate(((-2, -2), (2, -2), (-2, 2), (2, 2)))]))
    ds.reserve(-20, -56, 4)
    # The saloon street: false-fronted saloons on both sides of the main street.
    main = ("j", "k")
    (ax, az), (bx, bz) = ds.net.pos[main[0]], ds.net.pos[main[1]]
    for i in range(6):
        x = ax + 8 + i * (bx - ax - 16) / 5
        for k, yaw in ((1, 0), (-1, 180)):
            z = az + k * 11
            if ds.take(x, z, 4.5):
                props.append(saloon(rnd, ds.name("Saloon"), x, z, yaw, ds.may_hide_the_road(x, z, 7.2, 7), picture=(2 * i + (k > 0)) % 4))

    def desert_prop(rnd, x, z):
        k = rnd.random()
        if k < 0.6:
            return cactus("Cactus", x, z, rnd.uniform(2.4, 4.0))
        if k < 0.85:
            return rock(rnd, x, z, "#b07d62")
        return obj("Tumbleweed", pos=(x, 0, z), comps=[box_collider((1, 1, 1), (0, 0.5, 0))], children=[part("Ball", "sphere", (0, 0.55, 0), (1.2, 1.1, 1.2), "#ddb892")])
    props += ds.roadside(desert_prop, r=1.2, step=(9, 13))
    props += ds.scatter(desert_prop, 55, 1.4)
    return props, extras


# ---------------------------------------------------------------- winter

LAKE = (0.0, 2.0, 38.0)   # centre x, z and radius of the frozen lake


def snowman(x, z, s=1.6):
    return obj("Snowman", pos=(x, 0, z), comps=[box_collider((1.6 * s, 3.2 * s, 1.6 * s), (0, 1.6 * s, 0))], children=[
        part("Bottom", "sphere", (0, 0.9 * s, 0), (2.0 * s, 1.9 * s, 2.0 * s), "#ffffff"),
        part("Middle", "sphere", (0, 2.2 * s, 0), (1.5 * s, 1.4 * s, 1.5 * s), "#ffffff"),
        part("Head", "sphere", (0, 3.2 * s, 0), (1.1 * s, 1.1 * s, 1.1 * s), "#ffffff"),
        part("Nose", "box", (0, 3.2 * s, -0.7 * s), (0.18 * s, 0.18 * s, 0.6 * s), "#f77f00"),
        part("EyeL", "sphere", (-0.22 * s, 3.4 * s, -0.5 * s), (0.15 * s, 0.15 * s, 0.1), "#212529"),
        part("EyeR", "sphere", (0.22 * s, 3.4 * s, -0.5 * s), (0.15 * s, 0.15 * s, 0.1), "#212529"),
        part("Scarf", "cylinder", (0, 2.75 * s, 0), (1.2 * s, 0.3 * s, 1.2 * s), "#e63946"),
        part("Hat", "cylinder", (0, 3.85 * s, 0), (0.9 * s, 0.8 * s, 0.9 * s), "#212529"),
        part("Brim", "cylinder", (0, 3.5 * s, 0), (1.4 * s, 0.1 * s, 1.4 * s), "#212529")])


def ski_hill(x, z):
    """A big snow hill with a chair lift up its face to the road and slalom flags down its side."""
    rx, ry = 17.0, 12.0

    def surface(dx, dz):
        r = min(0.99, math.hypot(dx, dz) / rx)
        return ry * math.sqrt(1 - r * r)
    kids = [part("Hill", "sphere", (0, 0, 0), (2 * rx, 2 * ry, 2 * rx * 0.9), "#e2e8f0"),
            part("Cap", "sphere", (0, ry - 1.2, 0), (12, 4, 11), "#ffffff")]
    tops = []
    for i, r in enumerate((15.5, 11, 6.5, 2)):
        dx, dz = -0.6 * r, -0.8 * r
        base = surface(dx, dz)
        kids.append(part("LiftPole_%d" % i, "cylinder", (dx, base + 2.5, dz), (0.45, 5, 0.45), "#495057"))
        kids.append(part("Chair_%d" % i, "box", (dx + 0.9, base + 3.4, dz), (1.4, 0.25, 1.0), "#e63946"))
        tops.append((dx, base + 5, dz))
    for i, ((ax, ay, az), (bx, by, bz)) in enumerate(zip(tops, tops[1:])):
        length = math.sqrt((bx - ax) ** 2 + (by - ay) ** 2 + (bz - az) ** 2)
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        pitch = -math.degrees(math.asin((by - ay) / length))
        kids.append(part("Cable_%d" % i, "box", ((ax + bx) / 2, (ay + by) / 2, (az + bz) / 2), (0.12, 0.12, length), "#212529", rot=(pitch, yaw, 0)))
    for i, r in enumerate((14, 10, 6)):
        dx, dz = 0.8 * r + (1.5 if i % 2 else -1.5), -0.6 * r
        base = surface(dx, dz)
        color = "#3a86ff" if i % 2 else "#ef476f"
        kids.append(part("Gate_%d" % i, "box", (dx, base + 1.0, dz), (0.12, 2.0, 0.12), color))
        kids.append(part("Pennant_%d" % i, "box", (dx + 0.45, base + 1.6, dz), (0.9, 0.6, 0.05), color))
    kids.append(obj("Skier", pos=(5, surface(5, -8), -8), rot=(0, 200, 0), children=[
        part("Body", "rounded_box", (0, 1.0, 0), (0.7, 1.2, 0.5), "#8338ec"),
        part("Head", "sphere", (0, 1.85, 0), (0.5, 0.5, 0.5), "#f1c27d"),
        part("Hat", "sphere", (0, 2.05, 0), (0.5, 0.35, 0.5), "#ffbe0b"),
        part("Skis", "box", (0, 0.05, 0), (0.6, 0.08, 2.2), "#e63946")]))
    return obj("SkiHill", pos=(x, 0, z), comps=[box_collider((22, 10, 18), (0, 5, 0))], children=kids)


def winter(ds):
    props, extras = [], []
    rnd = ds.rnd
    cx, cz, r = LAKE
    props.append(flat("FrozenLake", (cx, cz), (2 * r, 2 * r * 0.9), "#a5d8ff", shape="cylinder", y=0.008))
    props.append(flat("Ice", (cx, cz), (2 * r - 6, 2 * r * 0.9 - 6), "#caf0f8", shape="cylinder", y=0.014))
    for i, (x, z, yaw, shirt) in enumerate(((-18, 18, 30, "#e63946"), (14, 20, 200, "#3a86ff"), (-14, -16, 120, "#ffbe0b"), (18, -14, 300, "#8338ec"))):
        props.append(person_figure("Skater_%d" % i, x, z, yaw, shirt))
        ds.reserve(x, z, 1.5)
    ds.reserve(cx, cz + 20, 12)
    ds.reserve(cx, cz - 20, 12)
    props.append(ski_hill(80, 86))
    ds.reserve(80, 86, 16)
    # The square with the snowman, by the lane to the south-east.
    props.append(flat("Square", (70, -48), (14, 12), "#e9ecef", shape="rounded_box"))
    props.append(snowman(70, -47))
    ds.reserve(70, -48, 7)
    # Cabins among the pines on the west lane.
    props += houses_along(ds, ["#9c6644"], ["#ffffff"], None, lateral=(12, 13.5), step=(12, 15), prefix="Cabin",
                          edges=[("c1", "c2"), ("o5", "o6"), ("o4", "o5")], w=6.5, d=5.5, h=3.6)
    for o in props:
        if o["name"].startswith("Cabin"):
            o["children"].append(obj("Chimney", pos=(1.8, 3.4, 0.8), comps=[mesh("box", (0.8, 1.8, 0.8), "#6c757d")]))
            o["children"].append(obj("Smoke", pos=(1.8, 5.0, 0.8), comps=[mesh("sphere", (1.0, 0.8, 1.0), "#dee2e6")]))

    def winter_prop(rnd, x, z):
        k = rnd.random()
        if k < 0.8:
            return pine("Pine", x, z, rnd.uniform(0.9, 1.4), snow=True)
        return rock(rnd, x, z, "#ced4da")
    props += ds.roadside(winter_prop, r=1.4, step=(8, 12))
    props += ds.scatter(winter_prop, 60, 1.5)
    return props, extras


# ---------------------------------------------------------------- build map

PLOT_DEPTH = 7.0


def build_map(ds):
    props, extras = [], []
    rnd = ds.rnd
    # The square in the middle of the loop, with a fountain and flower beds.
    props.append(flat("TownSquare", (0, 0), (60, 46), "#e9ecef", shape="rounded_box"))
    props.append(fountain(0, 0))
    ds.reserve(0, 0, 6)
    for x, z in ((-16, 10), (16, 10), (-16, -10), (16, -10)):
        props.append(flower_bed(rnd, x, z))
        ds.reserve(x, z, 2)
    props += ds.scatter(tree_or_bush(["#52b788", "#95d5b2"]), 8, 1.6, road_clear=3, box=(-40, -32, 40, 32))
    # The pond (the truck swims in it) and a crop field, as on the beach and the farm.
    extras.append(obj("Pond", pos=(80, 1.0, 0), comps=[mesh("cylinder", (24, 0.1, 36), "#4cc9f0aa", cast_shadows=False, receive_shadows=False)]))
    extras.append(obj("Water", tag="Water", pos=(80, 1.0, 0), comps=[box_collider((20, 0.2, 30), trigger=True)]))
    ds.reserve(80, 0, 19)
    extras.append(crop_field("CropField_1", -78, 10, 14, 30))
    ds.reserve(-78, 10, 17)
    props += ds.roadside(tree_or_bush(["#52b788", "#95d5b2", "#74c69d"]), r=1.4, step=(9, 12), lateral=(13, 16))
    props += ds.scatter(tree_or_bush(["#52b788", "#95d5b2"]), 40, 1.6)
    return props, extras


def plots(ds):
    """Eight plots along the outside of the loop, in the order the way in from the start meets them."""
    spots = [((-10, -42), 180), ((10, -42), 180), ((50, -21), 90), ((50, 21), 90), ((10, 42), 0), ((-10, 42), 0),
             ((-50, 21), -90), ((-50, -21), -90)]
    out = []
    for i, ((x, z), yaw) in enumerate(spots):
        a = math.radians(yaw)
        off = WIDTH / 2 + PLOT_DEPTH / 2 + 0.5
        px, pz = x + math.sin(a) * off, z + math.cos(a) * off
        ds.reserve(px, pz, 6)
        out.append(obj("Plot_%d" % (i + 1), pos=(px, 0, pz), rot=(0, yaw, 0), children=[
            obj("Pad", pos=(0, 0.05, 0), comps=[mesh("rounded_box", (8, 0.1, PLOT_DEPTH), "#dee2e6", cast_shadows=False)])]))
    return obj("Plots", children=out)


PLACES = {"Suburbs": suburbs, "Beach": beach, "Downtown": downtown, "Farm": farm, "Western": western, "Winter": winter,
          "BuildMap": build_map}
