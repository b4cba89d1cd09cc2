/*
 * Ties the registered names of the scenery components, their fields and their operations to C++
 * classes and members, with one TypeBuilder chain per type. The quoted names are separate from the
 * members' own, so a member can be renamed in C++ without changing the name it is registered
 * under.
 */
#include "world/SceneryTypes.h"

#include "platform/core/TypeBuilder.h"
#include "world/AnimationMethodCaller.h"
#include "world/Crops.h"
#include "world/ImageFXProcessor.h"
#include "world/MaterialOffsetAnimation.h"
#include "world/MaterialTiling.h"
#include "world/MovingObjectBackground.h"
#include "world/RoadNetwork.h"
#include "world/SceneryCombiner.h"

namespace world {

using platform::TypeBuilder;

void RegisterSceneryTypes() {
    TypeBuilder<Crops>("Crops");
    TypeBuilder<MaterialOffsetAnimation>("MaterialOffsetAnimation").Field("y_speed", &MaterialOffsetAnimation::y_speed);
    TypeBuilder<MaterialTiling>("MaterialTiling");
    // The progress deltaTime is registered along with the path, but currentX is not.
    TypeBuilder<MovingObjectBackground>("MovingObjectBackground")
        .Field("xStart", &MovingObjectBackground::xStart)
        .Field("xTarget", &MovingObjectBackground::xTarget)
        .Field("xSpeed", &MovingObjectBackground::xSpeed)
        .Field("deltaTime", &MovingObjectBackground::deltaTime);
    // combine_on_start is one static switch shared by all combiners, so it is not a field of the
    // single component.
    TypeBuilder<SceneryCombiner>("SceneryCombiner")
        .Field("layer", &SceneryCombiner::layer)
        .Field("generate_collider", &SceneryCombiner::generate_collider)
        .Field("cast_shadows", &SceneryCombiner::cast_shadows)
        .Field("mesh_name", &SceneryCombiner::mesh_name);
    // edges is a flat list with two numbers per piece: pieces 0-1 and 1-2 are written 0, 1, 1, 2.
    // An odd count, or an index outside nodes, makes Valid fail, and the whole network is then
    // treated as having no roads.
    TypeBuilder<RoadNetwork>("RoadNetwork")
        .Field("width", &RoadNetwork::width)
        .Field("nodes", &RoadNetwork::nodes)
        .Field("edges", &RoadNetwork::edges);
    TypeBuilder<ImageFXProcessor>("ImageFXProcessor").Field("render_texture", &ImageFXProcessor::render_texture);
    using platform::UiEvent;
    // Each event takes a custom field with two functions: one parses the event from its JSON
    // value, the other passes a remap table on to it. An event added to this class needs both.
    TypeBuilder<AnimationMethodCaller>("AnimationMethodCaller")
        .CustomField("call_method", [](AnimationMethodCaller& c, const nlohmann::json& j, platform::FieldSetContext& ctx) { return UiEvent::Parse(c.call_method, j, ctx); },
                     [](AnimationMethodCaller& c, const platform::fields::RemapTable& t) { c.call_method.Remap(t); })
        .CustomField("call_alt_method",
                     [](AnimationMethodCaller& c, const nlohmann::json& j, platform::FieldSetContext& ctx) { return UiEvent::Parse(c.call_alt_method, j, ctx); },
                     [](AnimationMethodCaller& c, const platform::fields::RemapTable& t) { c.call_alt_method.Remap(t); })
        .Operation("CallMethod", &AnimationMethodCaller::CallMethod)
        .Operation("CallAltMethod", &AnimationMethodCaller::CallAltMethod);
}

}  // namespace world
