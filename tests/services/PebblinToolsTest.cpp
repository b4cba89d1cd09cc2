// The native tools component against the desktop tools library: its
// start-up over the bridge, the enciphered value store and native events.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/ToolsHostBridge.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Preferences.h"
#include "services/PebblinTools.h"
#include "services/SDKDebug.h"
#include "services/SavedData.h"
#include "tests/store/TempDir.h"

using platform::CallRecorder;
using platform::NativeBridge;
using Pebblin::PebblinTools;

namespace {

// Puts the process-wide state of the store, the engine, the bridge and the tools back to a known
// start before a test and drops it again afterwards. The parts share static members, so a test
// that skipped this would see the values, queued events or recorded calls of the one before.
class PebblinToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view l) { log.emplace_back(l); });
        platform::Settings::Clear();
        // The settings were just cleared, so the cipher's entries go in again before a test stores
        // a value. The IV text has 16 characters, one AES block.
        platform::Settings::Merge(nlohmann::json{{"aes_default_password", "test-password-of-some-length-for-the-cipher-000000"},
                                                 {"aes_default_salt", "test-salt-text-of-some-length-for-the-cipher-00000"},
                                                 {"aes_default_iv", "0123456789abcdef"}});
        // The data directory and the preference file both lie under the temp directory and have to
        // be in place before SavedData::Init below. If the open fails, the assertion ends SetUp
        // and the test body doesn't run.
        platform::DataDirectory::SetOverride(dir.Path() + "/data");
        platform::Preferences::Close();
        ASSERT_TRUE(platform::Preferences::Open(dir.Path() + "/prefs.sqlite"));
        Pebblin::SavedData::pairs.reset();
        Pebblin::SavedData::initialized = false;
        Pebblin::SavedData::Init();
        platform::Engine::Reset();
        NativeBridge::Reset();
        platform::MainThreadQueue::Clear();
        CallRecorder::Clear();
        PebblinTools::Reset();
        // Installed after the bridge and the call list are reset, so the list begins with the
        // component's own first call.
        host = platform::ToolsHostBridge::Install();
    }
    // The log listener captures this, so it has to be removed before the fixture object goes.
    void TearDown() override {
        platform::Engine::Reset();
        PebblinTools::Reset();
        NativeBridge::Reset();
        platform::MainThreadQueue::Clear();
        Pebblin::SavedData::pairs.reset();
        Pebblin::SavedData::initialized = false;
        platform::Preferences::Close();
        platform::DataDirectory::SetOverride("");
        platform::Settings::Clear();
        platform::Log::RemoveListener(handle);
    }
    platform::GameObject* Make(const std::string& name) {
        platform::GameObject* g = platform::Engine::CreateObject(name);
        g->AddComponent<PebblinTools>();
        return g;
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        // Cuts the kit's name and the dot after it. With a kit named "social", 6 characters, the
        // cut is at 7 and "social.ActivateApp()" becomes "ActivateApp()".
        for (const auto& c : CallRecorder::Calls()) out.push_back(c.ToString().substr(std::string(c.kit).size() + 1));
        return out;
    }
    slidehaul_test::TempDir dir;
    std::shared_ptr<platform::ToolsHostBridge> host;
    std::vector<std::string> log;
    int handle = 0;
};

TEST_F(PebblinToolsTest, StartsTheLibraryOnceAndTellsItWhereEventsGo) {
    Make("Tools");
    Make("Tools (next scene)");
    platform::Engine::Step(0.02f);
    EXPECT_EQ(platform::Engine::Find("Tools (next scene)"), nullptr);
    // The whole list is compared, so a second start by the other object would show as extra calls.
    // The order counts too: the library learns the object's name before init.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"getInstance(<activity>)", "setEventObjectName(Tools)", "init(<context>)"}));
    EXPECT_TRUE(PebblinTools::isInitialized);
    EXPECT_EQ(host->event_object_name, "Tools");
    EXPECT_FALSE(host->debug_mode);
}

TEST_F(PebblinToolsTest, TheTestersSwitchTurnsDebugModeOnAtStart) {
    // Stored before the component exists, because the switch is looked at when the component
    // starts.
    Pebblin::SavedData::SetInt(Pebblin::Utils::Debug::SDKDebug::TestModeKey(Pebblin::Utils::Debug::ServiceName::PebblinTools), 1);
    Make("Tools");
    platform::Engine::Step(0.02f);
    EXPECT_TRUE(host->debug_mode);
}

TEST_F(PebblinToolsTest, ValuesCrossTheBridgeEncipheredOnly) {
    Make("Tools");
    PebblinTools::SetValue("coins", "1200");
    ASSERT_EQ(host->values.size(), 1u);
    // Both names refer into the host's map, so they must not be used once RemoveValue below has
    // taken the entry out.
    const auto& [stored_key, stored_value] = *host->values.begin();
    EXPECT_NE(stored_key, "coins");
    EXPECT_EQ(stored_value.find("1200"), std::string::npos);
    EXPECT_EQ(PebblinTools::GetValue("coins", "none"), "1200");
    EXPECT_EQ(PebblinTools::GetValue("gems", "none"), "none") << "the default comes back in plain text and reads as the default";
    // The caller passes the plain key while the host holds the enciphered one. The entry is found
    // only if the same key gives the same cipher text each time.
    PebblinTools::RemoveValue("coins");
    EXPECT_TRUE(host->values.empty());
    EXPECT_EQ(PebblinTools::GetValue("coins", "gone"), "gone");
    // A default that is itself a cipher text of ours comes back as given, not deciphered.
    PebblinTools::SetValue("coins", "1200");
    // A copy, not a reference, since the next line destroys the entry it comes from.
    const std::string cipher_default = host->values.begin()->second;
    host->values.clear();
    EXPECT_EQ(PebblinTools::GetValue("gems", cipher_default), cipher_default);
}

TEST_F(PebblinToolsTest, WithoutAnActivityEveryCallFallsBack) {
    NativeBridge::SetActivityAvailable(false);
    // The package is installed, so the false answer below can come only from the absent activity.
    host->installed_packages.insert("com.example.game");
    Make("Tools");
    PebblinTools::SetValue("coins", "5");
    EXPECT_TRUE(host->values.empty());
    EXPECT_EQ(PebblinTools::GetValue("coins", "d"), "d");
    EXPECT_FALSE(PebblinTools::ContainsDataInPackage("com.example.game"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"getInstance(null)"}));
}

TEST_F(PebblinToolsTest, NativeEventsReachTheirSubscriberOrAreLoggedAsUnknown) {
    Make("Tools");
    std::vector<std::string> ids;
    // The callback writes to a local of this test, so the event must not be raised after the body
    // has returned.
    PebblinTools::onReceivedDeviceAppSetId = [&](const std::string& id) { ids.push_back(id); };
    host->device_app_set_id = "abc-123";
    PebblinTools::RequestDeviceId();
    EXPECT_TRUE(ids.empty()) << "native events arrive on the main thread's next drain";
    platform::MainThreadQueue::Drain();
    EXPECT_EQ(ids, (std::vector<std::string>{"abc-123"}));

    // Three payloads that must not reach the subscriber: an unknown key, an empty text, and the
    // known key without its value. The first and the last have their log lines checked below; for
    // the empty one it is enough that ids does not grow.
    NativeBridge::SendMessage("Tools", "OnReceiveNativeEvent", R"({"key":"somethingElse","value":"7"})");
    NativeBridge::SendMessage("Tools", "OnReceiveNativeEvent", "");
    NativeBridge::SendMessage("Tools", "OnReceiveNativeEvent", R"({"key":"receivedDeviceAppSetId"})");
    platform::MainThreadQueue::Drain();
    EXPECT_NE(std::find(log.begin(), log.end(), "Event not registered. Received Key = somethingElse, Values = 7."), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Failed invoking 'receivedDeviceAppSetId' event. Too few event arguments provided."),
              log.end());
    EXPECT_EQ(ids.size(), 1u) << "an event without its id reaches no one";
    host->installed_packages.insert("com.example.game");
    // This answer comes straight back from the call and needs no drain, unlike the events above.
    EXPECT_TRUE(PebblinTools::ContainsDataInPackage("com.example.game"));
    EXPECT_FALSE(PebblinTools::ContainsDataInPackage("com.example.other"));
}

}  // namespace
