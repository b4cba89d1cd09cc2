// One row of the ads tab: an ad unit's title line with its load attempts and
// next load, and a button that reads its load state and shows a loaded ad.
#pragma once

#include <string>

namespace Pebblin {
class AdData;
}

namespace Pebblin::Utils::Debug::Console {

class AdServiceData {
public:
    enum class ButtonColor { White, Yellow, Green };

    AdData* ad_data = nullptr;

    void Init(AdData* ad);
    // "<service title>, type: …, max load attempts: …, loads left: …, next load: …."
    std::string Title() const;
    std::string ButtonText() const;
    ButtonColor ButtonImageColor() const;
    // Shows the ad when it is loaded; true when its service started the show.
    bool ShowAd();
};

}  // namespace Pebblin::Utils::Debug::Console
