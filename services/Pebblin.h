// The root of the services layer: one component in the first scene that
// starts every core service in a fixed order, steps them each frame, shows
// a blocking overlay while a full-screen ad is up, saves the store at quit
// and hands app pause and resume to the ad layer. It survives scene loads;
// a second root that a scene brings along is destroyed at its start and
// does nothing meanwhile.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace Pebblin {

class Pebblin : public platform::Component {
public:
    static constexpr const char* AD_OVERLAY_NAME = "AdOverlay";
    static constexpr const char* PACKAGE_VERSION = "2021-02-25";

    static inline Pebblin* instance = nullptr;
    // Found under the root's object at set-up; may be absent.
    static inline platform::GameObject* adOverlay = nullptr;

    static void RegisterType();
    void Awake() override;
    void Start() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

    // Starts the services, in the order in which they read each other.
    static void Init();
    // One frame of every service, in start order, then the overlay.
    static void Step(double dt);
    static void SetOverlay(bool active);
    // The app is about to quit: the store is written whatever its timer says.
    static void OnApplicationQuit();
    static void OnApplicationPause(bool paused);

    // "Bundle ID: …, platform: …, package version: …".
    static std::string StartLine();
    // Forgets the root (the engine was emptied without removal steps).
    static void Reset();

private:
    bool duplicate = false;
};

}  // namespace Pebblin
