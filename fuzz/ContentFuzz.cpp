/*
 * Links each entry of the content folder into a temporary directory and makes that the resource
 * root. Targets call Prepare first, pass their input to the one shared loader, then call Finish to
 * reset the engine between runs.
 */
#include "fuzz/ContentFuzz.h"

#include <cstdlib>
#include <filesystem>

#include "app/Runtime.h"
#include "fuzz/FuzzTargets.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#ifndef SLIDEHAUL_CONTENT_DIR
#define SLIDEHAUL_CONTENT_DIR "content"
#endif

namespace slidehaul_fuzz {

namespace fs = std::filesystem;

namespace {
// Empty until the directory exists, so it also tells Prepare whether setup is done.
std::string root;
}

void ContentFuzz::Prepare() {
    platform::Log::SetEcho(false);
    if (!root.empty()) return;
    // mkdtemp overwrites the six X's in place, hence a mutable string.
    std::string pattern = (fs::temp_directory_path() / "slidehaul-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root = pattern;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(SLIDEHAUL_CONTENT_DIR))
        fs::create_symlink(fs::absolute(entry.path()), fs::path(root) / entry.path().filename(), ignored);
    platform::Resources::SetRoot(root);
    app::RegisterAllTypes();
    std::atexit([] {
        std::error_code ignored_at_exit;
        // Removes the links themselves without following them, so the shipped content stays.
        fs::remove_all(root, ignored_at_exit);
    });
}

bool ContentFuzz::Put(const std::string& name, const std::string& text) { return Loader().UseTemplateText("Fuzz/" + name, text); }

platform::ContentLoader& ContentFuzz::Loader() {
    static platform::ContentLoader loader;
    return loader;
}

size_t ContentFuzz::ObjectBound() { return platform::ContentLoader::MAX_OBJECTS_PER_LOAD; }

void ContentFuzz::Finish() {
    platform::Engine::Reset();
    // Targets take an empty error list as a missing reason; leftover errors would hide one.
    Loader().ClearErrors();
}

}  // namespace slidehaul_fuzz
