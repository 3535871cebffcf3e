// Keeps a full-screen UI rectangle clear of the top and bottom edges on very tall screens (height
// more than twice the width), where notches and home indicators sit.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

class IPhoneXUIHandler : public engine::Component {
public:
    float topOffset = 70;
    float bottomOffset = 50;

    /// True when the screen is more than twice as tall as it is wide.
    static bool IsIPhoneX();

    void Start() override;

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
};
