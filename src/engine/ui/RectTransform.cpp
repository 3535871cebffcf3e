/*
 * Derives UI rectangles from anchors, pivot and size delta, and keeps the Transform's local
 * position in step with them. Setters run through Edit, which takes in outside moves, changes the
 * fields and calls Sync; Sync records what it wrote in written_, so a later difference counts as
 * an outside move. Sizes are worked out on demand up the parent chain, but positions are stored,
 * so children need a Sync after their parent's rectangle changes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::ui {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

} // namespace

std::optional<Vector2> ScreenMapping::ToLocal(Vector2 screen) const {
    // The determinant is the signed screen area of one local unit square; near zero the mapping
    // has no inverse.
    const float det = axisX.x * axisY.y - axisX.y * axisY.x;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vector2 d = screen - origin;
    // Cramer's rule: with axes (2, 0) and (0, 2), an offset of (10, 6) gives determinant 4 and the
    // local point (5, 3).
    return Vector2{(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
}

const Canvas* RectTransform::RootCanvas() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// Only the direct parent is looked at, so a plain object in between cuts the chain and the node
// below is measured against a zero-sized parent.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    if (const Canvas* canvas = RootCanvas()) return Input::screenSize() / canvas->scaleFactor();
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2{};
    // Anchors from 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380; equal
    // anchors leave just the size delta.
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect p = parent->rect();
    // The reference point lies between the anchors at the pivot's share: anchors 0 and 1 with
    // pivot 0.25 put it a quarter of the way across the parent.
    const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return {p.x + p.width * anchor.x, p.y + p.height * anchor.y};
}

Vector2 RectTransform::anchoredPosition() const {
    // Before the first Sync there is no written position to compare with, so the Transform's
    // position is not taken for a move.
    if (!hasWritten_) return anchoredPosition_;
    return anchoredPosition_ + Flat(transform().localPosition() - written_);
}

void RectTransform::AdoptOutsideMoves() {
    anchoredPosition_ = anchoredPosition();
    // Taken in: the same move must not be taken again by the sync that follows an edit.
    if (hasWritten_) written_ = transform().localPosition();
}

void RectTransform::Sync() {
    Transform& t = transform();
    if (const Canvas* canvas = RootCanvas()) {
        const Vector2 screen = Input::screenSize();
        const float scale = canvas->scaleFactor();
        // A root canvas takes in no outside moves: its position and scale are overwritten with the
        // screen's on each Sync.
        t.SetLocalPosition({screen.x / 2, screen.y / 2, 0});
        t.SetLocalScale({scale, scale, 1});
        anchoredPosition_ = {};
    } else {
        // Must come before the write below, which would otherwise erase a move made on the
        // Transform since the last Sync.
        AdoptOutsideMoves();
        const Vector2 p = AnchorReference() + anchoredPosition_;
        // Layout works in x and y only, so the depth set on the Transform is kept.
        t.SetLocalPosition({p.x, p.y, t.localPosition().z});
    }
    written_ = t.localPosition();
    hasWritten_ = true;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Edit([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Edit([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Edit([&] { anchorMin_ = min, anchorMax_ = max; });
}
void RectTransform::SetPivot(Vector2 v) {
    Edit([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Edit([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Edit([&] { anchoredPosition_ = v; });
}

void RectTransform::SetSize(Vector2 s) {
    // The anchor span stays as it is, so the size delta takes the whole difference: going from
    // size 300 to 200 turns a delta of -20 into -120.
    SetSizeDelta(sizeDelta_ + s - size());
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Edit([&] {
        // Keeps the upper-right corner in place: with a centred pivot, a shift of 10 takes 10 off
        // the size and moves the pivot by 5, which leaves offsetMax unchanged. Edit has already
        // taken in outside moves, so offsetMin() agrees with the stored fields.
        const Vector2 shift = v - offsetMin();
        sizeDelta_ -= shift;
        anchoredPosition_ += Mul(shift, Vector2::One() - pivot_);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Edit([&] {
        // The mirror case: the pivot moves by its own share of the shift, so the lower-left corner
        // stays put.
        const Vector2 shift = v - offsetMax();
        sizeDelta_ += shift;
        anchoredPosition_ += Mul(shift, pivot_);
    });
}

ScreenMapping RectTransform::screenMapping() const {
    const Transform& t = transform();
    // Subtracting the transformed origin removes the translation and leaves the axes with the
    // rotation and scale of the node and its ancestors.
    const Vector2 origin = Flat(t.TransformPoint({0, 0, 0}));
    return {origin, Flat(t.TransformPoint({1, 0, 0})) - origin, Flat(t.TransformPoint({0, 1, 0})) - origin};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const ScreenMapping m = screenMapping();
    const Rect r = rect();
    return {m.ToScreen({r.x, r.y}), m.ToScreen({r.x, r.yMax()}), m.ToScreen({r.xMax(), r.yMax()}),
            m.ToScreen({r.xMax(), r.y})};
}

Rect RectTransform::worldRect() const {
    const auto corners = GetWorldCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // Testing in local space hits a rotated node by its true shape rather than its worldRect box.
    // Points on the edge count as inside.
    const std::optional<Vector2> local = screenMapping().ToLocal(screen);
    if (!local) return false;
    const Rect r = rect();
    return local->x >= r.x && local->x <= r.xMax() && local->y >= r.y && local->y <= r.yMax();
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

GameObject* CreateNode(const std::string& name, GameObject* parent) {
    GameObject* node = GameObject::Create(name, parent ? parent->scene() : nullptr);
    if (parent) node->transform().SetParent(&parent->transform(), false);
    // Places the node at once, so its position can be read before the next layout pass.
    RectOf(*node).Sync();
    return node;
}

} // namespace engine::ui
