// Widget paths: names joined by '/'. A path matches a node when its last name is the node's and
// its other names are, in order, among the node's ancestors (not necessarily next to each other),
// so "MainMenu/CurrencyText" finds "MainMenu/CurrencyPanel/CurrencyText".
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace discturf {

class UiPath {
public:
    /// The names of a path; empty names (from "//" or a slash at either end) are dropped.
    static std::vector<std::string> Split(const std::string& path);
    /// Whether names (at least one) match node, counting ancestors up to, but not beyond, top.
    static bool Matches(const engine::GameObject& node, const std::vector<std::string>& names,
                        const engine::GameObject* top = nullptr);
    /// Every node below from (not from itself, inactive ones included) that names match, with
    /// ancestors counted from from's children down; depth first, in child order.
    static std::vector<engine::GameObject*> FindBelow(const engine::GameObject& from,
                                                      const std::vector<std::string>& names);
    /// The names from top (included) down to node, joined by '/'.
    static std::string Of(const engine::GameObject& node, const engine::GameObject* top = nullptr);
};

} // namespace discturf
