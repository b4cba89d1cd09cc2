// The analytics clients as a part of the services root, after the ad
// services: the page-view client and the frame-rate tracker start with the
// root, and each frame the clients send what waited (for the privacy
// answers too). The event-tracking client and the attribution kit follow
// the configuration: they start when a document is installed.
#pragma once

namespace Pebblin {

struct AnalyticsRootPart {
    static void Join();
};

}  // namespace Pebblin
