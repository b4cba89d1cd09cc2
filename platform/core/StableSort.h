// A stable sort that never allocates (std::stable_sort takes a heap buffer):
// insertion sort, quick on the short and nearly sorted lists a frame sorts
// (cameras, canvases, transparent objects, whose order changes little from
// one frame to the next).
#pragma once

#include <iterator>
#include <utility>

namespace platform {

template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

}  // namespace platform
