// One row of a ranking list: a text in its player's colour over a background that tells the
// human player's row from the others'. A template piece: no game code feeds it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace VeskGames::IOComponents {

class IOIngameRankingBarHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Color opponentBackgroundColor = engine::Color::White();
    engine::Color playerBackgroundColor = engine::Color::White();

    /// Fills the row; the background is recoloured only when the row changes hands between the
    /// human player and an opponent.
    void Set(const std::string& text, engine::Color playerColor, bool isHumanPlayer);
    /// Shows or hides the row.
    void ChangeVisibility(bool value);
    bool IsHumanPlayer() const { return isHumanPlayer; }
    bool WantsFrameCalls() const override { return false; }

private:
    bool isHumanPlayer = false;
};

} // namespace VeskGames::IOComponents
