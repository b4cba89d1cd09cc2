// The libFuzzer entry of one target; FUZZ_ENTRY names its function.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

namespace slidehaul_fuzz {

void FuzzFail(const std::string& what) {
    std::fprintf(stderr, "fuzz rule broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace slidehaul_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return slidehaul_fuzz::FUZZ_ENTRY(data, size); }
