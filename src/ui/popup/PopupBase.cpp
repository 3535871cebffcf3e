#include "ui/popup/PopupBase.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/pooling/PoolableObject.h"

#include <utility>

namespace VeskGames::Popup {

void PopupBase::Start() {
    Content();
    // A popup opened on its first frame keeps the background its opening gave it.
    if (background && !opened) {
        TargetBackgroundAlpha();
        OnFadeUpdate(0);
    }
    if (backgroundButton && !isFullScreen) CloseOn(*backgroundButton);
    OnPreInit();
}

void PopupBase::OnDestroy() {
    // Destroyed without closing (its scene went away): the manager still forgets it.
    NotifyRemoved();
}

engine::GameObject& PopupBase::Content() {
    if (!popupContent) popupContent = &gameObject();
    return *popupContent;
}

float PopupBase::TargetBackgroundAlpha() {
    if (!backgroundAlphaKnown && background) {
        backgroundAlpha = background->color.a;
        backgroundAlphaKnown = true;
    }
    return backgroundAlpha;
}

void PopupBase::Show(float animationDuration) {
    opened = true;
    engine::Transform& content = Content().transform();
    content.SetLocalScale(engine::Vector3::One() * (isFullScreen ? 1.2f : 0.001f));
    engine::Tween::Scale(&content, 1, animationDuration)
        .SetEase(isFullScreen ? engine::Ease::OutSine : engine::Ease::OutBack)
        .SetTarget(&gameObject())
        .OnComplete([this] { OnShowCompleted(); });
    engine::ui::Image* image = background.get();
    if (!image) return;
    const float target = TargetBackgroundAlpha();
    OnFadeUpdate(0);
    engine::Tween::Pause(image);
    engine::Tween::Value<float>(0, target, BackgroundFadeTime, [this](float alpha) { OnFadeUpdate(alpha); })
        .SetEase(engine::Ease::OutSine)
        .SetTarget(&gameObject());
}

void PopupBase::ShowInstantly() {
    opened = true;
    // The layout's alpha, not an opaque dim: an instant opening looks like the end of an animated one.
    if (background) OnFadeUpdate(TargetBackgroundAlpha());
    Content().transform().SetLocalScale(engine::Vector3::One());
    transform().SetLocalScale(engine::Vector3::One());
    OnShowCompleted();
}

void PopupBase::OnShowCompleted() {
    if (OnShowComplete) OnShowComplete(this);
}

void PopupBase::OnFadeUpdate(float newAlpha) {
    if (engine::ui::Image* image = background.get()) image->color.a = newAlpha;
}

void PopupBase::CloseOn(engine::ui::Button& button) {
    taps.push_back(button.onClick.Subscribe([this] { Close(0); }));
}

void PopupBase::Close(float delay) {
    if (IsClosing()) return;
    if (delay > 0) {
        // A timed call tagged with the popup: it works before a delayed opening has activated the
        // popup, and dies with it.
        engine::Ref<PopupBase> self = this;
        engine::Tween::DelayedCall(delay, [self] {
            if (PopupBase* popup = self.get()) popup->Close(0);
        }).SetTarget(&gameObject());
        return;
    }
    closing = true;
    if (OnClose) {
        Callback onClose = OnClose; // the callback may replace OnClose while it runs
        onClose(this);
    }
    NotifyRemoved();
    StopAllCoroutines();
    engine::Tween::Kill(&gameObject());
    ReturnPooledObjects();
    engine::Object::DestroyImmediate(&gameObject());
}

void PopupBase::ReturnPooledObjects() {
    for (ObjectPooling::PoolableObject* pooled :
         gameObject().GetComponentsInChildren<ObjectPooling::PoolableObject>(true))
        if (pooled->IsActive()) pooled->Deactivate(); // puts it back under the pooler first
}

void PopupBase::NotifyRemoved() {
    if (onRemoved) std::exchange(onRemoved, nullptr)(this);
}

} // namespace VeskGames::Popup
