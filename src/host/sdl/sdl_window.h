#pragma once

#include <SDL.h>

#include <optional>

#include "host/sdl/window_scaling.h"

namespace quillabee::host {

// The one window, drawn without a renderer: the picture is scaled straight into the
// window's own surface, which keeps memory and processor time low.
class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window can be made.
    explicit SdlWindow(bool fullScreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Takes what the window shows, the cursor's underline drawn in; show() shows it.
    void setPicture(const Frame& frame);
    // Draws the picture at the window's size and shows it (also after a resize or when the
    // window was uncovered).
    void show();
    void toggleFullScreen();
    void handle(const SDL_WindowEvent& event);

    Uint32 id() const { return SDL_GetWindowID(window_); }
    SDL_Window* sdlWindow() const { return window_; }

private:
    void draw(SDL_Surface* target);

    SDL_Window* window_ = nullptr;
    SDL_Surface* scratch_ = nullptr;   // for window surfaces that are not 32-bit
    std::optional<SDL_Rect> windowed_; // where the window goes back to when it leaves full screen
    FrameCopy picture_;
};

} // namespace quillabee::host
