// Bundles read from the streaming files of a content root made for the test.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/AssetBundlesWrapper.h"
#include "tests/store/TempDir.h"

namespace {

// Gives each test an empty content root and collects the log. Root, listener and platform are
// process-wide, so TearDown has to put them back for the tests that follow.
class AssetBundles : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        // Read before SetRoot replaces it, as TearDown needs the old value.
        previous_root = platform::Resources::Root();
        platform::Resources::SetRoot(root.Path());
        listener = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The listener writes to this fixture's log, so it has to go before the fixture is
        // destroyed.
        platform::Log::RemoveListener(listener);
        platform::Resources::SetRoot(previous_root);
        platform::Device::ResetOverrides();
    }
    void Write(const std::string& folder, const std::string& name, const std::string& text) {
        const std::string dir = root.Path() + "/StreamingAssets/AssetBundles/" + folder;
        std::filesystem::create_directories(dir);
        // The temporary stream closes with the statement, so a load started afterwards sees the
        // whole file.
        std::ofstream(dir + "/" + name) << text;
    }
    static std::shared_ptr<Pebblin::AssetBundle> Wait(const std::shared_ptr<Pebblin::AssetBundleLoad>& load) {
        // At most 100 steps of 0.02 seconds, two seconds of game time without sleeping. A load
        // that doesn't finish fails the check below instead of hanging.
        for (int i = 0; i < 100 && !load->done; ++i) load->Update(0.02f);
        EXPECT_TRUE(load->done);
        return load->Get();
    }

    slidehaul_test::TempDir root;
    std::string previous_root;
    int listener = 0;
    std::vector<std::string> log;
};

TEST_F(AssetBundles, EachPlatformReadsItsOwnFolder) {
    struct Case {
        const char* platform;
        const char* folder;
    };
    // Android reads "CustomPlatform", not a folder of its own name. Each bundle stores its
    // folder's name, so a load from the wrong folder shows in the asset.
    for (const Case c : {Case{"android", "CustomPlatform"}, Case{"iPhone", "iOS"}, Case{"editor", "Editor"}}) {
        Write(c.folder, "props", std::string(R"({"assets": {"crate": {"folder": ")") + c.folder + R"("}}})");
        platform::Device::SetPlatform(c.platform);
        auto bundle = Wait(Pebblin::AssetBundlesWrapper::LoadAssetBundle("props"));
        ASSERT_NE(bundle, nullptr) << c.platform;
        EXPECT_EQ(bundle->name, "props");
        // An asset comes back as compact JSON: the space after the colon in the file is gone.
        EXPECT_EQ(bundle->LoadAsset("crate").value_or(""), std::string(R"({"folder":")") + c.folder + "\"}");
        EXPECT_FALSE(bundle->LoadAsset("barrel").has_value());
    }
}

TEST_F(AssetBundles, AnUnsupportedPlatformEndsAtOnceWithNothing) {
    // The file exists for Android, so the null result comes from the platform and not from a
    // missing file.
    Write("CustomPlatform", "props", R"({"assets": {}})");
    platform::Device::SetPlatform("linux");
    auto load = Pebblin::AssetBundlesWrapper::LoadAssetBundle("props");
    // Finished without a single Update, so a caller that waits for done is not held up.
    EXPECT_TRUE(load->done);
    EXPECT_EQ(load->Get(), nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Platform not supported: linux");
}

TEST_F(AssetBundles, AMissingOrBrokenFileEndsWithNothing) {
    // Cut off inside the list. A parse failure must finish the load just as a missing file does,
    // with done set and no bundle.
    Write("CustomPlatform", "broken", "{\"assets\": [1, 2");
    platform::Device::SetPlatform("android");
    EXPECT_EQ(Wait(Pebblin::AssetBundlesWrapper::LoadAssetBundle("missing")), nullptr);
    EXPECT_EQ(Wait(Pebblin::AssetBundlesWrapper::LoadAssetBundle("broken")), nullptr);
}

TEST_F(AssetBundles, ALargeBundleIsReadAPiecePerLookEveryTenthOfASecond) {
    // The text around the blob makes the file slightly longer than three pieces, so it takes four
    // reads: one before the counting loop and three within it.
    std::string big = R"({"assets": {"blob": ")" + std::string(3 * Pebblin::AssetBundleLoad::READ_PER_LOOK, 'x') + "\"}}";
    Write("Editor", "big", big);
    auto load = Pebblin::AssetBundlesWrapper::GetAssetBundle("Editor", "big");
    EXPECT_FALSE(load->done);
    load->Update(0.05f);   // not yet time to look again
    // Together 0.09 seconds, still short of the tenth that allows the next look.
    load->Update(0.04f);
    int looks = 0;
    // The limit of 10 ends the loop if the load gets stuck; the assertion below then reports it.
    while (!load->done && looks < 10) {
        load->Update(0.1f);
        ++looks;
    }
    ASSERT_TRUE(load->done);
    EXPECT_EQ(looks, 3);
    ASSERT_NE(load->Get(), nullptr);
    // The asset is returned as JSON text, so the string's two quotation marks add 2 to its length.
    EXPECT_EQ(load->Get()->LoadAsset("blob")->size(), 3 * Pebblin::AssetBundleLoad::READ_PER_LOOK + 2);
}

}  // namespace
