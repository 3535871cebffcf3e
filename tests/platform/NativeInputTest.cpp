// SDL's mouse and finger events as the game's finger events: the left button is finger 0, each
// screen finger gets its own id, SDL's mouse events made from touches are ignored, and positions
// are drawable pixels with the origin at the bottom left.
#include "platform/native/NativeInput.h"
#include "engine/Input.h"
#include "engine/Runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using discturf::FingerEvent;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class NativeInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A high-DPI window: 270 x 480 points drawn on 540 x 960 pixels.
        input.SetSizes(270, 480, 540, 960);
        input.onTouch = [this](const FingerEvent& e) { seen.push_back(e); };
    }

    void Send(const SDL_Event& e) { input.Handle(e, engine::Input::Feed()); }

    engine::RuntimeScope rt;
    discturf::platform::NativeInput input;
    std::vector<FingerEvent> seen;
};

TEST_F(NativeInputTest, TheLeftButtonIsFingerZeroInDrawablePixelsFromTheBottomLeft) {
    Send(Mouse(SDL_MOUSEMOTION, 10, 10)); // no button held: not a touch
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 80, 0, SDL_BUTTON_RIGHT));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    Send(Mouse(SDL_MOUSEMOTION, 110, 90));
    Send(Mouse(SDL_MOUSEBUTTONUP, 110, 90));
    using K = FingerEvent::Kind;
    EXPECT_EQ(seen, (std::vector<FingerEvent>{
                        {K::Down, 0, 200, 800}, {K::Move, 0, 220, 780}, {K::Up, 0, 220, 780}}));
}

TEST_F(NativeInputTest, ScreenFingersGetTheirOwnIdsAndTheMouseEventsMadeFromThemAreIgnored) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 135, 120, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    Send(Mouse(SDL_MOUSEMOTION, 135, 240, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    Send(Mouse(SDL_MOUSEBUTTONUP, 135, 240, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERMOTION, 99, 0.3f, 0.3f)); // a finger never put down
    using K = FingerEvent::Kind;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (FingerEvent{K::Down, 1, 270, 720}));
    EXPECT_EQ(seen[1].finger, 2);
    EXPECT_EQ(seen[2], (FingerEvent{K::Move, 1, 270, 480}));
    EXPECT_EQ(seen[3], (FingerEvent{K::Up, 1, 270, 480}));
}

} // namespace
