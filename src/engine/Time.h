// Game time of the current runtime. deltaTime is scaled by timeScale; fixedDeltaTime is 1/60 s.
#pragma once

namespace engine {

struct TimeState {
    float time = 0;         // game seconds since start (frame start)
    float deltaTime = 0;    // game seconds of this frame
    float unscaledTime = 0; // real seconds since start
    float unscaledDeltaTime = 0;
    float fixedTime = 0; // game seconds of the fixed steps run so far
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f; // longest frame the clock accepts (caps catch-up)
    float fixedAccumulator = 0;
    long long frameCount = 0;
    bool inFixedStep = false;
    bool paused = false; // while paused, frames pass no game time
    // Exact sums behind time, unscaledTime and fixedTime: float sums drift by a frame within minutes.
    double timeSum = 0, unscaledTimeSum = 0, fixedTimeSum = 0;
};

class Time {
public:
    static TimeState& State();
    static float time();
    /// time() without float rounding (what timed waits compare against).
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static long long frameCount();
    static bool inFixedTimeStep();
};

} // namespace engine
