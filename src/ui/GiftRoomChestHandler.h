// One chest of the gift room: closed and tappable until it is opened, then showing the currency it
// paid. Opening credits the currency with the flying-icon presentation, starting at the chest.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

class GiftRoomChestHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Button> chestButton;
    engine::Ref<engine::ui::Image> frameImage;
    engine::Ref<engine::ui::Image> chestImage;
    engine::Ref<engine::ui::Image> veskImage;
    engine::Ref<engine::ui::Image> veskShineImage;
    std::string frameUnopenedSprite;
    std::string frameOpenedSprite;
    engine::Ref<engine::ui::Text> veskAmountText;
    engine::Ref<engine::Animator> chestAnimator;

    /// Animation trigger ids of "OpenBox" and "Reset".
    static int AnimatorOpenParameterKey();
    static int AnimatorResetParameterKey();

    /// Raised with this chest when it is tapped.
    engine::Event<GiftRoomChestHandler*> OnClick;

    /// Back to closed and tappable; the frame pops in.
    void Init();
    /// Opens the chest and pays veskAmount, flown from the chest to the currency counter.
    void Set(int veskAmount);
    /// Opens the chest without currency (a picture reward instead).
    void Set(const std::string& characterSprite);
    void OnButtonClick();

    bool IsOpened() const { return opened; }

private:
    void OpenBox();
    void ShowReward();
    void ShowFrame(const std::string& sprite);

    bool opened = false;
};
