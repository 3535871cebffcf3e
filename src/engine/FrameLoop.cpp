/*
 * Drives one frame: it advances the clock, runs the fixed steps that are due, samples input, then
 * updates components, routines and tweens before it destroys what was queued. TimeState carries
 * the clock from frame to frame, and the order of the calls in Run() is what components and hooks
 * rely on.
 */
#include "engine/FrameLoop.h"

#include "engine/Component.h"
#include "engine/FrameHooks.h"
#include "engine/Input.h"
#include "engine/Lifecycle.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {

void RunFixedSteps(FrameHooks& hooks, TimeState& t) {
    // With a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame.
    t.fixedAccumulator += t.deltaTime;
    // A small tolerance keeps a frame of exactly one step from slipping by rounding.
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-6f) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTimeSum += t.fixedDeltaTime;
        t.fixedTime = static_cast<float>(t.fixedTimeSum);
        Lifecycle::StartPending();
        Lifecycle::ForEachRunning(FrameCall::FixedUpdate, [](Component* c) { c->FixedUpdate(); });
        hooks.Run(FramePhase::AfterFixedUpdate);
        t.inFixedStep = false;
    }
    // The tolerance can let a step run slightly early and leave a tiny negative rest, which is
    // dropped here.
    if (t.fixedAccumulator < 0.0f) t.fixedAccumulator = 0.0f;
}

void AdvanceClock(TimeState& t, float dt) {
    // A long stall counts as maximumDeltaTime at most, which also bounds the fixed steps of a
    // frame at normal time scale; a negative dt counts as zero.
    float realDt = std::clamp(dt, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = realDt;
    t.unscaledTimeSum += realDt;
    t.unscaledTime = static_cast<float>(t.unscaledTimeSum);
    // While paused this is zero, so game time and the accumulator stand still, but updates still
    // run and unscaled time goes on.
    t.deltaTime = t.paused ? 0.0f : realDt * t.timeScale;
    t.timeSum += t.deltaTime;
    t.time = static_cast<float>(t.timeSum);
    ++t.frameCount;
}

} // namespace

void FrameLoop::Run(Runtime& rt, float dt) {
    SceneState& s = Lifecycle::State();
    TimeState& t = rt.Get<TimeState>();
    FrameHooks& hooks = rt.Get<FrameHooks>();
    RoutineRunner& routines = rt.Get<RoutineRunner>();
    s.inFrame = true;
    AdvanceClock(t, dt);

    Lifecycle::StartPending();
    RunFixedSteps(hooks, t);
    // Sampled after the fixed steps, so a FixedUpdate() sees the touches and keys of the previous
    // frame.
    rt.Get<InputFeed>().Sample();
    hooks.Run(FramePhase::AfterInput);
    Lifecycle::StartPending();
    Lifecycle::ForEachRunning(FrameCall::Update, [](Component* c) { c->Update(); });
    routines.ResumeFrame(t.timeSum);
    Lifecycle::ForEachRunning(FrameCall::LateUpdate, [](Component* c) { c->LateUpdate(); });
    hooks.Run(FramePhase::Tweens);
    routines.ResumeEndOfFrame();
    Lifecycle::ProcessDestroyQueue();
    s.inFrame = false;
    Lifecycle::ProcessPendingLoads();
    Lifecycle::CompactComponents();
    hooks.Run(FramePhase::FrameEnd);
}

void FrameLoop::Shutdown(Runtime& rt) {
    // A context without scene state has no objects to destroy.
    if (!rt.Find<SceneState>()) return;
    Lifecycle::DestroyEverything();
}

void FrameLoop::SetApplicationPaused(Runtime&, bool paused) {
    Lifecycle::SetApplicationPaused(paused);
}

bool FrameLoop::ApplicationPaused(Runtime& rt) {
    return rt.Get<SceneState>().applicationPaused;
}

} // namespace engine
