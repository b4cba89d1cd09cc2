// One showroom truck: its data as set in the scene (the defaults before
// anything is saved). The object's name is the truck's name.
#pragma once

#include "platform/core/Component.h"
#include "town/TruckData.h"

namespace town {

class Truck : public platform::Component {
public:
    TruckData truck_data;
};

}  // namespace town
