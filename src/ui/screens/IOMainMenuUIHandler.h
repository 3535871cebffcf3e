// A main menu with the player's name: the name field shows the stored name, and every edit of it
// is stored at once. Play starts a match.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/BaseUIHandler.h"

#include <string>

class IOMainMenuUIHandler : public VeskGames::BaseUIHandler {
public:
    /// The text the name field shows; whoever edits it reports each change to
    /// OnInputFieldValueChange.
    engine::Ref<engine::ui::Text> playerNameInputField;

    void OnPlayButtonClick();
    void OnInputFieldValueChange(const std::string& value);

    void Start() override;
};
