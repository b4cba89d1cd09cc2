// What the level flow asks of the open world of the area maps: the arrival
// of a truck that drove in from another area, keeping the map's state when
// the scene changes, the player's truck and the garage showroom. The world
// installs it (`WorldHost::current`) when its types are registered. Without
// one the menus and puzzle levels play as before; there is no truck to
// arrive, no map to keep and no showroom to open.
#pragma once

namespace platform {
class Transform;
}

namespace levelflow {

class WorldHost {
public:
    static inline WorldHost* current = nullptr;

    virtual ~WorldHost() = default;

    // Called as a scene reached by driving out of another area is created.
    virtual void Arrive() = 0;
    // Before the scene changes: the map's own state is written.
    virtual void SaveMap() = 0;
    // The player's truck in the scene; null when there is none.
    virtual platform::Transform* PlayerTruck() const = 0;
    virtual void InitGarage() = 0;
    // The showroom opened by a button over the map.
    virtual void OpenGarage() = 0;
    virtual bool GarageShowing() const = 0;
};

}  // namespace levelflow
