// The game window: an SDL2 window with an OpenGL 3.3 core context, vsync on, high-DPI aware.
// Fullscreen covers the window's display with a borderless window of the display's size and
// asks for the desktop's fullscreen mode on top, so the picture fills the screen whether or not
// a window manager grants the request; leaving it brings back the window's earlier size and place.
#pragma once

#include <string>

struct SDL_Window;

namespace discturf::platform {

class NativeWindow {
public:
    NativeWindow() = default;
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    /// Opens the window; false with SDL's reason in error (no display, no GL 3.3, ...).
    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    void Swap();
    /// Size of the drawable in pixels (larger than the window on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    /// Size of the window in screen coordinates (what mouse and finger events report).
    void WindowSize(int& width, int& height) const;
    /// Dots per inch of the window's display, 96 when unknown.
    float Dpi() const;
    SDL_Window* handle() const { return window_; }

private:
    void EnterFullscreen();
    void LeaveFullscreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
    bool fullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

} // namespace discturf::platform
