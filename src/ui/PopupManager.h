// Popups laid over the current screen, opened by class.
// For now no popup is made: Show<T> records the request (Requests()) and gives nothing.
#pragma once

#include "framework/core/TypeName.h"
#include "framework/core/VKSingleton.h"

#include <string>
#include <vector>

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
    /// Every Show request of this runtime, oldest first.
    static const std::vector<PopupRequest>& Requests();

private:
    static void Record(PopupRequest request);
};

} // namespace VeskGames
