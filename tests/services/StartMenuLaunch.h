// A launch as a player has it, the shipped intro and then the shipped start
// menu with its privacy pop-ups, for tests of the first-launch screens.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/PrivacyAndConsentController.h"
#include "tests/store/TempDir.h"

namespace slidehaul_test {

// Fixture that starts the runtime on a content directory and a temporary data directory, steps
// frames by hand, and reaches scene objects by their path. Call Launch() first, as it loads the
// scenes and sets controller. root belongs to the fixture, so data one launch leaves there is
// still present after Relaunch().
class StartMenuLaunch : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 30.0f;

    void Launch() {
        app::RuntimeOptions options;
        options.content_dir = SLIDEHAUL_CONTENT_DIR;
        options.data_dir = root.File("data");
        options.first_scene = "0";
        ASSERT_TRUE(app::Runtime::Start(options));
        ASSERT_TRUE(app::Runtime::LoadFirstScene("0"));
        Frames(2);
        platform::Engine::LoadScene(1);
        Frames(2);
        controller = platform::Engine::FindObjectOfType<::PrivacyAndConsentController>(true);
        ASSERT_NE(controller, nullptr);
    }
    // Launch() looks the controller up again, so a pointer copied before this call belongs to the
    // run that was shut down.
    void Relaunch() {
        app::Runtime::Shutdown();
        Launch();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) app::Runtime::Step(DT);
    }
    static bool Active(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        return g && g->ActiveInHierarchy();
    }
    // The ASSERT macros return from Press() alone, so the calling test carries on after a failed
    // press unless it checks for fatal failures itself.
    static void Press(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        ASSERT_NE(g, nullptr) << path;
        ASSERT_TRUE(g->ActiveInHierarchy()) << path << " is not shown";
        g->GetComponent<platform::Button>()->Click();
    }

    TempDir root;
    ::PrivacyAndConsentController* controller = nullptr;
};

}  // namespace slidehaul_test
