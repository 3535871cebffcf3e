/*
 * Formats the reward for the label, so 25 reads "<sprite=0> +25"; without a label nothing happens.
 */
#include "ui/components/RewardAmountHandler.h"

#include "framework/utils/VeskExtensionMethods.h"

#include <string>

void RewardAmountHandler::SetReward(double amount) {
    if (!rewardText) return;
    rewardText->text = std::string(veskIconKey) + " +" + VeskGames::VeskExtensionMethods::ToIntString(amount);
}
