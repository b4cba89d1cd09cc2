/*
 * Finds a bundle file for the running platform and reads it in slices, so that a large file does
 * not hold up one frame. LoadAssetBundle picks the folder and GetAssetBundle builds the path and
 * takes the first slice. The caller's Update calls take the rest, and the text is parsed once the
 * end of the file is reached. Wait for done before calling Get, because a load still in progress
 * also returns null.
 */
#include "services/AssetBundlesWrapper.h"

#include <algorithm>
#include <cctype>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace Pebblin {

void AssetBundleLoad::Update(float dt) {
    if (done) return;
    timer += dt;
    // The first look ignores the timer. After that, frames of 0.04 s add up to 0.12 on the third
    // call, which looks and restarts from zero.
    if (started && timer < CHECK_INTERVAL) return;
    timer = 0.0f;
    try {
        Look();
    } catch (...) {
        // Keeps the exception out of the frame loop. Setting done ends the caller's wait, and Get
        // then rethrows it.
        error = std::current_exception();
        bundle = nullptr;
        done = true;
    }
}

void AssetBundleLoad::Look() {
    if (!started) {
        started = true;
        file.open(path, std::ios::binary);
        if (!file) {
            platform::Log::Warning("Asset bundle not found: " + path);
            done = true;
            return;
        }
    }
    char buffer[64 * 1024];
    size_t read = 0;
    // One look takes 16 buffers of 64 KiB, so a 2.5 MiB file needs three looks. A file of exactly
    // 1 MiB needs a second, empty read to reach end of file.
    while (read < READ_PER_LOOK) {
        file.read(buffer, sizeof buffer);
        const auto got = static_cast<size_t>(file.gcount());
        if (got == 0) break;
        text.append(buffer, got);
        read += got;
    }
    if (!file.eof()) {
        if (file.bad()) {
            platform::Log::Warning("Asset bundle could not be read: " + path);
            done = true;
        }
        return;
    }
    bundle = AssetBundle::FromText(name, text);
    if (!bundle) platform::Log::Warning("Asset bundle is not a bundle: " + path);
    // The bundle holds its own strings, so the raw text is no longer needed.
    text.clear();
    done = true;
}

std::shared_ptr<AssetBundle> AssetBundleLoad::Get() const {
    if (error) std::rethrow_exception(error);
    return bundle;
}

std::shared_ptr<AssetBundleLoad> AssetBundleLoad::Finished(std::shared_ptr<AssetBundle> bundle) {
    auto load = std::make_shared<AssetBundleLoad>();
    load->bundle = std::move(bundle);
    load->started = true;
    load->done = true;
    return load;
}

std::string AssetBundlesWrapper::StreamingAssetsPath() { return platform::Resources::Root() + "/StreamingAssets"; }

std::string AssetBundlesWrapper::PlatformFolder(const std::string& platform) {
    std::string p = platform;
    // Taking unsigned char matters: tolower is undefined for negative values, which bytes above
    // 127 can be as plain char.
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (p == "android") return "CustomPlatform";
    if (p == "iphone" || p == "ios" || p == "iphoneplayer") return "iOS";
    if (p == "editor") return "Editor";
    return {};
}

std::shared_ptr<AssetBundleLoad> AssetBundlesWrapper::LoadAssetBundle(const std::string& name) {
    const std::string platform = platform::Device::Platform();
    const std::string folder = PlatformFolder(platform);
    if (folder.empty()) {
        platform::Log::Info("Platform not supported: " + platform);
        // A finished load instead of a null pointer lets callers step and read it like any other.
        return AssetBundleLoad::Finished(nullptr);
    }
    return GetAssetBundle(folder, name);
}

std::shared_ptr<AssetBundleLoad> AssetBundlesWrapper::GetAssetBundle(const std::string& folder, const std::string& name) {
    auto load = std::make_shared<AssetBundleLoad>();
    load->name = name;
    load->path = StreamingAssetsPath() + "/" + BUNDLES_FOLDER + folder + "/" + name;
    // The read starts now, as the load is asked for.
    load->Update(0.0f);
    return load;
}

}  // namespace Pebblin
