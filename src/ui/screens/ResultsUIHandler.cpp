/*
 * Builds the list by copying the row template under resultsParent for each result and letting the
 * copy's ResultElementHandler fill itself, while Continue has the game manager reload the level.
 */
#include "ui/screens/ResultsUIHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "game/flow/GameManager.h"
#include "ui/screens/ResultElementHandler.h"

namespace VeskGames::StandardScreens {

void ResultsUIHandler::Init(const std::vector<IOComponents::ResultElementData>& results) {
    for (const IOComponents::ResultElementData& result : results) {
        engine::GameObject* row =
            engine::SceneManager::Instantiate(resultElementTemplate, resultsParent.get());
        auto* element = row ? row->GetComponent<IOComponents::ResultElementHandler>() : nullptr;
        // Catches both a copy that was not made and one without the component; the loop goes on to
        // the next result.
        if (!element) {
            engine::Log::Error("ResultsUIHandler: the row template gives no result row; the result of '" +
                               result.Name + "' is not shown");
            continue;
        }
        element->Init(result);
        // If several results were marked as the player's, the last one would stand.
        if (result.IsPlayer && playerRankText)
            playerRankText->text = VeskExtensionMethods::GetOrderText(result.Rank);
    }
}

void ResultsUIHandler::OnContinueButtonTap() {
    if (GameManager* manager = GameManager::Instance())
        manager->ReloadLevel();
    else
        engine::Log::Error("ResultsUIHandler: no GameManager in the scene; the level is not reloaded");
}

} // namespace VeskGames::StandardScreens
