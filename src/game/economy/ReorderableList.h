// A list that the editor can reorder: a thin wrapper over one public vector.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

namespace VeskGames {

/// Common base that marks reorderable lists.
class BaseReorderableList {
public:
    virtual ~BaseReorderableList() = default;
};

template <class T> class ReorderableList : public BaseReorderableList {
public:
    std::vector<T> List;

    int Count() const { return static_cast<int>(List.size()); }
    void Add(T element) { List.push_back(std::move(element)); }
    /// Removes the first element equal to element (the element itself for types without ==);
    /// true when one was removed.
    bool Remove(const T& element) {
        auto it = std::find_if(List.begin(), List.end(), [&](const T& e) { return Matches(e, element); });
        if (it == List.end()) return false;
        List.erase(it);
        return true;
    }

    T& operator[](int index) { return List[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return List[static_cast<std::size_t>(index)]; }

    auto begin() { return List.begin(); }
    auto end() { return List.end(); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }

private:
    static bool Matches(const T& a, const T& b) {
        if constexpr (std::equality_comparable<T>)
            return a == b;
        else
            return &a == &b;
    }
};

class ReorderableListFloat : public ReorderableList<float> {};

} // namespace VeskGames
