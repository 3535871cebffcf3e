/*
 * Builds both services completely before registering either of them.
 */
#include "framework/core/VeskServiceLocator.h"

#include "framework/VeskFramework.h"
#include "framework/analytics/VeskAnalytics.h"
#include "framework/core/VeskServices.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"

namespace VeskGames::Framework {

void VeskServiceLocator::Locate() {
    auto analytics = std::make_shared<Analytics::VeskAnalytics>();
    auto remote = std::make_shared<VeskRemoteConfig>();
    // The defaults are carried over before AddService replaces what is registered under this type,
    // and before the move below leaves remote null.
    remote->SetDefaults(VeskFramework::RemoteConfig().Defaults());
    VeskServices::AddService<Analytics::VeskAnalytics>(std::move(analytics));
    VeskServices::AddService<VeskRemoteConfig>(std::move(remote));
}

} // namespace VeskGames::Framework
