#pragma once

#include <algorithm>
#include <vector>

/// Removes the items for which `predicate` holds, keeping the order of the rest.
template <class T, class Predicate>
void EraseIf(std::vector<T>& items, Predicate predicate) {
    items.erase(std::remove_if(items.begin(), items.end(), predicate), items.end());
}
