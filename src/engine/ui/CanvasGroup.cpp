/*
 * Works out the combined canvas group effect on an object: At collects the groups while walking
 * up, then folds them with Under from the outermost down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

GroupState GroupState::Under(const CanvasGroup& group) const {
    // A group that ignores its parents starts from the neutral state, so 0.5 below an outer 0.5
    // stays 0.5 instead of becoming 0.25.
    const GroupState above = group.ignoreParentGroups ? GroupState{} : *this;
    return {above.alpha * std::clamp(group.alpha, 0.0f, 1.0f), above.interactable && group.interactable,
            above.blocksRaycasts && group.blocksRaycasts};
}

GroupState GroupState::At(const GameObject& object) {
    // Nearest groups first, up to one that ignores those above it; then applied from the top down.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group has no effect at all, so its ignoreParentGroups does not end the
            // walk either.
            if (!g->enabled()) continue;
            groups.push_back(g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    GroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        state = state.Under(**it);
    return state;
}

} // namespace engine::ui
