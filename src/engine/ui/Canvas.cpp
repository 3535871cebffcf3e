/*
 * Keeps the woken canvases of a runtime and drives layout and traversal from the root ones. Awake
 * registers a canvas, LateUpdate lays out a root's tree, and ForEachGraphic lays the roots out
 * again before passing their enabled graphics, with the group state, to a visitor. Both tree walks
 * take parents before children and skip an inactive object with everything below it.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

/// The canvases woken in this runtime: the root canvases are found among them every frame (by
/// layout, hit tests and drawing) without searching every component of the scene.
struct WokenCanvases {
    // Nested canvases are kept too, since root status is worked out on each query; destroyed ones
    // stay until RootCanvases prunes them.
    std::vector<Ref<Canvas>> canvases;
};

void LayoutSubtree(GameObject& node) {
    if (!node.activeSelf()) return;
    RectOf(node).Sync();
    // Runs between this node's own Sync and the descent, so children sync after the grid was
    // applied.
    for (GridLayoutGroup* grid : node.GetComponents<GridLayoutGroup>())
        if (grid->enabled()) grid->Apply();
    for (Transform* child : node.transform().children())
        LayoutSubtree(child->gameObject());
}

using Visitor = std::function<void(Graphic&, const GroupState&)>;

// The state is passed by value, so a group affects its own node and what lies below it, but not
// siblings.
void VisitSubtree(GameObject& node, GroupState state, const Visitor& visit) {
    if (!node.activeSelf()) return;
    for (const CanvasGroup* group : node.GetComponents<CanvasGroup>())
        if (group->enabled()) state = state.Under(*group);
    for (Graphic* g : node.GetComponents<Graphic>())
        if (g->enabled()) visit(*g, state);
    for (Transform* child : node.transform().children())
        VisitSubtree(child->gameObject(), state, visit);
}

} // namespace

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // The negated test makes NaN sizes yield 1 as well.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
    // Blends in log space: twice the reference width at equal height gives logs 1 and 0, so match
    // 0.5 yields exp2(0.5), about 1.41, not 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Input::screenSize(), referenceResolution, matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateLayout() {
    LayoutSubtree(gameObject());
}

void Canvas::Awake() {
    RectOf(gameObject()).Sync();
    UiInput::Install();
    Runtime::Current().Get<WokenCanvases>().canvases.emplace_back(this);
}

void Canvas::LateUpdate() {
    if (isRootCanvas()) UpdateLayout();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Ref<Canvas>>& woken = Runtime::Current().Get<WokenCanvases>().canvases;
    // Must come first: the loop below dereferences each ref without a null check.
    std::erase_if(woken, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : woken)
        if (Canvas* c = ref.get(); c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Creation order among equal sorting orders (a canvas may wake later than it was created).
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationIndex() < b->creationIndex();
    });
    return roots;
}

} // namespace engine::ui

namespace engine::ui {

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const GroupState&)>& visit) {
    const std::vector<Canvas*> roots = RootCanvases();
    for (Canvas* canvas : roots)
        canvas->UpdateLayout();
    for (Canvas* canvas : roots) {
        const Transform* parent = canvas->transform().parent();
        // Groups above the canvas lie outside this walk, so the starting state is taken from its
        // parent.
        VisitSubtree(canvas->gameObject(), parent ? GroupState::At(parent->gameObject()) : GroupState{},
                     visit);
    }
}

} // namespace engine::ui
