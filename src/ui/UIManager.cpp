#include "ui/UIManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <utility>

namespace {
struct UIManagerState {
    int showLoadingCount = 0;
    int hideLoadingCount = 0;
};

UIManagerState& Recorded() {
    return engine::Runtime::Current().Get<UIManagerState>();
}
} // namespace

void UIManager::ShowLoading(Callback onComplete) {
    ++Recorded().showLoadingCount;
    RunNextFrame(std::move(onComplete));
}

void UIManager::HideLoading(Callback onComplete) {
    ++Recorded().hideLoadingCount;
    RunNextFrame(std::move(onComplete));
}

int UIManager::ShowLoadingCount() {
    return Recorded().showLoadingCount;
}

int UIManager::HideLoadingCount() {
    return Recorded().hideLoadingCount;
}

void UIManager::RunNextFrame(Callback onComplete) {
    if (!onComplete) return;
    UIManager* instance = Instance();
    if (!instance) {
        engine::Log::Error("UIManager: no UIManager in the scene; the loading overlay callback is dropped");
        return;
    }
    instance->StartCoroutine(instance->CallNextFrame(std::move(onComplete)));
}

engine::Routine UIManager::CallNextFrame(Callback onComplete) {
    co_await engine::WaitFrame{};
    onComplete();
}
