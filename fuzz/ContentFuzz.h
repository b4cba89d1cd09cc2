// A content root for the scene and template targets: the shipped content's
// folders, linked, and one loader for the whole process, so the shipped
// templates a document names are read once, not on every run. The input of
// a run reaches the loader as text, never through a file.
#pragma once

#include <string>

namespace platform {
class ContentLoader;
}

namespace slidehaul_fuzz {

class ContentFuzz {
public:
    // Sets the root up once per process and registers every component type.
    static void Prepare();
    // The input as the template "Fuzz/<name>"; false when it is no template.
    static bool Put(const std::string& name, const std::string& text);
    static platform::ContentLoader& Loader();
    // Objects one load may create; the loader's own bound.
    static size_t ObjectBound();
    static void Finish();
};

}  // namespace slidehaul_fuzz
