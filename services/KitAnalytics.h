// Where the services layer hands events for the app-analytics kit. Until the
// kit's wrapper sets a sink, events are only recorded; the record (last
// MAX_RECORDED events) is what tests and the console read.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Pebblin {

class KitAnalytics {
public:
    static constexpr size_t MAX_RECORDED = 200;

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct Event {
        std::string name;
        Parameters parameters;
    };
    using Sink = std::function<void(const std::string&, const Parameters&)>;

    static void LogEvent(const std::string& name, const Parameters& parameters);
    static void SetSink(Sink sink);
    static const std::vector<Event>& Recorded();
    static void ClearRecorded();
};

}  // namespace Pebblin
