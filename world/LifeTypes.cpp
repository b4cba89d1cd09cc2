/*
 * Gives text names to the data members and methods of the components that bring an area map to
 * life, using one platform::TypeBuilder chain per type. Types built on PathWalker first pass
 * through a shared template that names the walker fields, then add their own. The methods named
 * here are registered as operations, next to the fields.
 */
#include "world/LifeTypes.h"

#include "platform/content/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "world/CharRagDoll.h"
#include "world/DestructableObject.h"
#include "world/Dog.h"
#include "world/DogPose.h"
#include "world/Pedestrian.h"
#include "world/RagDollPos.h"
#include "world/TrafficCar.h"

namespace world {

using platform::TypeBuilder;

namespace {

// The path fields every walker shares, named on the walker's own type.
template <class W>
TypeBuilder<W>& WalkerFields(TypeBuilder<W>&& b) {
    // Writing &PathWalker::move yields a bool PathWalker::*, whichever walker is being described.
    // The cast turns it into a member pointer of W, which compiles only while W derives from
    // PathWalker.
    b.Field("travel_lenght", static_cast<float W::*>(&PathWalker::travel_lenght))
        .Field("move", static_cast<bool W::*>(&PathWalker::move))
        .Field("stay", static_cast<bool W::*>(&PathWalker::stay))
        .Field("break_sound", static_cast<std::string W::*>(&PathWalker::break_sound))
        .Field("stop_timer", static_cast<float W::*>(&PathWalker::stop_timer));
    // The builder passed in is a temporary that lives until the caller's full expression ends.
    // Further Field calls must be chained in that same statement, and the returned reference must
    // not be kept.
    return b;
}

}  // namespace

void RegisterLifeTypes() {
    WalkerFields(TypeBuilder<TrafficCar>("TrafficCar")).Field("do_not_randomize", &TrafficCar::do_not_randomize);
    WalkerFields(TypeBuilder<Pedestrian>("Pedestrian"))
        .Field("walk_object", &Pedestrian::walk_object)
        .Field("rag_doll_object", &Pedestrian::rag_doll_object)
        .Field("skins_materials", &Pedestrian::skins_materials);
    TypeBuilder<RagDollPos>("RagDollPos")
        .Field("human_transform", &RagDollPos::human_transform)
        .Field("bike_transform", &RagDollPos::bike_transform)
        .Field("human_obj", &RagDollPos::human_obj);
    TypeBuilder<CharRagDoll>("CharRagDoll")
        .Field("animator", &CharRagDoll::animator)
        .Field("force_on_enable", &CharRagDoll::force_on_enable)
        .Operation("RagDollOn", &CharRagDoll::RagDollOn)
        .Operation("RagDollOff", &CharRagDoll::RagDollOff);
    TypeBuilder<Dog>("Dog")
        .Field("animator", &Dog::animator)
        .Field("distanceTreshold", &Dog::distanceTreshold);
    TypeBuilder<DogPose>("DogPose").Operation("Sit", &DogPose::Sit).Operation("StandAlert", &DogPose::StandAlert).Operation("Bark", &DogPose::Bark);
    TypeBuilder<DestructableObject>("DestructableObject")
        .Field("default_object", &DestructableObject::default_object)
        .Field("broken_object", &DestructableObject::broken_object)
        .Field("on_collision_destroy", &DestructableObject::on_collision_destroy)
        .Field("break_sound", &DestructableObject::break_sound)
        .Field("dont_give_coin", &DestructableObject::dont_give_coin);
}

}  // namespace world
