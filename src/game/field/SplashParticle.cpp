/*
 * Plays the coloured particle burst for a landing splat. The last component to run Awake is
 * remembered in state held by the current runtime, and SplashAt hands the burst to it or does
 * nothing when there is none. A burst rewrites the particle system's own start gradient, so
 * nothing of the previous colour remains.
 */
#include "game/field/SplashParticle.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "framework/utils/ColorHSV.h"
#include "game/flow/SettingsManager.h"

#include <cmath>

namespace {

struct SplashState {
    engine::Ref<SplashParticle> last;
};

SplashState& State() {
    return engine::Runtime::Current().Get<SplashState>();
}

engine::Color ShiftHue(engine::Color color, float shift) {
    VeskGames::ColorHSV hsv(color);
    hsv.h = hsv.h + shift - std::floor(hsv.h + shift); // wraps round into 0..1
    return hsv.ToColor();
}

} // namespace

SplashParticle* SplashParticle::instance() {
    return State().last.get();
}

void SplashParticle::SplashAt(engine::Vector3 pos, engine::Color color) {
    if (SplashParticle* splash = instance()) splash->HandleSplash(pos, color);
}

void SplashParticle::Awake() {
    State().last = this;
}

namespace {
// Rewrites the gradient's keys in place: a gradient that already has room for them allocates nothing.
void WriteDistortedColor(engine::Gradient& gradient, engine::Color color) {
    const float rate = SettingsManager::Settings().SplashHueDistortionRate;
    gradient.mode = engine::GradientMode::Blend;
    gradient.alphaKeys.assign({{1.0f, 0.0f}});
    gradient.colorKeys.assign({{ShiftHue(color, rate), 0.0f}, {color, 0.5f}, {ShiftHue(color, -rate), 1.0f}});
}
} // namespace

engine::Gradient SplashParticle::HandleDistortedColor(engine::Color color) {
    engine::Gradient gradient;
    WriteDistortedColor(gradient, color);
    return gradient;
}

void SplashParticle::HandleSplash(engine::Vector3 pos, engine::Color color) {
    engine::ParticleSystem* particles = particleSystem.get();
    if (!particles) return;
    // Colour and position must be in place before Emit, or the new drops would start with those of
    // the previous burst.
    WriteDistortedColor(particles->startColorGradient, color);
    particles->transform().SetPosition(pos);
    particles->Emit(BurstCount);
}

SplashParticle* SplashParticle::Create() {
    engine::GameObject* go = engine::GameObject::Create("SplashParticle");
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->duration = 0.5f;
    auto* splash = go->AddComponent<SplashParticle>();
    splash->particleSystem = particles;
    return splash;
}
