// A benchmark that links CountingAllocator.cpp counts every heap allocation
// of its process: the global operator new is replaced there.
#pragma once

namespace bench {

long HeapAllocations();

}  // namespace bench
