/*
 * Tells whether a location string belongs to the forced or the soft class by scanning that class's
 * small table for an equal, case-sensitive string.
 */
#include "ads/AdLocation.h"

namespace Pebblin {

namespace {
template <size_t N>
bool Contains(const std::array<const AdLocationKeyword*, N>& table, const std::string& location) {
    for (const AdLocationKeyword* k : table)
        if (k->keyword == location) return true;
    return false;
}
}  // namespace

bool AdLocation::IsLocationForced(const std::string& location) { return Contains(forced_locations, location); }
bool AdLocation::IsLocationSoft(const std::string& location) { return Contains(soft_locations, location); }

}  // namespace Pebblin
