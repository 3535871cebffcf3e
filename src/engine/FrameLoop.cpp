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

template <class Fn> void ForEachLive(SceneState& s, Fn&& fn) {
    // Index loop: components added during the pass are appended and visited too.
    for (std::size_t i = 0; i < s.components.size(); ++i) {
        Component* c = s.components[i].get();
        if (c && c->isActiveAndEnabled()) fn(c);
    }
}

void StartPending(SceneState& s) {
    ForEachLive(s, [](Component* c) {
        if (Lifecycle::NeedsStart(c)) {
            Lifecycle::MarkStarted(c);
            c->Start();
        }
    });
}

void RunFixedSteps(Runtime& rt, SceneState& s, TimeState& t) {
    t.fixedAccumulator += t.deltaTime;
    // A small tolerance keeps a frame of exactly one step from slipping by rounding.
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-6f) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        StartPending(s);
        ForEachLive(s, [](Component* c) {
            if (Lifecycle::HasStarted(c)) c->FixedUpdate();
        });
        rt.Get<FrameHooks>().Run(FramePhase::AfterFixedUpdate);
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0.0f) t.fixedAccumulator = 0.0f;
}

} // namespace

void FrameLoop::Run(Runtime& rt, float dt) {
    SceneState& s = Lifecycle::State();
    TimeState& t = rt.Get<TimeState>();
    s.inFrame = true;
    float realDt = std::clamp(dt, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = realDt;
    t.unscaledTime += realDt;
    t.deltaTime = t.paused ? 0.0f : realDt * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    StartPending(s);
    RunFixedSteps(rt, s, t);
    rt.Get<InputFeed>().Sample();
    StartPending(s);
    ForEachLive(s, [](Component* c) {
        if (Lifecycle::HasStarted(c)) c->Update();
    });
    rt.Get<RoutineRunner>().ResumeFrame(t.time);
    ForEachLive(s, [](Component* c) {
        if (Lifecycle::HasStarted(c)) c->LateUpdate();
    });
    rt.Get<FrameHooks>().Run(FramePhase::Tweens);
    rt.Get<RoutineRunner>().ResumeEndOfFrame();
    Lifecycle::ProcessDestroyQueue();
    s.inFrame = false;
    Lifecycle::ProcessPendingLoads();
    Lifecycle::CompactComponents();
    rt.Get<FrameHooks>().Run(FramePhase::FrameEnd);
}

void FrameLoop::Shutdown(Runtime& rt) {
    if (!rt.Find<SceneState>()) return;
    Lifecycle::DestroyEverything();
}

} // namespace engine
