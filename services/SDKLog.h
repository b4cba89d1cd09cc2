// One line of the service debug log.
#pragma once

#include <string>

#include "services/ServiceName.h"

namespace Pebblin::Utils::Debug::Console {

class SDKLog {
public:
    SDKLog(ServiceName service_name, std::string message) : service_name(service_name), message(std::move(message)) {}

    ServiceName service_name;
    std::string message;
};

}  // namespace Pebblin::Utils::Debug::Console
