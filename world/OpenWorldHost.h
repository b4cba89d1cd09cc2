// The open world as the level flow sees it: the entrance's arrival, the map
// data, the player's truck and the garage link.
#pragma once

#include "levelflow/WorldHost.h"

namespace world {

class OpenWorldHost : public levelflow::WorldHost {
public:
    // Makes the one open world the level flow's host.
    static void Install();

    void Arrive() override;
    void SaveMap() override;
    platform::Transform* PlayerTruck() const override;
    void InitGarage() override;
    void OpenGarage() override;
    bool GarageShowing() const override;
};

}  // namespace world
