/*
 * Reads the clock stored in the current Runtime, so a context must be current on the calling
 * thread. During a fixed step, time(), timeAsDouble() and deltaTime() answer with the fixed clock,
 * which lets the same component code run in both kinds of update. The unscaled and explicitly
 * fixed readings do not switch.
 */
#include "engine/Time.h"

#include "engine/Runtime.h"

namespace engine {

TimeState& Time::State() {
    return Runtime::Current().Get<TimeState>();
}
float Time::time() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::timeAsDouble() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTimeSum : t.timeSum;
}
float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledTime() {
    return State().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedTime() {
    return State().fixedTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float s) {
    // A negative scale is stored as 0, so -1 stops game time instead of reversing it.
    State().timeScale = s < 0.0f ? 0.0f : s;
}
long long Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

} // namespace engine
