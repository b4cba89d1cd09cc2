/*
 * Finds where a point lies relative to the roads and how to drive between two points. Both start
 * from Nearest, which projects a point onto the closest road piece; ShortestWay then searches from
 * junction to junction, and Route and DriveDistance each ask it for one of its two results.
 * Nearest checks the node indices with Valid before using them and reports edge -1 when there is
 * no usable road, so code that indexes by the edge must test for that first.
 */
#include "world/RoadNetwork.h"

#include <cmath>
#include <limits>
#include <queue>

#include "platform/core/Engine.h"

namespace world {

using platform::Vec2;

namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

RoadNetwork* RoadNetwork::Live() { return platform::Engine::FindObjectOfType<RoadNetwork>(); }

bool RoadNetwork::Valid() const {
    if (edges.size() % 2 != 0) return false;
    for (int i : edges)
        if (i < 0 || i >= static_cast<int>(nodes.size())) return false;
    return true;
}

float RoadNetwork::EdgeLength(int e) const { return Length(nodes[edges[2 * e + 1]] - nodes[edges[2 * e]]); }

RoadNetwork::RoadPoint RoadNetwork::Nearest(Vec2 p) const {
    RoadPoint best;
    best.distance = std::numeric_limits<float>::infinity();
    if (!Valid()) return best;
    for (int e = 0; e < EdgeCount(); ++e) {
        Vec2 a = nodes[edges[2 * e]], b = nodes[edges[2 * e + 1]];
        Vec2 d = b - a;
        float ll = d.x * d.x + d.y * d.y;
        // Projects p onto the piece: from (0, 0) to (10, 0), p = (4, 3) gives t = 40 / 100 = 0.4
        // and a distance of 3. A piece of zero length takes t = 0, which avoids dividing by zero.
        float t = ll > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / ll : 0;
        t = std::fmax(0.0f, std::fmin(1.0f, t));
        Vec2 q = a + d * t;
        float dist = Length(p - q);
        if (dist < best.distance) best = {dist, e, t, q};
    }
    return best;
}

float RoadNetwork::RoadYawAt(Vec2 p) const {
    RoadPoint r = Nearest(p);
    if (r.edge < 0) return 0;
    Vec2 d = nodes[edges[2 * r.edge + 1]] - nodes[edges[2 * r.edge]];
    // x is passed first because the angle is measured from the second axis: a direction of (0, 1)
    // gives 0 and (1, 0) gives 90.
    return std::atan2(d.x, d.y) * platform::RAD2DEG;
}

void RoadNetwork::ShortestWay(Vec2 from, Vec2 to, std::vector<Vec2>* points, float* length) const {
    RoadPoint a = Nearest(from), b = Nearest(to);
    if (a.edge < 0 || b.edge < 0) {
        if (points) *points = {to};
        if (length) *length = 0;
        return;
    }
    // Both points lie on one straight piece, and no way round can be shorter, so the search is
    // skipped.
    if (a.edge == b.edge) {
        if (points) *points = {a.point, b.point, to};
        if (length) *length = std::fabs(a.t - b.t) * EdgeLength(a.edge);
        return;
    }
    // Dijkstra over the junctions, starting from both ends of the first piece.
    const int n = static_cast<int>(nodes.size());
    std::vector<float> dist(n, std::numeric_limits<float>::infinity());
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    int a0 = edges[2 * a.edge], a1 = edges[2 * a.edge + 1];
    float la = EdgeLength(a.edge);
    // A start at t = 0.25 on a piece 40 long begins with 10 to its first node and 30 to its
    // second.
    dist[a0] = a.t * la;
    dist[a1] = (1 - a.t) * la;
    open.push({dist[a0], a0});
    open.push({dist[a1], a1});
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        // A node is pushed again whenever a shorter way to it turns up; its older, longer entries
        // are dropped here.
        if (d > dist[u]) continue;
        for (int e = 0; e < EdgeCount(); ++e) {
            int x = edges[2 * e], y = edges[2 * e + 1];
            int v = x == u ? y : y == u ? x : -1;
            if (v < 0) continue;
            float w = d + EdgeLength(e);
            if (w < dist[v]) {
                dist[v] = w;
                prev[v] = u;
                open.push({w, v});
            }
        }
    }
    int b0 = edges[2 * b.edge], b1 = edges[2 * b.edge + 1];
    float lb = EdgeLength(b.edge);
    // The stretch along the last piece counts too, since the junction reached first need not give
    // the shorter way in total.
    float via0 = dist[b0] + b.t * lb, via1 = dist[b1] + (1 - b.t) * lb;
    int last = via0 <= via1 ? b0 : b1;
    if (length) *length = std::fmin(via0, via1);
    if (!points) return;
    std::vector<Vec2> way;
    // Walks back from the last junction to the one the way starts at, whose prev is still -1; the
    // list is therefore copied in reverse below.
    for (int u = last; u >= 0; u = prev[u]) way.push_back(nodes[u]);
    points->clear();
    points->push_back(a.point);
    for (auto it = way.rbegin(); it != way.rend(); ++it) points->push_back(*it);
    points->push_back(b.point);
    points->push_back(to);
}

std::vector<Vec2> RoadNetwork::Route(Vec2 from, Vec2 to) const {
    std::vector<Vec2> out;
    ShortestWay(from, to, &out, nullptr);
    return out;
}

float RoadNetwork::DriveDistance(Vec2 from, Vec2 to) const {
    float d = 0;
    ShortestWay(from, to, nullptr, &d);
    return d;
}

}  // namespace world
