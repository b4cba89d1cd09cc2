"""A map's road network: named junctions joined by straight road pieces.

Everything the map generators place along the roads (level targets, props,
traffic, walkers) is measured against it, and the scene carries it as a
RoadNetwork component so the game and its tests can follow the same roads.
"""
import heapq
import math

WIDTH = 7.0          # a road piece's width; its edge lies WIDTH / 2 from its centre line
PAVEMENT = WIDTH / 2 + 2.1   # where people stand beside a road: off its edge, in reach of a truck in its lane


class RoadNet:
    def __init__(self, nodes, edges):
        self.names = list(nodes)
        self.pos = dict(nodes)
        self.edges = [(a, b) for a, b in edges]
        for a, b in self.edges:
            assert a in self.pos and b in self.pos, (a, b)
        self.adj = {n: [] for n in self.names}
        for a, b in self.edges:
            d = self.length(a, b)
            self.adj[a].append((b, d))
            self.adj[b].append((a, d))

    def length(self, a, b):
        (ax, az), (bx, bz) = self.pos[a], self.pos[b]
        return math.hypot(bx - ax, bz - az)

    def total_length(self):
        return sum(self.length(a, b) for a, b in self.edges)

    def segments(self):
        return [(self.pos[a], self.pos[b]) for a, b in self.edges]

    # ---------------------------------------------------------------- points on the roads

    def at(self, a, b, t):
        """The point a fraction t of the way along the road from a to b."""
        (ax, az), (bx, bz) = self.pos[a], self.pos[b]
        return (ax + (bx - ax) * t, az + (bz - az) * t)

    def along(self, a, b, dist):
        """The point dist units from a towards b."""
        return self.at(a, b, dist / self.length(a, b))

    def beside(self, a, b, dist, side, off=PAVEMENT):
        """The spot off units to the side of the road from a to b, dist units along it
        (side 1 is the right going from a to b, -1 the left), and the yaw that faces the road from there."""
        x, z = self.along(a, b, dist)
        h = math.radians(self.heading(a, b))
        rx, rz = math.cos(h) * side, -math.sin(h) * side
        return (round(x + rx * off, 2), round(z + rz * off, 2)), round(math.degrees(math.atan2(-rx, -rz)), 2) + 0.0

    def heading(self, a, b):
        """Yaw in degrees of the road from a to b (0 is north, +z)."""
        (ax, az), (bx, bz) = self.pos[a], self.pos[b]
        return math.degrees(math.atan2(bx - ax, bz - az))

    def nearest(self, p):
        """(distance, edge index, fraction, point) of the road point nearest to p."""
        best = None
        for i, ((ax, az), (bx, bz)) in enumerate(self.segments()):
            dx, dz = bx - ax, bz - az
            ll = dx * dx + dz * dz
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / ll))
            q = (ax + dx * t, az + dz * t)
            d = math.hypot(p[0] - q[0], p[1] - q[1])
            if best is None or d < best[0]:
                best = (d, i, t, q)
        return best

    def distance_to_road(self, p):
        return self.nearest(p)[0]

    def road_yaw_at(self, p):
        _, i, _, _ = self.nearest(p)
        a, b = self.edges[i]
        return self.heading(a, b)

    # ---------------------------------------------------------------- driving distances

    def _dijkstra(self, sources):
        dist = {n: math.inf for n in self.names}
        heap = []
        for n, d in sources:
            if d < dist[n]:
                dist[n] = d
                heapq.heappush(heap, (d, n))
        while heap:
            d, n = heapq.heappop(heap)
            if d > dist[n]:
                continue
            for m, w in self.adj[n]:
                if d + w < dist[m]:
                    dist[m] = d + w
                    heapq.heappush(heap, (d + w, m))
        return dist

    def drive_distance(self, p, q):
        """Shortest distance by road between two points on (or next to) the roads."""
        _, i, t, _ = self.nearest(p)
        _, j, u, _ = self.nearest(q)
        a, b = self.edges[i]
        c, d = self.edges[j]
        la, lc = self.length(a, b), self.length(c, d)
        if i == j:
            return abs(t - u) * la
        dist = self._dijkstra([(a, t * la), (b, (1 - t) * la)])
        return min(dist[c] + u * lc, dist[d] + (1 - u) * lc)

    def cells(self, step=2.0):
        """The grid cells (of side step) whose centre lies on a road."""
        out = set()
        for (ax, az), (bx, bz) in self.segments():
            x0, x1 = min(ax, bx) - WIDTH, max(ax, bx) + WIDTH
            z0, z1 = min(az, bz) - WIDTH, max(az, bz) + WIDTH
            i = math.floor(x0 / step)
            while i * step <= x1:
                j = math.floor(z0 / step)
                while j * step <= z1:
                    c = ((i + 0.5) * step, (j + 0.5) * step)
                    if _seg_dist(c, (ax, az), (bx, bz)) <= WIDTH / 2:
                        out.add((i, j))
                    j += 1
                i += 1
        return out

    def component(self):
        """The RoadNetwork component of the scene."""
        index = {n: i for i, n in enumerate(self.names)}
        nodes = [[round(self.pos[n][0], 3), round(self.pos[n][1], 3)] for n in self.names]
        edges = []
        for a, b in self.edges:
            edges += [index[a], index[b]]
        return {"type": "RoadNetwork", "width": WIDTH, "nodes": nodes, "edges": edges}


def _seg_dist(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    ll = dx * dx + dz * dz
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / ll))
    return math.hypot(p[0] - a[0] - dx * t, p[1] - a[1] - dz * t)
