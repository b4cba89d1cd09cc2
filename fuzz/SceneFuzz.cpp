// Scene documents, loaded from the content root as the game loads them:
// broken content is reported, never followed without end.
#include "fuzz/FuzzTargets.h"

#include "fuzz/ContentFuzz.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"

namespace slidehaul_fuzz {

int FuzzScene(const uint8_t* data, size_t size) {
    ContentFuzz::Prepare();
    const std::string path = ContentFuzz::Put("Scene", AsText(data, size));
    platform::ContentLoader loader;
    loader.LoadSceneByPath(path);
    // The bound covers what the document builds; a template may add its own
    // root before the bound stops it.
    if (platform::Engine::Objects().size() > ContentFuzz::ObjectBound() + 1)
        FuzzFail("a scene built " + std::to_string(platform::Engine::Objects().size()) + " objects");
    ContentFuzz::Finish();
    return 0;
}

}  // namespace slidehaul_fuzz
