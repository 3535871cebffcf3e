/*
 * Shows capture percentages with pooled world texts. PercentTextAt records the request, takes a
 * copy from the pool, fills it in and starts its Appear routine, which pops, waits, fades and
 * finally deactivates the copy. Init and CleanUp both stop running tweens, so a reused copy is not
 * disturbed by its previous showing. The request record and the warning flag belong to the current
 * runtime, not to a text.
 */
#include "ui/PercentTextHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WaitForTween.h"
#include "engine/visual/WorldText.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

using VeskGames::ObjectPooler;

namespace {

struct PercentTextState {
    engine::RecentLog<PercentTextHandler::Request> requests;
    bool reportedEmptyPool = false;
};

PercentTextState& State() {
    return engine::Runtime::Current().Get<PercentTextState>();
}

PercentTextHandler* TakeText() {
    if (!ObjectPooler::Instance()) return nullptr;
    static const std::string typeName = VeskGames::FullTypeName<PercentTextHandler>();
    VeskGames::ObjectPooling::PoolableObject* copy = ObjectPooler::GetPooledObject(typeName);
    auto* text = copy ? copy->GetComponent<PercentTextHandler>() : nullptr;
    if (!text) {
        // A copy without the expected component is useless here, so it is deactivated rather than
        // left active.
        if (copy) copy->Deactivate();
        // exchange returns the old flag while setting it, so only the first failure in a runtime
        // logs.
        if (!std::exchange(State().reportedEmptyPool, true))
            engine::Log::Warning("PercentTextHandler: the object pool handed out no percent text; "
                                 "capture percentages are not shown");
    }
    return text;
}

} // namespace

void PercentTextHandler::PercentTextAt(engine::Vector3 pos, float percent, engine::Color color) {
    const std::string text = PercentText(percent);
    // Recorded before the pool is tried, so the request is kept even when no text can be shown.
    State().requests.Add(Request{pos, percent, color, text});
    PercentTextHandler* shown = TakeText();
    if (!shown) return;
    shown->transform().SetPosition(pos);
    if (engine::WorldText* label = shown->percentText.get()) {
        label->text = text;
        label->color = engine::Color::White();
    }
    shown->StartCoroutine(shown->Appear());
}

// The sign is tested on the unrounded share, so 0.004 gives "+0%" while -0.004 and 0 give "0%".
// Halves go to even: 0.125 becomes 12 and 0.375 becomes 38.
std::string PercentTextHandler::PercentText(float percent) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    const auto whole = static_cast<long long>(std::nearbyint(static_cast<double>(percent * 100.0f)));
    return fmt::format("{}{}%", percent > 0 ? "+" : "", whole);
}

const engine::RecentLog<PercentTextHandler::Request>& PercentTextHandler::Requests() {
    return State().requests;
}

void PercentTextHandler::Init() {
    // Stopping comes first; a leftover tween could overwrite the scale and alpha set below.
    StopAnimations();
    transform().SetLocalScale(engine::Vector3::Zero());
    if (engine::WorldText* label = percentText.get()) label->color.a = 1;
}

void PercentTextHandler::CleanUp() {
    StopAnimations();
}

void PercentTextHandler::StopAnimations() {
    // The pop targets the transform and the fade targets the label, so each needs its own kill.
    engine::Tween::Kill(&transform());
    if (percentText) engine::Tween::Kill(percentText.get());
}

engine::Routine PercentTextHandler::Appear() {
    co_await engine::WaitForTween{
        engine::Tween::Scale(&transform(), 1.0f, PopTime).SetEase(engine::Ease::OutBack)};
    co_await engine::WaitSeconds{ShowTime};
    // Without a label there is nothing to fade, and the copy is deactivated right after ShowTime.
    if (engine::WorldText* label = percentText.get()) {
        co_await engine::WaitForTween{engine::Tween::Fade(
                                          label, [label] { return label->color; },
                                          [label](engine::Color c) { label->color = c; }, 0.0f, FadeTime)
                                          .SetEase(engine::Ease::InOutSine)};
    }
    // The copy may have been deactivated during the waits; the check avoids doing it twice.
    if (IsActive()) Deactivate();
}

engine::Prefab PercentTextHandler::Template() {
    return [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("PercentText");
        if (parent) root->transform().SetParent(parent, false);
        auto* label = root->AddComponent<engine::WorldText>();
        label->fontSize = 64;
        label->outlineWidth = 6;
        auto* handler = root->AddComponent<PercentTextHandler>();
        // PercentTextAt, Init and Appear reach the label only through this reference; unset, they
        // would skip the text.
        handler->percentText = label;
        return root;
    };
}

VeskGames::ObjectPooling::ObjectPoolItem PercentTextHandler::PoolItem(int amount) {
    return VeskGames::ObjectPooling::ObjectPoolItem::Of<PercentTextHandler>(Template(), amount, "", true);
}
