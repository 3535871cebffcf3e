// Keeps the blob shadow under the character's body: every frame the shadow takes the body's
// floor position and keeps its own height.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class CharacterShadowHandler : public engine::Component {
public:
    /// The body the shadow follows.
    engine::Ref<engine::Transform> root;

    void Update() override;
};
