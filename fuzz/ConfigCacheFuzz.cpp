// The cached configuration at rest, as read back at start-up: whatever the
// file holds, opening it gives the document or nothing, and a plain copy
// is only taken when it is one. Inputs that begin with "R" also go through
// sealing and opening again (the key derivation is slow, so not every run
// pays for it), which must give the same text.
#include "fuzz/FuzzTargets.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "services/AppConfig.h"

namespace slidehaul_fuzz {

int FuzzConfigCache(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    static const bool material = [] {
        platform::Settings::Merge(nlohmann::json{{"aes_default_password", "fuzz-only password, not the build's own 0123456789"},
                                                 {"aes_default_salt", "fuzz-only salt text, not the build's own 0123456789"},
                                                 {"aes_default_iv", "0123456789abcdef"}});
        return true;
    }();
    (void)material;
    const std::string stored = AsText(data, size);
    const std::optional<std::string> opened = Pebblin::AppConfig::OpenCache(stored);
    const bool sealed_form = stored.rfind("sealed-v1:", 0) == 0;
    if (opened && !sealed_form && (stored.front() != '{' || *opened != stored))
        FuzzFail("a plain cache that is no document was taken, or changed");
    if (size > 0 && data[0] == 'R') {
        const std::string sealed = Pebblin::AppConfig::SealCache(stored);
        if (sealed.empty()) FuzzFail("a text could not be sealed");
        const std::optional<std::string> back = Pebblin::AppConfig::OpenCache(sealed);
        if (!back || *back != stored) FuzzFail("a sealed text did not open to the same text");
    }
    return 0;
}

}  // namespace slidehaul_fuzz
