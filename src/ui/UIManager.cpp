/*
 * Switches screens when the game state changes and passes loading requests to the overlay. A state
 * change goes through ScreenOf to SwitchTo, which chains times: the old screen's Disappear returns
 * the delay at which the new one's Appear begins. currentUi remembers the screen to turn off next.
 * Loading calls are counted first, then go to the overlay or, without one, to a callback on the
 * next frame.
 */
#include "ui/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "ui/screens/LoadingUIHandler.h"

#include <utility>

namespace {
struct UIManagerState {
    int showLoadingCount = 0;
    int hideLoadingCount = 0;
};

// The counts live in the current Runtime, not in a static or in the manager, so they work without
// a UIManager.
UIManagerState& Recorded() {
    return engine::Runtime::Current().Get<UIManagerState>();
}
} // namespace

void UIManager::Awake() {
    VKSingleton::Awake();
    // An instance that the base Awake has marked for destruction must not subscribe, or it would
    // switch screens as well.
    if (IsBeingDestroyed()) return;
    stateChange_ = GameManager::OnGameStateChange().Subscribe(
        [this](GameStates state) { SwitchTo(ScreenOf(state), 0); });
    sceneLoad_ = GameManager::OnGameSceneLoad().Subscribe([this] { HideAllUis(); });
}

void UIManager::Start() {
    HideAllUis();
}

engine::ui::Canvas* UIManager::canvas() const {
    return GetComponent<engine::ui::Canvas>();
}

engine::ui::RectTransform* UIManager::VeskFlowParent() {
    UIManager* manager = Instance();
    return manager ? manager->veskFlowParent.get() : nullptr;
}

VeskGames::BaseUIHandler* UIManager::ScreenOf(GameStates state) const {
    for (const auto& ui : uis)
        if (ui && ui->ScreenOfState == state) return ui.get();
    return nullptr;
}

// Switching to the screen already shown skips its exit and only calls Appear again. A null target
// turns the current screen off and leaves none current.
float UIManager::SwitchTo(VeskGames::BaseUIHandler* to, float initialDelay) {
    float delay = initialDelay;
    if (to != currentUi.get()) delay = TurnOffUi(delay);
    if (to) delay = to->Appear(delay, false);
    currentUi = to;
    return delay;
}

float UIManager::TurnOffUi(float initialDelay) {
    UIManager* manager = Instance();
    if (!manager || !manager->currentUi) return initialDelay;
    return manager->currentUi->Disappear(initialDelay, false);
}

void UIManager::HideAllUis() {
    for (const auto& ui : uis)
        if (ui) ui->Disappear(0, true);
}

void UIManager::ShowLoading(Callback onComplete) {
    ++Recorded().showLoadingCount;
    if (VeskGames::StandardScreens::LoadingUIHandler* overlay = Overlay())
        overlay->Appear(std::move(onComplete));
    else
        RunNextFrame(std::move(onComplete));
}

void UIManager::HideLoading(Callback onComplete) {
    ++Recorded().hideLoadingCount;
    if (VeskGames::StandardScreens::LoadingUIHandler* overlay = Overlay())
        overlay->Disappear(std::move(onComplete));
    else
        RunNextFrame(std::move(onComplete));
}

VeskGames::StandardScreens::LoadingUIHandler* UIManager::Overlay() {
    UIManager* manager = Instance();
    return manager ? manager->loadingUi.get() : nullptr;
}

int UIManager::ShowLoadingCount() {
    return Recorded().showLoadingCount;
}

int UIManager::HideLoadingCount() {
    return Recorded().hideLoadingCount;
}

// The callback never runs inside the ShowLoading or HideLoading call itself, so callers can finish
// their own work first. An empty callback starts no coroutine.
void UIManager::RunNextFrame(Callback onComplete) {
    if (!onComplete) return;
    UIManager* instance = Instance();
    if (!instance) {
        engine::Log::Error("UIManager: no UIManager in the scene; the loading overlay callback is dropped");
        return;
    }
    instance->StartCoroutine(instance->CallNextFrame(std::move(onComplete)));
}

// Takes the callback by value so that the coroutine owns it across the wait.
engine::Routine UIManager::CallNextFrame(Callback onComplete) {
    co_await engine::WaitFrame{};
    onComplete();
}
