// A content root for the scene and template targets: the shipped content's
// folders, linked, beside a folder "Fuzz" that holds the input of the run,
// and one loader for the whole process, so the shipped templates a document
// names are read once, not on every run.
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
    // Writes the input as Fuzz/<name>.json and gives its resource path; the
    // loader forgets what it had read there.
    static std::string Put(const std::string& name, const std::string& text);
    static platform::ContentLoader& Loader();
    // Objects one load may create; the loader's own bound.
    static size_t ObjectBound();
    static void Finish();
};

}  // namespace slidehaul_fuzz
