"""The plan of each map: its roads, its start, its entrance, its level targets
in play order, its bonus spot and its garage. Coordinates are (x, z) with
north up (+z); the ground runs from -HALF to HALF on both axes.

The truck does 10 units a second, so consecutive targets lie 50-150 units of
road apart (5-15 s of driving); author_maps.check_plan holds every plan to it.
"""
from road_net import RoadNet

HALF = 100.0


class Deliveries:
    """Where an area runs delivery orders: the pick-up place, the clients in the order they are
    served, and loose boxes standing about. Each is given on the road network as (from junction,
    to junction, units along that road, side: 1 its right going that way, -1 its left) and stands
    on the pavement there; the pick-up place and the clients face the road."""
    def __init__(self, pick_up, clients, cargo):
        self.pick_up = pick_up
        self.clients = list(clients)
        self.cargo = list(cargo)

    def people(self, net):
        """[((x, z), yaw)] of the pick-up place and then the clients."""
        return [net.beside(*s) for s in [self.pick_up] + self.clients]

    def boxes(self, net):
        return [net.beside(*s) for s in self.cargo]


class Plan:
    def __init__(self, nodes, edges, start, entrance, targets, garage, bonus=None, dead_ends=(), deliveries=None):
        self.net = RoadNet(nodes, edges)
        self.start = start            # ((x, z), yaw)
        self.entrance = entrance      # ((x, z), yaw facing out of the map)
        self.targets = targets        # [(x, z)], on the roads, in play order
        self.garage = garage          # ((x, z), yaw): the door faces the building's local -z
        self.bonus = bonus            # (x, z) or None
        self.dead_ends = set(dead_ends)   # junctions widened into turning circles
        self.deliveries = deliveries      # Deliveries or None


def at(net_nodes, a, b, t):
    (ax, az), (bx, bz) = net_nodes[a], net_nodes[b]
    return (round(ax + (bx - ax) * t, 2), round(az + (bz - az) * t, 2))


# ---------------------------------------------------------------- suburbs
# Quiet loops around a park with a pond; a school north of the park with the
# bonus at the end of its lane; cul-de-sacs between the houses.
SUBURBS_NODES = {
    "A": (-70, -75), "B": (-10, -75), "C": (70, -75), "D": (70, -15), "E": (70, 55), "F": (10, 55), "G": (-70, 55),
    "H": (-70, -15), "J": (-70, 88), "K": (-10, -42), "L": (-38, -15), "M": (38, -15), "N": (10, 18),
}
SUBURBS = Plan(
    SUBURBS_NODES,
    [("A", "B"), ("B", "C"), ("C", "D"), ("D", "E"), ("E", "F"), ("F", "G"), ("G", "H"), ("H", "A"), ("G", "J"),
     ("B", "K"), ("H", "L"), ("D", "M"), ("F", "N")],
    start=((28, -75), -90),
    entrance=((-70, 88), 0),
    targets=[(-35, -75), (-70, -42), (-41, -15), (-70, 25), (-25, 55), (10, 38), (50, 55), (70, 18), (41, -15),
             (70, -50), (35, -75), (-10, -45)],
    garage=((48, -89), 180),
    bonus=(10, 21),
    dead_ends={"K", "L", "M", "N"},
    # The pick-up place by the start, the clients on the west and east roads, each 11-15 s from it.
    deliveries=Deliveries(pick_up=("B", "C", 16, 1), clients=[("G", "H", 57, -1), ("C", "D", 50, 1)],
                          cargo=[("A", "B", 18, 1, 5.2), ("C", "D", 35, 1, 6.0), ("G", "H", 15, 1, 5.5)]),
)

# ---------------------------------------------------------------- beach
# A coastal road along the sand with the sea to the east, a pier out over the
# water, a lighthouse on the rocky point in the north-east, huts and palms
# along a boardwalk road inland.
BEACH_NODES = {
    "a": (-88, -62), "b": (-58, -62), "c": (-12, -62), "d": (40, -66), "e": (44, -18), "f": (38, 24), "g": (42, 64),
    "h": (-8, 74), "i": (-58, 44), "j": (-58, -14), "k": (-12, -14), "p": (78, 24), "l": (51, 80),
}
BEACH = Plan(
    BEACH_NODES,
    [("a", "b"), ("b", "c"), ("c", "d"), ("d", "e"), ("e", "f"), ("f", "g"), ("g", "h"), ("h", "i"), ("i", "j"),
     ("j", "b"), ("j", "k"), ("k", "e"), ("f", "p"), ("g", "l"), ("k", "c")],
    start=(at(BEACH_NODES, "c", "d", 0.15), 95),
    entrance=((-88, -62), -90),
    targets=[at(BEACH_NODES, "d", "e", 0.25), at(BEACH_NODES, "e", "f", 0.55), (74, 24), (50.3, 78.8),
             at(BEACH_NODES, "g", "h", 0.95), at(BEACH_NODES, "h", "i", 0.85), at(BEACH_NODES, "i", "j", 0.75), (-20, -14),
             at(BEACH_NODES, "k", "e", 0.8), (-12, -58), at(BEACH_NODES, "a", "b", 0.6), at(BEACH_NODES, "c", "d", 0.55)],
    garage=((-30, -76), 180),
    bonus=at(BEACH_NODES, "h", "i", 0.25),
    dead_ends={"p", "l"},
    # The pick-up place on the sand at the foot of the pier, north of it, a client on the lane up to the
    # lighthouse, one among the beach huts of the boardwalk road.
    deliveries=Deliveries(pick_up=("f", "p", 8, -1), clients=[("g", "l", 6.4, -1), ("j", "k", 24.5, -1)],
                          cargo=[("b", "c", 10, -1), ("d", "e", 32, -1), ("h", "i", 30, 1)]),
)

# ---------------------------------------------------------------- downtown
# A grid of streets between towers, a river across the middle with one bridge,
# a square with a fountain in the north-west block.
DT_X = (-65, -15, 35, 80)
DOWNTOWN_NODES = {}
for _r, _z in enumerate((-70, -30)):
    for _c, _x in enumerate(DT_X):
        DOWNTOWN_NODES["s%d%d" % (_r, _c)] = (_x, _z)
for _r, _z in enumerate((35, 75)):
    for _c, _x in enumerate(DT_X[:3]):
        DOWNTOWN_NODES["n%d%d" % (_r, _c)] = (_x, _z)
DOWNTOWN_NODES["w"] = (-90, 35)
_dt_edges = []
for _p in ("s0", "s1"):
    _dt_edges += [(_p + "0", _p + "1"), (_p + "1", _p + "2"), (_p + "2", _p + "3")]
for _p in ("n0", "n1"):
    _dt_edges += [(_p + "0", _p + "1"), (_p + "1", _p + "2")]
_dt_edges += [("s0%d" % c, "s1%d" % c) for c in range(4)] + [("n0%d" % c, "n1%d" % c) for c in range(3)]
_dt_edges += [("s11", "n01"), ("n00", "w")]
DOWNTOWN = Plan(
    DOWNTOWN_NODES, _dt_edges,
    start=((-42, -70), 90),
    entrance=((-88, 35), -90),
    targets=[(10, -70), (35, -43), (80, -50), (45, -30), (-40, -30), (-15, 10), (-15, 70), (32, 75), (25, 35),
             (-40, 35), (-65, 65), (-20, 75)],
    garage=((10, -84), 180),
    bonus=(62, -70),
)

# ---------------------------------------------------------------- farm
# Dirt roads round the fields, one lane through the middle past the barn and
# its silo, a windmill in the west, a pond with ducks in the south-east.
FARM_NODES = {
    "a": (-78, -52), "b": (-4, -60), "c": (66, -50), "d": (80, 8), "e": (62, 62), "f": (0, 54), "g": (-70, 64),
    "h": (-84, 6), "i": (-4, 0), "x": (72, 90), "y": (-54, 0),
}
FARM = Plan(
    FARM_NODES,
    [("a", "b"), ("b", "c"), ("c", "d"), ("d", "e"), ("e", "f"), ("f", "g"), ("g", "h"), ("h", "a"), ("b", "i"),
     ("i", "f"), ("e", "x"), ("i", "y")],
    start=(at(FARM_NODES, "a", "b", 0.51), 96),
    entrance=((71, 88), 0),
    targets=[at(FARM_NODES, "b", "c", 0.3), at(FARM_NODES, "c", "d", 0.55), at(FARM_NODES, "d", "e", 0.6),
             at(FARM_NODES, "e", "f", 0.6), at(FARM_NODES, "f", "i", 0.55), (-36, 0), at(FARM_NODES, "i", "b", 0.6),
             at(FARM_NODES, "a", "b", 0.15), at(FARM_NODES, "h", "a", 0.3), at(FARM_NODES, "g", "h", 0.4),
             at(FARM_NODES, "f", "g", 0.4), at(FARM_NODES, "e", "f", 0.15)],
    garage=((40, -68), 180),
    bonus=(-50, 0),
    dead_ends={"y"},
    # The farmer across the middle lane from the barn door, a client at the far side of the wheat field on
    # the north road, one by the pond on the lane south.
    deliveries=Deliveries(pick_up=("i", "f", 42, -1), clients=[("f", "g", 50, 1), ("b", "i", 43, 1)],
                          cargo=[("h", "a", 40, -1), ("d", "e", 12, -1), ("g", "h", 45, 1)]),
)

# ---------------------------------------------------------------- western
# A saloon street in the south, desert roads winding north between mesas to a
# canyon in the north-east crossed by a wooden bridge.
WESTERN_NODES = {
    "a": (-62, -76), "b": (40, -76), "c": (78, -40), "d": (80, 10), "e": (40, 18), "f": (40, 66), "g": (-20, 74),
    "h": (-74, 52), "i": (-76, -4), "j": (-46, -34), "k": (26, -34), "z": (92, 10),
}
WESTERN = Plan(
    WESTERN_NODES,
    [("a", "b"), ("b", "c"), ("c", "d"), ("d", "e"), ("e", "f"), ("f", "g"), ("g", "h"), ("h", "i"), ("i", "j"),
     ("j", "k"), ("k", "b"), ("j", "a"), ("d", "z")],
    start=((-30, -34), 90),
    entrance=((90, 10), 90),
    targets=[(24, -34), at(WESTERN_NODES, "b", "c", 0.4), at(WESTERN_NODES, "c", "d", 0.6),
             at(WESTERN_NODES, "d", "e", 0.75), at(WESTERN_NODES, "e", "f", 0.83), at(WESTERN_NODES, "f", "g", 0.7),
             at(WESTERN_NODES, "g", "h", 0.8), at(WESTERN_NODES, "h", "i", 0.7), at(WESTERN_NODES, "i", "j", 0.8),
             at(WESTERN_NODES, "j", "a", 0.95), at(WESTERN_NODES, "a", "b", 0.5), at(WESTERN_NODES, "k", "b", 0.5)],
    garage=((-8, -48), 0),
)

# ---------------------------------------------------------------- winter
# A ring road round a frozen lake with an ice road straight across it, a lane
# up to the ski hill in the north-east, cabins in the pines to the west and a
# square with a snowman in the south-east.
WINTER_NODES = {
    "o0": (0, -56), "o1": (40, -40), "o2": (56, 2), "o3": (40, 44), "o4": (0, 60), "o5": (-40, 44), "o6": (-56, 2),
    "o7": (-40, -40), "c1": (-84, 2), "c2": (-84, 62), "s": (66, 74), "q": (72, -64), "en": (-40, -88),
}
WINTER = Plan(
    WINTER_NODES,
    [("o0", "o1"), ("o1", "o2"), ("o2", "o3"), ("o3", "o4"), ("o4", "o5"), ("o5", "o6"), ("o6", "o7"), ("o7", "o0"),
     ("o6", "c1"), ("c1", "c2"), ("o3", "s"), ("o1", "q"), ("o2", "o6"), ("o7", "en")],
    start=(at(WINTER_NODES, "o0", "o1", 0.1), 68),
    entrance=((-40, -86), 180),
    targets=[at(WINTER_NODES, "o1", "o2", 0.3), at(WINTER_NODES, "o2", "o3", 0.6), at(WINTER_NODES, "o3", "s", 0.85),
             at(WINTER_NODES, "o4", "o5", 0.2), at(WINTER_NODES, "o5", "o6", 0.6), at(WINTER_NODES, "c1", "c2", 0.8),
             at(WINTER_NODES, "o6", "o2", 0.45), at(WINTER_NODES, "o1", "q", 0.85), at(WINTER_NODES, "o0", "o7", 0.4),
             at(WINTER_NODES, "o7", "o6", 0.7), at(WINTER_NODES, "o4", "o3", 0.3)],
    garage=((-14, -74), 180),
    dead_ends={"c2", "s", "q"},
)

# ---------------------------------------------------------------- build map
# A loop road round the town square; eight plots along its outside, the first
# by the way in from the start; the garage by the entrance.
BUILD_NODES = {
    "nw": (-50, 42), "n": (0, 42), "ne": (50, 42), "e": (50, 0), "se": (50, -42), "s": (0, -42), "sw": (-50, -42),
    "w": (-50, 0), "gate": (0, -78), "ww": (-60, -78), "en": (-90, -78), "ee": (40, -78),
}
BUILD = Plan(
    BUILD_NODES,
    [("nw", "n"), ("n", "ne"), ("ne", "e"), ("e", "se"), ("se", "s"), ("s", "sw"), ("sw", "w"), ("w", "nw"),
     ("s", "gate"), ("gate", "ww"), ("ww", "en"), ("gate", "ee")],
    start=((-30, -78), 90),
    entrance=((-88, -78), -90),
    targets=[],
    garage=((-40, -91), 180),
    dead_ends={"ee"},
)

PLANS = {"Suburbs": SUBURBS, "Beach": BEACH, "Downtown": DOWNTOWN, "Farm": FARM, "Western": WESTERN, "Winter": WINTER,
         "BuildMap": BUILD}
