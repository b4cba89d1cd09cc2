// A throw-away certificate and key (EC P-256, self-signed, marked as a CA so
// a client can trust it directly through its CA file), valid for one day
// for the given subject alternative names ("DNS:localhost", "IP:127.0.0.1").
#pragma once

#include <string>
#include <vector>

namespace services_server {

bool WriteSelfSignedCertificate(const std::string& certificate_path, const std::string& key_path,
                                const std::vector<std::string>& names, std::string* error);

}  // namespace services_server
