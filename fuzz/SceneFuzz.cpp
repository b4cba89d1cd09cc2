// Scene documents, built as the game builds a loaded scene: broken content
// is reported, never followed without end. The document goes to the loader
// parsed, without a file; the shipped templates it names stay cached.
#include "fuzz/FuzzTargets.h"

#include <nlohmann/json.hpp>

#include "fuzz/ContentFuzz.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"

namespace slidehaul_fuzz {

int FuzzScene(const uint8_t* data, size_t size) {
    ContentFuzz::Prepare();
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    platform::ContentLoader& loader = ContentFuzz::Loader();
    platform::Engine::BeginSceneBuild("Fuzz/Scene", -1);
    const bool built = loader.BuildScene(doc, "Fuzz/Scene.json");
    platform::Engine::EndSceneBuild();
    if (!built && loader.Errors().empty()) FuzzFail("a scene refused without a reason");
    // The bound covers what the document builds; a template may add its own
    // root before the bound stops it.
    if (platform::Engine::Objects().size() > ContentFuzz::ObjectBound() + 1)
        FuzzFail("a scene built " + std::to_string(platform::Engine::Objects().size()) + " objects");
    ContentFuzz::Finish();
    return 0;
}

}  // namespace slidehaul_fuzz
