#include "host/sdl/sdl_window.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace quillabee::host {

namespace {

WindowSize desktopWindowSize() {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        return windowedSize(0, 0);
    }
    return windowedSize(desktop.w, desktop.h);
}

// The whole of the display the window is on, or nothing when SDL cannot tell.
std::optional<SDL_Rect> displayBounds(SDL_Window* window) {
    SDL_Rect bounds;
    int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        return std::nullopt;
    }
    return bounds;
}

void showPointer(SDL_Window* window) {
    bool fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_ShowCursor(fullScreen ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace

// Full screen, the window is made as large as the display beforehand: only a window manager makes
// a window full screen, and without one (a kiosk, a bare X session) the window would keep its
// smaller size while SDL draws for the display's, cutting the picture off.
SdlWindow::SdlWindow(bool fullScreen) {
    WindowSize windowed = desktopWindowSize();
    std::optional<SDL_Rect> display = fullScreen ? displayBounds(nullptr) : std::nullopt;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ =
        SDL_CreateWindow("Quillabee", display ? display->x : SDL_WINDOWPOS_CENTERED,
                         display ? display->y : SDL_WINDOWPOS_CENTERED, display ? display->w : windowed.width,
                         display ? display->h : windowed.height, flags);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (display) {
        // The place and size it takes when it leaves full screen.
        windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width, windowed.height};
    }
    showPointer(window_);
}

SdlWindow::~SdlWindow() {
    if (scratch_ != nullptr) {
        SDL_FreeSurface(scratch_);
    }
    SDL_DestroyWindow(window_);
}

void SdlWindow::setPicture(const Frame& frame) {
    picture_.assign(frame);
    drawCursorUnderline(picture_);
}

void SdlWindow::show() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return; // the window is being resized or hidden; it is drawn again when it comes back
    }
    if (surface->format->BytesPerPixel == 4) {
        draw(surface);
    } else {
        if (scratch_ == nullptr || scratch_->w != surface->w || scratch_->h != surface->h) {
            SDL_FreeSurface(scratch_);
            scratch_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
            if (scratch_ == nullptr) {
                return;
            }
        }
        draw(scratch_);
        SDL_BlitSurface(scratch_, nullptr, surface, nullptr);
    }
    SDL_UpdateWindowSurface(window_);
}

void SdlWindow::draw(SDL_Surface* target) {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::uint32_t rgb = picture_.palette[i];
        colours[i] = SDL_MapRGB(target->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    std::uint32_t black = SDL_MapRGB(target->format, 0, 0, 0);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        return;
    }
    drawPicture(picture_, colours, black, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4,
                target->w, target->h);
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
}

void SdlWindow::toggleFullScreen() {
    bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fullScreen) {
        SDL_SetWindowFullscreen(window_, 0);
        if (windowed_) {
            SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
            SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
        }
    } else if (std::optional<SDL_Rect> display = displayBounds(window_)) {
        // As at the start: as large as the display first, for a desktop without a window manager.
        SDL_Rect windowed;
        SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
        windowed_ = windowed;
        SDL_SetWindowPosition(window_, display->x, display->y);
        SDL_SetWindowSize(window_, display->w, display->h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    showPointer(window_);
    show();
}

void SdlWindow::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        show();
        break;
    default:
        break;
    }
}

} // namespace quillabee::host
