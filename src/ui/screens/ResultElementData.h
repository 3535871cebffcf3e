// One ranked row of the results screen.
#pragma once

#include <string>

namespace VeskGames::IOComponents {

struct ResultElementData {
    std::string Name;
    /// 1 for the best.
    int Rank = 1;
    bool IsDead = false;
    double Reward = 0;
    bool IsPlayer = false;
};

} // namespace VeskGames::IOComponents
