// A content root for the scene and template targets: the shipped content's
// folders, linked, beside a folder "Fuzz" that holds the input of the run.
#pragma once

#include <string>

namespace slidehaul_fuzz {

class ContentFuzz {
public:
    // Sets the root up once per process and registers every component type.
    static void Prepare();
    // Writes the input as Fuzz/<name>.json and gives its resource path.
    static std::string Put(const std::string& name, const std::string& text);
    // Objects one load may create; the loader's own bound.
    static size_t ObjectBound();
    static void Finish();
};

}  // namespace slidehaul_fuzz
