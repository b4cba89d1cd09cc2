// Loads a content bundle shipped among the app's read-only streaming files,
// from the bundle folder of the running platform. Asynchronous: the caller
// steps the returned load once per frame and reads the result when it is
// done (a load that failed with an exception rethrows it from Get).
#pragma once

#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "services/AssetBundle.h"

namespace Pebblin {

// One bundle being read. The file is read a piece per look, and the load
// looks every 100 milliseconds of frame time whether it is done.
class AssetBundleLoad {
public:
    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr size_t READ_PER_LOOK = 1 << 20;

    bool done = false;
    std::shared_ptr<AssetBundle> bundle;   // null when loading the file failed
    std::exception_ptr error;

    void Update(float dt);
    // The loaded bundle (or null); rethrows the failure of the load.
    std::shared_ptr<AssetBundle> Get() const;

    // A load that is over at once.
    static std::shared_ptr<AssetBundleLoad> Finished(std::shared_ptr<AssetBundle> bundle);

private:
    friend class AssetBundlesWrapper;
    void Look();

    std::string path;
    std::string name;
    std::ifstream file;
    std::string text;
    float timer = 0.0f;
    bool started = false;
};

class AssetBundlesWrapper {
public:
    static constexpr const char* BUNDLES_FOLDER = "AssetBundles/";

    static std::shared_ptr<AssetBundleLoad> LoadAssetBundle(const std::string& name);
    static std::shared_ptr<AssetBundleLoad> GetAssetBundle(const std::string& folder, const std::string& name);
    // The platform's bundle folder: "CustomPlatform", "iOS", "Editor"; empty when unsupported.
    static std::string PlatformFolder(const std::string& platform);
    // The read-only streaming files: "StreamingAssets" under the content root.
    static std::string StreamingAssetsPath();
};

}  // namespace Pebblin
