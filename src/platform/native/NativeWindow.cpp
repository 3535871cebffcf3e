/*
 * Owns SDL's start-up, the window and its GL context. Open builds them in that order and the
 * destructor takes them down in reverse. The other methods need a successful Open. Entering
 * fullscreen stores the windowed place and size that leaving it restores.
 */
#include "platform/native/NativeWindow.h"

#include <SDL.h>

namespace discturf::platform {

// Each part is tested on its own, so this also cleans up after an Open that failed halfway.
NativeWindow::~NativeWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool NativeWindow::Open(const std::string& title, int width, int height, bool fullscreen,
                        std::string& error) {
    // Touches are read as finger events; the mouse events SDL would make from them are ignored.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction is off too: a mouse click made into a finger event would reach the input
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made current.
    SDL_GL_SetSwapInterval(1);
    if (fullscreen) EnterFullscreen();
    return true;
}

void NativeWindow::ToggleFullscreen() {
    if (fullscreen_)
        LeaveFullscreen();
    else
        EnterFullscreen();
}

// Without a window manager the fullscreen request changes nothing on screen while SDL reports
// the display's size: the window is first made the display's size itself.
void NativeWindow::EnterFullscreen() {
    SDL_Rect display{};
    // On failure fullscreen_ stays false, so the next toggle tries to enter again.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
    // Must be read before the border, position and size change below, or leaving would restore the
    // fullscreen geometry.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    // Display bounds are in desktop coordinates: a monitor to the right of a 1920-wide one may
    // start at x = 1920, not 0.
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullscreen_ = true;
}

void NativeWindow::LeaveFullscreen() {
    // The fullscreen mode goes first, so that the border, size and place apply to an ordinary
    // window.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    fullscreen_ = false;
}

void NativeWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void NativeWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void NativeWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

float NativeWindow::Dpi() const {
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f)
        return 96.0f;
    return dpi;
}

} // namespace discturf::platform
