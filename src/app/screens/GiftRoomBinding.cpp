/*
 * Sets up the gift room popup on a tree built from its layout, working from the root into Content
 * and then into each named group. Pictures, texts, buttons and group transforms become fields of
 * the popup. Chests are not bound up front: the popup receives a prefab that copies the chest
 * template and binds each copy when called, so the template object must live as long as chests are
 * to be made. Taps reach the popup or the chest through Refs tested at tap time.
 */
#include "app/screens/GiftRoomBinding.h"

#include "app/screens/BindingParts.h"

#include "app/screens/EventLinks.h"
#include "app/screens/UiNodeCopy.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/visual/Animator.h"
#include "ui/GiftRoomChestHandler.h"
#include "ui/PopupGiftRoom.h"

#include <string>
#include <utility>

namespace discturf {
namespace {

using binding::Child;
using binding::ComponentOf;
using binding::FindOrAdd;

/// The picture behind an opened chest: a glow around the reward.
constexpr const char* OpenedFrameSprite = "halo";

/// A button of the popup that calls action on the popup while it is there.
engine::ui::Button* BindButton(engine::GameObject* object, PopupGiftRoom& popup,
                               void (PopupGiftRoom::*action)()) {
    // A null object gives a null button, so callers can pass on a failed look-up as it is. A null
    // action still adds and returns the Button but links no tap.
    if (!object) return nullptr;
    auto* button = FindOrAdd<engine::ui::Button>(*object);
    if (action)
        EventLinks::Keep(*object,
                         button->onClick.Subscribe([owner = engine::Ref<PopupGiftRoom>(&popup), action] {
                             if (PopupGiftRoom* room = owner.get()) (room->*action)();
                         }));
    return button;
}

// Expects a fresh copy of the template and adds the parts without looking for existing ones, so
// call it once per copy.
void BindChest(engine::GameObject& copy) {
    auto* chest = copy.AddComponent<GiftRoomChestHandler>();
    chest->chestButton = copy.AddComponent<engine::ui::Button>();
    chest->chestAnimator = copy.AddComponent<engine::Animator>();
    chest->frameImage = ComponentOf<engine::ui::Image>(Child(copy, "Frame"));
    chest->veskShineImage = ComponentOf<engine::ui::Image>(Child(copy, "Shine"));
    chest->chestImage = ComponentOf<engine::ui::Image>(Child(copy, "Chest"));
    chest->veskImage = ComponentOf<engine::ui::Image>(Child(copy, "Vesk"));
    chest->veskAmountText = ComponentOf<engine::ui::Text>(Child(copy, "AmountText"));
    // The unopened picture is read from the copy's own Frame, so it follows the template. This has
    // to run after frameImage is set and before the sprite is changed.
    if (chest->frameImage) chest->frameUnopenedSprite = chest->frameImage->sprite;
    chest->frameOpenedSprite = OpenedFrameSprite;
    // The subscription is kept on the copy, so it ends together with that chest and leaves the
    // others alone.
    EventLinks::Keep(
        copy, chest->chestButton->onClick.Subscribe([owner = engine::Ref<GiftRoomChestHandler>(chest)] {
            if (GiftRoomChestHandler* tapped = owner.get()) tapped->OnButtonClick();
        }));
}

// The prefab holds a Ref to the template instead of a plain pointer. Once the template is
// destroyed, a call logs an error and returns null, which the user of the prefab has to expect.
engine::Prefab ChestPrefab(engine::GameObject* templateObject) {
    return [source = engine::Ref<engine::GameObject>(templateObject)](
               engine::Transform* parent) -> engine::GameObject* {
        if (!source) {
            engine::Log::Error("Screen binding: the gift room's chest template is gone; no chest is made");
            return nullptr;
        }
        engine::GameObject* copy = UiNodeCopy::Copy(*source, parent);
        BindChest(*copy);
        return copy;
    };
}

void BindChestGrid(engine::GameObject& grid) {
    auto* layout = FindOrAdd<engine::ui::GridLayoutGroup>(grid);
    // A full row is three cells and two gaps wide: 3 * 270 + 2 * 36 = 882. With three fixed
    // columns, a seventh chest starts the third row. Check the width of ChestGrid when changing
    // these numbers.
    layout->cellSize = {270, 270};
    layout->spacing = {36, 36};
    layout->constraint = engine::ui::GridConstraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childHorizontal = engine::ui::HorizontalAlignment::Center;
    layout->childVertical = engine::ui::VerticalAlignment::Middle;
}

void BindHammers(engine::GameObject& group, PopupGiftRoom& popup) {
    // Takes Hammer0, Hammer1 and so on up to the first missing number, so Hammer0 and Hammer2
    // without Hammer1 give one hammer. Find is used directly because running out of names is the
    // normal end and needs no warning; just a total below HammerCount is logged.
    for (int i = 0;; ++i) {
        engine::Transform* hammer = group.transform().Find("Hammer" + std::to_string(i));
        if (!hammer) break;
        popup.hammers.emplace_back(hammer);
    }
    if (popup.hammers.size() < PopupGiftRoom::HammerCount)
        engine::Log::Warning("Screen binding: the gift room shows fewer than three hammers");
}

void BindButtons(engine::GameObject& group, PopupGiftRoom& popup) {
    popup.continueButton =
        BindButton(Child(group, "ContinueButton"), popup, &PopupGiftRoom::OnCloseButtonClick);
    engine::GameObject* close = Child(group, "CloseButton");
    popup.closeButton = BindButton(close, popup, &PopupGiftRoom::OnCloseButtonClick);
    // The text sits inside the close button, so it is looked up only when that button was found.
    if (close) popup.noThanksText = ComponentOf<engine::ui::Text>(Child(*close, "NoThanksText"));
}

void BindBestReward(engine::GameObject& best, PopupGiftRoom& popup) {
    popup.bestRewardImage = ComponentOf<engine::ui::Image>(Child(best, "Image"));
    popup.bestRewardShineImage = ComponentOf<engine::ui::Image>(Child(best, "Shine"));
    popup.bestRewardTickImage = ComponentOf<engine::ui::Image>(Child(best, "Tick"));
}

void BindContent(engine::GameObject& content, PopupGiftRoom& popup) {
    if (engine::GameObject* best = Child(content, "BestReward")) BindBestReward(*best, popup);
    if (engine::GameObject* grid = Child(content, "ChestGrid")) {
        BindChestGrid(*grid);
        popup.chestGrid = &grid->transform();
    }
    if (engine::GameObject* chest = Child(content, "ChestTemplate")) popup.chestTemplate = ChestPrefab(chest);
    if (engine::GameObject* hammers = Child(content, "HammersGroup")) {
        popup.hammersGroup = &hammers->transform();
        BindHammers(*hammers, popup);
    }
    if (engine::GameObject* more = Child(content, "MoreHammersButton")) {
        // This button gets an Animator as well, and the null action means that no tap is linked
        // here.
        FindOrAdd<engine::Animator>(*more);
        popup.moreHammersButton = BindButton(more, popup, nullptr);
    }
    if (engine::GameObject* buttons = Child(content, "ButtonsGroup")) {
        popup.buttonsGroup = &buttons->transform();
        BindButtons(*buttons, popup);
    }
}

} // namespace

PopupGiftRoom* BindPopupGiftRoom(engine::GameObject& popupRoot) {
    auto* popup = FindOrAdd<PopupGiftRoom>(popupRoot);
    popup->isFullScreen = true;
    // Just the image is taken; no Button is added to the background, which suits a popup that
    // background taps must not close.
    if (engine::GameObject* background = Child(popupRoot, "Background"))
        popup->background = background->GetComponent<engine::ui::Image>();
    engine::GameObject* content = Child(popupRoot, "Content");
    if (!content) return popup;
    popup->popupContent = content;
    BindContent(*content, *popup);
    return popup;
}

// The root is bound before it is returned. An empty buildTree or a failed build gives null and
// binds nothing.
engine::Prefab PopupGiftRoomTemplate(engine::Prefab buildTree) {
    return [buildTree = std::move(buildTree)](engine::Transform* parent) {
        engine::GameObject* root = buildTree ? buildTree(parent) : nullptr;
        if (root) BindPopupGiftRoom(*root);
        return root;
    };
}

} // namespace discturf
