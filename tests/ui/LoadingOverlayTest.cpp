// The loading overlay: it covers the screen from its first frame, and the UI manager's loading
// calls answer once its fades have ended.
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/UIManager.h"
#include "ui/components/LoadingProgressBarHandler.h"
#include "ui/fade/UIFadeCanvasGroupFade.h"
#include "ui/screens/LoadingUIHandler.h"

#include <gtest/gtest.h>

namespace {

using VeskGames::StandardScreens::LoadingUIHandler;

constexpr float Frame = 1.0f / 60.0f;

class LoadingOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* ui = engine::GameObject::Create("UI");
        manager = ui->AddComponent<UIManager>();
        engine::GameObject* loading = engine::GameObject::Create("Loading");
        loading->transform().SetParent(&ui->transform(), false);
        overlay = loading->AddComponent<LoadingUIHandler>();
        auto* fade = loading->AddComponent<VeskGames::UIFadeComponents::UIFadeCanvasGroupFade>();
        fade->cg = overlay->cg();
        // 0.3 seconds is 18 frames; the runs below stop on either side of that.
        fade->fadeTime = 0.3f;
        // The overlay is handed over only as the loading UI and is not added to the manager's list
        // of screens, which are hidden at the start.
        manager->loadingUi = overlay;
    }
    // Adds a half before the cast so that a quotient just under a whole number is not cut down by
    // a frame: 0.25 seconds gives 15 frames, 0.1 gives 6.
    void Run(float seconds) { rt->Steps(static_cast<int>(seconds / Frame + 0.5f)); }

    engine::RuntimeScope rt;
    UIManager* manager = nullptr;
    LoadingUIHandler* overlay = nullptr;
};

TEST_F(LoadingOverlayTest, TheOverlayCoversTheScreenFromItsFirstFrameThoughItIsNoScreenOfAState) {
    // Starts from the opposite value, so the alpha of 1 after one frame must have been set during
    // that frame.
    overlay->cg()->alpha = 0;
    rt->Step();
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_EQ(overlay->cg()->alpha, 1.0f) << "shown at once, not hidden with the screens";
}

TEST_F(LoadingOverlayTest, LoadingCallsAnswerWhenTheFadesHaveEnded) {
    rt->Step();
    int hidden = 0;
    UIManager::HideLoading([&] { ++hidden; });
    // After 15 frames the 0.3 second fade is still running, so no answer yet. The next 6 frames
    // reach 0.35 seconds, by which time the callback has run exactly once and the overlay is
    // inactive.
    Run(0.25f);
    EXPECT_EQ(hidden, 0);
    Run(0.1f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());

    int shown = 0;
    UIManager::ShowLoading([&] { ++shown; });
    // The object is active again as soon as the call returns, since the fade-in has to be seen;
    // only the answer waits for its end.
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    Run(0.25f);
    EXPECT_EQ(shown, 0);
    Run(0.1f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(overlay->cg()->alpha, 1.0f);
    EXPECT_EQ(UIManager::ShowLoadingCount(), 1);
    EXPECT_EQ(UIManager::HideLoadingCount(), 1);
}

TEST_F(LoadingOverlayTest, AnInstantOverlayStillAnswersAfterSwitchingItselfOff) {
    // With no fade time the overlay switches itself off almost at once, so the answer must not
    // depend on its object staying active.
    overlay->gameObject().GetComponent<VeskGames::UIFadeComponents::UIFadeCanvasGroupFade>()->fadeTime = 0;
    rt->Step();
    int hidden = 0;
    UIManager::HideLoading([&] { ++hidden; });
    rt->Steps(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST(LoadingWithoutOverlay, TheCallbackRunsOnTheNextFrame) {
    engine::RuntimeScope rt;
    // No loading UI is assigned, so there is no fade to wait for. The answer still comes a frame
    // later and not from inside the call, so callers see the same order with or without an
    // overlay.
    engine::GameObject::Create("UI")->AddComponent<UIManager>();
    int shown = 0;
    UIManager::ShowLoading([&] { ++shown; });
    EXPECT_EQ(shown, 0);
    rt->Step();
    EXPECT_EQ(shown, 1);
}

TEST(LoadingProgressBar, TheFillMovesOnOnceOneFrameAfterItIsShown) {
    engine::RuntimeScope rt;
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    // The bar is inactive while its fill image is assigned, so the handler first becomes active
    // with the image in place.
    bar->SetActive(false);
    auto* fill = engine::GameObject::Create("Fill")->AddComponent<engine::ui::Image>();
    fill->type = engine::ui::ImageType::Filled;
    fill->fillAmount = 0.2f;
    bar->AddComponent<LoadingProgressBarHandler>()->fillImage = fill;
    bar->SetActive(true);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.2f);
    rt->Step();
    // A single move of five frames' worth: 0.2 + 5/60 is about 0.283. The five frames after it
    // leave the fill alone, so this is one jump and no steady growth.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.2f + 5 * Frame);
    rt->Steps(5);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.2f + 5 * Frame);
}

} // namespace
