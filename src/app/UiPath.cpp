/*
 * Splits, matches, finds and writes out slash-joined widget paths over the transform hierarchy. A
 * search takes names that are already split, walks the subtree recursively and tests each node by
 * climbing its parents. Nothing is cached, so a renamed or moved node is seen by the next call.
 */
#include "app/UiPath.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <sstream>

namespace discturf {

namespace {
void Collect(const engine::GameObject& from, const engine::GameObject& top,
             const std::vector<std::string>& names, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* child : from.transform().children()) {
        engine::GameObject& node = child->gameObject();
        if (UiPath::Matches(node, names, &top)) out.push_back(&node);
        Collect(node, top, names, out);
    }
}
} // namespace

std::vector<std::string> UiPath::Split(const std::string& path) {
    std::vector<std::string> names;
    std::istringstream in(path);
    for (std::string name; std::getline(in, name, '/');)
        if (!name.empty()) names.push_back(name);
    return names;
}

bool UiPath::Matches(const engine::GameObject& node, const std::vector<std::string>& names,
                     const engine::GameObject* top) {
    if (names.empty() || node.name() != names.back()) return false;
    // The other names, last first, each on a nearer ancestor than the one before it.
    std::size_t next = names.size() - 1;
    // Taking the nearest ancestor that fits each name cannot spoil a match, as it leaves the most
    // ancestors for the remaining names. With names A, B, C on a node C whose ancestors going up
    // are B, X, A, next goes 2, 1, 1, 0.
    for (const engine::Transform* t = node.transform().parent(); t && next > 0; t = t->parent()) {
        // Leaving before the comparison keeps top's own name from satisfying a path.
        if (&t->gameObject() == top) break;
        if (t->gameObject().name() == names[next - 1]) --next;
    }
    return next == 0;
}

std::vector<engine::GameObject*> UiPath::FindBelow(const engine::GameObject& from,
                                                   const std::vector<std::string>& names) {
    std::vector<engine::GameObject*> found;
    if (!names.empty()) Collect(from, from, names, found);
    return found;
}

std::string UiPath::Of(const engine::GameObject& node, const engine::GameObject* top) {
    std::string path = node.name();
    if (&node == top) return path;
    for (const engine::Transform* t = node.transform().parent(); t; t = t->parent()) {
        // Prepending before the test includes top's name.
        path = t->gameObject().name() + "/" + path;
        if (&t->gameObject() == top) break;
    }
    return path;
}

} // namespace discturf
