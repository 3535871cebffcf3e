// How a currency change is shown to the player.
#pragma once

namespace VeskGames {

enum class CurrencySetType {
    Animated = 0, // counted up on the currency panel
    Instant = 1,  // written at once
    VeskFlow = 2, // icons fly to the panel
};

} // namespace VeskGames
