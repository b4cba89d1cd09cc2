// Every fuzz target over its corpus: the shipped content that seeds it, the
// hand-written seeds, the corpus kept from fuzzing and every reproducer of a
// fault found. A replay, no fuzzing: each input runs once.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fuzz/FuzzTargets.h"

namespace slidehaul_fuzz {

namespace {
// Set before each run, so that a failure reported from deep inside a target can name the file that
// caused it.
std::string current_input;
}

// Records the failure without ending the test, so the remaining inputs still run.
void FuzzFail(const std::string& what) { ADD_FAILURE() << current_input << ": " << what; }

}  // namespace slidehaul_fuzz

namespace {

namespace fs = std::filesystem;
using slidehaul_fuzz::FuzzTarget;

// A missing folder adds nothing, since a target need not have all of them. Errors go into a code
// instead of being thrown.
void AddMatching(const fs::path& base, const std::string& pattern, std::vector<fs::path>& out) {
    std::error_code error;
    if (!fs::is_directory(base, error)) return;
    for (auto it = fs::recursive_directory_iterator(base, error); it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        if (!it->is_regular_file()) continue;
        const std::string relative = fs::relative(it->path(), base).generic_string();
        if (::fnmatch(pattern.c_str(), relative.c_str(), FNM_PATHNAME) == 0) out.push_back(it->path());
    }
}

std::vector<fs::path> Inputs(const FuzzTarget& target) {
    std::vector<fs::path> inputs;
    std::stringstream globs(target.seed_globs);
    // The globs are one string separated by semicolons; empty pieces are skipped.
    for (std::string glob; std::getline(globs, glob, ';');)
        if (!glob.empty()) AddMatching(SLIDEHAUL_CONTENT_DIR, glob, inputs);
    for (const char* folder : {"seeds", "corpus", "reproducers"})
        AddMatching(fs::path(SLIDEHAUL_FUZZ_DIR) / folder / target.name, "*", inputs);
    // Directory order is unspecified, so sorting makes each replay run in the same order.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, EveryKeptInputRunsClean) {
    const FuzzTarget& target = GetParam();
    const std::vector<fs::path> inputs = Inputs(target);
    // Without this a target with no inputs would pass having run nothing.
    EXPECT_FALSE(inputs.empty()) << "no corpus for " << target.name;
    for (const fs::path& input : inputs) {
        // Read as binary so that the target gets the exact bytes.
        std::ifstream in(input, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        slidehaul_fuzz::current_input = input.string();
        target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

// One test per target, named after it; the names must be unique and hold only characters
// googletest accepts.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(slidehaul_fuzz::FUZZ_TARGETS),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
