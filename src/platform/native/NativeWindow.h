// The game window: an SDL2 window with an OpenGL 3.3 core context, vsync on, high-DPI aware.
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

class NativeWindow {
public:
    NativeWindow() = default;
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    /// Opens the window; false with SDL's reason in error (no display, no GL 3.3, ...).
    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
    void ToggleFullscreen();
    void Swap();
    /// Size of the drawable in pixels (larger than the window on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    /// Size of the window in screen coordinates (what mouse and finger events report).
    void WindowSize(int& width, int& height) const;
    /// Dots per inch of the window's display, 96 when unknown.
    float Dpi() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
};

} // namespace platform
