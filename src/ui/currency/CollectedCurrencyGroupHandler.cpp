/*
 * Writes the amount collected in the session into the label on enabling, keeping any fraction.
 */
#include "ui/currency/CollectedCurrencyGroupHandler.h"

#include "engine/ui/Text.h"
#include "framework/utils/NumberFormat.h"
#include "game/flow/SessionDataManager.h"

#include <fmt/format.h>

void CollectedCurrencyGroupHandler::OnEnable() {
    if (engine::ui::Text* text = collectedCurrencyText.get())
        text->text = CollectedText(SessionDataManager::CollectedCurrency());
}

std::string CollectedCurrencyGroupHandler::CollectedText(double collected) {
    // The shortest text that reads back as the number, with the device's decimal separator.
    std::string number = fmt::format("{}", collected);
    // Only the decimal point is replaced: with a comma as separator 12.5 becomes "12,5", while 25
    // has no point and stays as it is.
    if (const auto dot = number.find('.'); dot != std::string::npos)
        number.replace(dot, 1, VeskGames::NumberFormat::Current().DecimalSeparator);
    return "<sprite=0> +" + number;
}
