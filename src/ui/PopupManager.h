// Popups laid over the current screen, opened by class.
// For now no popup is made: Show<T> records the request (Requests() keeps the latest) and gives
// nothing.
#pragma once

#include "engine/RecentLog.h"
#include "framework/core/TypeName.h"
#include "framework/core/VKSingleton.h"

#include <string>

namespace VeskGames {

struct PopupRequest {
    std::string typeName; // short class name of the popup asked for
    float delay;
    bool withoutAnimation;
};

class PopupManager : public VKSingleton<PopupManager> {
public:
    template <class T> static T* Show(float delay, bool withoutAnimation) {
        Record({TypeNameOf<T>(), delay, withoutAnimation});
        return nullptr;
    }
    /// The latest Show requests of this runtime, oldest first; Total() counts them all.
    static const engine::RecentLog<PopupRequest>& Requests();

private:
    static void Record(PopupRequest request);
};

} // namespace VeskGames
