#include "engine/FrameLoop.h"

namespace engine {

void FrameLoop::Run(Runtime&, float) {}
void FrameLoop::Shutdown(Runtime&) {}

} // namespace engine
