// Settings shared by a UI subtree: the alpha multiplies the colours of everything below, a
// non-interactable group disables the buttons and toggles below, and a group that does not block
// raycasts lets touches through to what lies beneath. Groups nest (alphas multiply, the flags
// must hold at every level) unless a group ignores the groups above it.
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// The combined effect of the enabled canvas groups on an object and its ancestors.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// The state below a group, given the state above it.
    GroupState Under(const CanvasGroup& group) const;
    /// The state at an object, from its own groups and those of its ancestors.
    static GroupState At(const GameObject& object);
};

} // namespace engine::ui
