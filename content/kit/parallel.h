#pragma once

#include <functional>

namespace kit {

/// Calls `work(i)` for every i from 0 to `count` - 1, on all cores and in any order.
void ParallelFor(int count, const std::function<void(int)>& work);

}  // namespace kit
