/*
 * Turns one result into the texts, colours and background of its row; each widget is optional and
 * skipped when unset, and IsDead decides whether the skull or the rank text shows.
 */
#include "ui/screens/ResultElementHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/utils/NumberFormat.h"
#include "framework/utils/VeskExtensionMethods.h"

#include <algorithm>

namespace VeskGames::IOComponents {

void ResultElementHandler::Init(const ResultElementData& result) {
    if (deathSkullImage) deathSkullImage->gameObject().SetActive(result.IsDead);
    if (rankText) rankText->gameObject().SetActive(!result.IsDead);
    ColorRank(result.Rank);
    if (nameText) nameText->text = result.Name;
    if (rankText) rankText->text = VeskExtensionMethods::GetOrderText(result.Rank);
    if (rewardText) rewardText->text = NumberFormat::Fixed(result.Reward, 0);
    if (background)
        (result.IsPlayer ? playerBackgroundSprite : opponentBackgroundSprite).ApplyTo(*background);
}

void ResultElementHandler::ColorRank(int rank) {
    // Returning here also keeps the clamp below from getting an upper bound of -1, under its lower
    // bound.
    if (rankColors.empty()) {
        engine::Log::Warning("ResultElementHandler: no rank colours set; the rank keeps its colour");
        return;
    }
    if (static_cast<int>(rankColors.size()) < RankColorCount)
        engine::Log::Warning(
            "ResultElementHandler: fewer than four rank colours; the last one stands for the rest");
    // Rank 1 takes slot 0, and ranks past the last colour share the last slot: with four colours
    // rank 7 gives slot 3, with two colours rank 3 gives slot 1.
    const int slot =
        std::clamp(rank - 1, 0, std::min(RankColorCount, static_cast<int>(rankColors.size())) - 1);
    const engine::Color color = rankColors[static_cast<std::size_t>(slot)];
    if (rankStarImage) rankStarImage->color = color;
    if (rankText) rankText->color = color;
}

} // namespace VeskGames::IOComponents
