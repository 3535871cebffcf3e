// Binds the gift room to a tree built from its layout:
//
//   PopupGiftRoom: Background (image), Content with
//     BestReward (Image, Shine, Tick), ChestGrid (the chests are made here, three to a row),
//     ChestTemplate (switched off; Frame, Shine, Chest, Vesk, AmountText), HammersGroup (Hammer0..),
//     MoreHammersButton, ButtonsGroup (ContinueButton, CloseButton with NoThanksText).
//
// Missing children are logged and leave the field unset.
#pragma once

#include "engine/SceneManager.h"

namespace engine {
class GameObject;
}

class PopupGiftRoom;

namespace discturf {

/// The gift room: chests come from the chest template, the continue and close buttons go on to the
/// next level. It is a full-screen popup, so a background tap never closes it.
PopupGiftRoom* BindPopupGiftRoom(engine::GameObject& popupRoot);
/// The popup manager's template of the gift room: it builds the tree with buildTree, then binds it.
engine::Prefab PopupGiftRoomTemplate(engine::Prefab buildTree);

} // namespace discturf
