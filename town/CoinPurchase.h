// A purchase with coins as one step on disk. The item's record goes into
// the saved data and the price comes off "total_coins" without a flush in
// between; the one save that follows writes both (the file carries the
// coin total in its copy of the counters), so a process ended at any point
// keeps both or neither. A save that does not reach the file takes both
// back.
#pragma once

#include <functional>

namespace town {

class CoinPurchase {
public:
    // `record` puts the item into the saved data, `take_back` removes it
    // again. False, with nothing changed, when the coins are too few or the
    // save fails. A negative price counts as free.
    static bool Make(int price, const std::function<void()>& record, const std::function<void()>& take_back);
};

}  // namespace town
