// Screens of the game scene and the loading overlay.
// For now there are no screens: the overlay "appears" and "disappears" in one frame, after which
// the callback runs; the calls are counted in the runtime.
#pragma once

#include "engine/Routine.h"
#include "framework/core/VKSingleton.h"

#include <functional>

class UIManager : public VeskGames::VKSingleton<UIManager> {
public:
    using Callback = std::function<void()>;

    /// Shows the loading overlay; onComplete (may be empty) runs once it is shown.
    static void ShowLoading(Callback onComplete);
    /// Hides the loading overlay; onComplete (may be empty) runs once it is hidden.
    static void HideLoading(Callback onComplete);

    static int ShowLoadingCount();
    static int HideLoadingCount();

private:
    static void RunNextFrame(Callback onComplete);
    engine::Routine CallNextFrame(Callback onComplete);
};
