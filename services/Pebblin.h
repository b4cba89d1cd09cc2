// The root of the services layer: one component in the first scene that
// starts every core service in a fixed order, steps them each frame, shows
// a blocking overlay while a full-screen ad is up, saves the store at quit
// and hands app pause and resume to the ad layer; at pause and quit the
// outbox sends what waits for about a second. It survives scene loads;
// a second root that a scene brings along is destroyed at its start and
// does nothing meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace Pebblin {

class Pebblin : public platform::Component {
public:
    static constexpr const char* AD_OVERLAY_NAME = "AdOverlay";
    static constexpr const char* PACKAGE_VERSION = "2021-02-25";

    // A part of the services that sits above this library (the ads, the
    // analytics clients, the testers' console): it joins the root before
    // the root wakes, and the root starts, steps and pauses it with its own
    // services. Parts run by `order`, lowest first.
    struct Part {
        std::string name;
        int order = 0;
        std::function<void()> init;
        std::function<void(double dt)> step;
        std::function<void(bool paused)> pause;
        // Once the services have started: what the part puts on the root.
        std::function<void(platform::GameObject& root)> attach;
        // A full-screen ad is up: the root shows its overlay.
        std::function<bool()> covers_screen;
        // At pause and quit, before the outbox sends what waits: hand it
        // what the part still holds that may go now.
        std::function<void()> release;
    };
    // A part of the same name joins once; joining again replaces it.
    static void Join(Part part);

    static inline Pebblin* instance = nullptr;
    static inline std::vector<Part> parts;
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
    // Sends what the outbox holds, for at most "outbox_flush_ms".
    static void SendWhatWaits();

    // "Bundle ID: …, platform: …, package version: …".
    static std::string StartLine();
    // Forgets the root (the engine was emptied without removal steps).
    static void Reset();

private:
    bool duplicate = false;
};

}  // namespace Pebblin
