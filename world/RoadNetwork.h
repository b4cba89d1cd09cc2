// The roads of an area map as junctions joined by straight pieces of one
// width, as the map was laid out. Scripted drives follow it from junction to
// junction, and checks of the content measure against it where things stand.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace world {

class RoadNetwork : public platform::Component {
public:
    float width = 7.0f;
    std::vector<platform::Vec2> nodes;   // (x, z) of each junction or road end
    std::vector<int> edges;              // pairs of node indices, one pair per road piece

    struct RoadPoint {
        float distance = 0;   // from the point asked about
        int edge = -1;        // index of the road piece, -1 on a map without roads
        float t = 0;          // 0 at the piece's first node, 1 at its second
        platform::Vec2 point;
    };

    static RoadNetwork* Live();

    int EdgeCount() const { return static_cast<int>(edges.size() / 2); }
    bool Valid() const;
    RoadPoint Nearest(platform::Vec2 p) const;
    float DistanceToRoad(platform::Vec2 p) const { return Nearest(p).distance; }
    // Yaw in degrees (0 north, 90 east) of the road piece nearest to p, from its first node to its second.
    float RoadYawAt(platform::Vec2 p) const;
    // Points to drive through, by the shortest way along the roads, from the road point
    // nearest to `from` to the one nearest to `to`, ending at `to` itself.
    std::vector<platform::Vec2> Route(platform::Vec2 from, platform::Vec2 to) const;
    // Length of that way along the roads (from the first road point to the last).
    float DriveDistance(platform::Vec2 from, platform::Vec2 to) const;

private:
    float EdgeLength(int e) const;
    void ShortestWay(platform::Vec2 from, platform::Vec2 to, std::vector<platform::Vec2>* points, float* length) const;
};

}  // namespace world
