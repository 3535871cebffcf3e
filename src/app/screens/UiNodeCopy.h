// Copies of UI nodes laid out in a screen as templates (progress points, result rows): the node
// and everything below it, with their rectangles, images and texts. Other components are not
// copied; whoever asks for the copy adds its behaviour.
#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace discturf {

class UiNodeCopy {
public:
    UiNodeCopy() = delete;
    /// A copy of source under parent (a root object without one). The copy of a template that is
    /// switched off is switched on; the nodes below keep their own active flags.
    static engine::GameObject* Copy(const engine::GameObject& source, engine::Transform* parent);

private:
    static engine::GameObject* CopyNode(const engine::GameObject& source, engine::Transform* parent);
    static void CopyRect(const engine::GameObject& source, engine::GameObject& copy);
    static void CopyGraphics(const engine::GameObject& source, engine::GameObject& copy);
};

} // namespace discturf
