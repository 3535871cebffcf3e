#include "ui/PopupManager.h"

#include "engine/Runtime.h"

#include <utility>

namespace VeskGames {
namespace {
struct PopupManagerState {
    std::vector<PopupRequest> requests;
};

PopupManagerState& Recorded() {
    return engine::Runtime::Current().Get<PopupManagerState>();
}
} // namespace

const std::vector<PopupRequest>& PopupManager::Requests() {
    return Recorded().requests;
}

void PopupManager::Record(PopupRequest request) {
    Recorded().requests.push_back(std::move(request));
}

} // namespace VeskGames
