// Template documents, instantiated from the content root; a template may
// name itself or shipped templates among its children.
#include "fuzz/FuzzTargets.h"

#include "fuzz/ContentFuzz.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"

namespace slidehaul_fuzz {

int FuzzTemplate(const uint8_t* data, size_t size) {
    ContentFuzz::Prepare();
    if (!ContentFuzz::Put("Template", AsText(data, size))) {
        if (ContentFuzz::Loader().Errors().empty()) FuzzFail("a refused template without a reason");
        ContentFuzz::Finish();
        return 0;
    }
    ContentFuzz::Loader().InstantiateTemplate("Fuzz/Template", nullptr);
    if (platform::Engine::Objects().size() > ContentFuzz::ObjectBound() + 1)
        FuzzFail("a template built " + std::to_string(platform::Engine::Objects().size()) + " objects");
    ContentFuzz::Finish();
    return 0;
}

}  // namespace slidehaul_fuzz
