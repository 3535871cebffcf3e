// The order of one frame. Kept apart from Runtime so the context itself knows no subsystem.
#pragma once

namespace engine {

class Runtime;

namespace FrameLoop {
/// Fixed steps due → input sampling → updates → routines → late updates → tweens →
/// end-of-frame routines → deferred destruction.
void Run(Runtime& rt, float dt);
/// Destroys every scene object of the context (used when the context dies).
void Shutdown(Runtime& rt);
/// Delivers a change of the application's pause to the components.
void SetApplicationPaused(Runtime& rt, bool paused);
bool ApplicationPaused(Runtime& rt);
} // namespace FrameLoop

} // namespace engine
