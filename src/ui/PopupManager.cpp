#include "ui/PopupManager.h"

#include "engine/Runtime.h"

#include <utility>

namespace VeskGames {
namespace {
struct PopupManagerState {
    engine::RecentLog<PopupRequest> requests;
};

PopupManagerState& Recorded() {
    return engine::Runtime::Current().Get<PopupManagerState>();
}
} // namespace

const engine::RecentLog<PopupRequest>& PopupManager::Requests() {
    return Recorded().requests;
}

void PopupManager::Record(PopupRequest request) {
    Recorded().requests.Add(std::move(request));
}

} // namespace VeskGames
