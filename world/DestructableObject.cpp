/*
 * A contact only records what must change, in three flags, and ApplyPending carries them out and
 * clears them from whichever of FixedUpdate or Update runs next. Sound and coin are handled at
 * once, inside the contact. Once a broken look is due, `broken` makes later contacts return early.
 * The object pointers are borrowed, so a listener held from Awake to OnDestroy nulls them when
 * their objects are removed.
 */
#include "world/DestructableObject.h"

#include <algorithm>

#include "levelflow/GameManager.h"
#include "levelflow/ProgressCont.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace world {

void DestructableObject::Awake() {
    sparks = nullptr;
    // The objects to remove may go before the prop does (another prop, the
    // scene's own code): forget them when they are freed, never hold them dangling.
    removed_listener = platform::Engine::AddRemovedListener([this](platform::GameObject* g) {
        // Entries are nulled rather than erased, so the list keeps its size and a loop over it
        // stays valid; ApplyPending skips the nulls.
        std::replace(on_collision_destroy.begin(), on_collision_destroy.end(), g, static_cast<platform::GameObject*>(nullptr));
        if (g == sparks) sparks = nullptr;
        if (g == default_object) default_object = nullptr;
        if (g == broken_object) broken_object = nullptr;
    });
}

void DestructableObject::Start() {
    body = game_object->GetComponent<platform::Rigidbody>();
    if (broken_object) broken_object->SetActive(false);
}

void DestructableObject::OnDestroy() {
    // The listener captures `this`, so it must be gone before the prop is. -1 means none is
    // registered, which makes a second call harmless.
    if (removed_listener >= 0) platform::Engine::RemoveRemovedListener(removed_listener);
    removed_listener = -1;
}

void DestructableObject::FixedUpdate(float) { ApplyPending(); }

void DestructableObject::Update(float) { ApplyPending(); }

void DestructableObject::OnCollisionEnter(const platform::Collision& collision) {
    if (broken || !collision.other) return;
    if (collision.other->CompareTag("Player")) {
        if (auto* gm = levelflow::GameManager::itself) gm->PlaySoundEffect(break_sound);
        if (!dont_give_coin) PayCoin();
        Break();
        if (!on_collision_destroy.empty()) add_sparks = true;
    } else if (collision.other->CompareTag("car") && broken_object) {
        Break();
    }
}

void DestructableObject::PayCoin() {
    // After ApplyPending has dropped the body, later bumps take the place from the transform.
    platform::Vec3 at = body ? body->Position() : transform()->Position();
    if (auto* display = levelflow::ProgressCont::itself)
        display->AddFlyingCoins(at, COIN);
    else
        levelflow::ProgressCont::AddToStoredCoins(COIN);   // a map without a coin display still keeps the coin
}

void DestructableObject::Break() {
    // Without a broken look only the body goes and `broken` stays false, so the next bump counts
    // again.
    if (body) remove_body = true;
    if (broken_object) {
        show_broken = true;
        broken = true;
    }
}

void DestructableObject::ApplyPending() {
    if (!ChangePending()) return;
    if (remove_body && body) platform::Engine::Destroy(body);
    // The pointer is cleared along with the body because PayCoin still reads it on later bumps.
    if (remove_body) body = nullptr;
    remove_body = false;
    if (show_broken) {
        if (default_object) default_object->SetActive(false);
        if (broken_object) broken_object->SetActive(true);
        show_broken = false;
    }
    if (!add_sparks) return;
    add_sparks = false;
    // Sparks go once, to the broken look's second child; a prop without that place gets none.
    if (!sparks && broken_object && broken_object->transform.ChildCount() >= 2) {
        // Index 1 is the second child, hence the count of at least 2 above.
        platform::Transform* at = broken_object->transform.GetChild(1);
        sparks = platform::Engine::Instantiate(SPARKS_RESOURCE);
        if (sparks) {
            sparks->transform.SetParent(at, true);
            // Set after the parenting, so the 7 units of height are measured from the new parent.
            sparks->transform.local_position = {0.0f, 7.0f, 0.0f};
        }
    }
    for (platform::GameObject* g : on_collision_destroy)
        if (g && !g->IsDestroyed()) platform::Engine::Destroy(g);
    // With the list empty, a later bump on a prop that stays whole no longer asks for sparks.
    on_collision_destroy.clear();
}

}  // namespace world
