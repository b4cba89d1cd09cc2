#include "world/SceneryTypes.h"

#include "platform/core/TypeBuilder.h"
#include "world/Crops.h"
#include "world/MaterialOffsetAnimation.h"
#include "world/MaterialTiling.h"
#include "world/MovingObjectBackground.h"
#include "world/SceneryCombiner.h"

namespace world {

using platform::TypeBuilder;

void RegisterSceneryTypes() {
    TypeBuilder<Crops>("Crops");
    TypeBuilder<MaterialOffsetAnimation>("MaterialOffsetAnimation").Field("y_speed", &MaterialOffsetAnimation::y_speed);
    TypeBuilder<MaterialTiling>("MaterialTiling");
    TypeBuilder<MovingObjectBackground>("MovingObjectBackground")
        .Field("xStart", &MovingObjectBackground::xStart)
        .Field("xTarget", &MovingObjectBackground::xTarget)
        .Field("xSpeed", &MovingObjectBackground::xSpeed)
        .Field("deltaTime", &MovingObjectBackground::deltaTime);
    TypeBuilder<SceneryCombiner>("SceneryCombiner")
        .Field("layer", &SceneryCombiner::layer)
        .Field("generate_collider", &SceneryCombiner::generate_collider)
        .Field("cast_shadows", &SceneryCombiner::cast_shadows)
        .Field("mesh_name", &SceneryCombiner::mesh_name);
}

}  // namespace world
