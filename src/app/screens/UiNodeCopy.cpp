/*
 * Duplicates a UI subtree depth first: each node is created under its new parent, gets its active
 * flag, rectangle and graphics, and then has its children copied below it in their order. The
 * public entry point runs this recursion and afterwards switches on the top node alone. The source
 * is only read, so one template can serve for many copies.
 */
#include "app/screens/UiNodeCopy.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace discturf {

// A template that is switched off stays off while its copy is built and is turned on once the
// whole subtree stands. The parent must lie outside the source: the new node is attached before
// the children are walked, so the walk would otherwise meet the copy itself.
engine::GameObject* UiNodeCopy::Copy(const engine::GameObject& source, engine::Transform* parent) {
    engine::GameObject* copy = CopyNode(source, parent);
    copy->SetActive(true);
    return copy;
}

engine::GameObject* UiNodeCopy::CopyNode(const engine::GameObject& source, engine::Transform* parent) {
    engine::GameObject* copy =
        engine::ui::CreateNode(source.name(), parent ? &parent->gameObject() : nullptr);
    copy->SetActive(source.activeSelf());
    CopyRect(source, *copy);
    CopyGraphics(source, *copy);
    for (engine::Transform* child : source.transform().children())
        CopyNode(child->gameObject(), &copy->transform());
    return copy;
}

void UiNodeCopy::CopyRect(const engine::GameObject& source, engine::GameObject& copy) {
    const engine::Transform& from = source.transform();
    copy.transform().SetLocalRotation(from.localRotation());
    copy.transform().SetLocalScale(from.localScale());
    // Rotation and scale apply to every node, the rectangle just to nodes that have one. Size and
    // position are set last, so they end as the source's values even if setting anchors or pivot
    // shifts them.
    const auto* rect = source.GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    engine::ui::RectTransform& to = engine::ui::RectOf(copy);
    to.SetAnchors(rect->anchorMin(), rect->anchorMax());
    to.SetPivot(rect->pivot());
    to.SetSizeDelta(rect->sizeDelta());
    to.SetAnchoredPosition(rect->anchoredPosition());
}

void UiNodeCopy::CopyGraphics(const engine::GameObject& source, engine::GameObject& copy) {
    // Fields are carried over one by one; a field added to Image or Text needs a line here, or
    // copies keep its default.
    if (const auto* image = source.GetComponent<engine::ui::Image>()) {
        auto* to = copy.AddComponent<engine::ui::Image>();
        to->SetEnabled(image->enabled());
        to->color = image->color;
        to->raycastTarget = image->raycastTarget;
        to->sprite = image->sprite;
        to->type = image->type;
        to->fillAmount = image->fillAmount;
        to->fillOrigin = image->fillOrigin;
        to->cornerRadius = image->cornerRadius;
        to->softness = image->softness;
    }
    if (const auto* text = source.GetComponent<engine::ui::Text>()) {
        auto* to = copy.AddComponent<engine::ui::Text>();
        to->SetEnabled(text->enabled());
        to->color = text->color;
        to->raycastTarget = text->raycastTarget;
        to->text = text->text;
        to->fontSize = text->fontSize;
        to->horizontal = text->horizontal;
        to->vertical = text->vertical;
        to->wordWrap = text->wordWrap;
        to->lineSpacing = text->lineSpacing;
        to->outlineWidth = text->outlineWidth;
        to->outlineColor = text->outlineColor;
    }
}

} // namespace discturf
