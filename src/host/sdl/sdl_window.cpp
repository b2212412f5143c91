#include "host/sdl/sdl_window.h"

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

void showPointer(SDL_Window* window) {
    bool fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_ShowCursor(fullScreen ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace

SdlWindow::SdlWindow(bool fullScreen) {
    WindowSize size = desktopWindowSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Quillabee", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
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
    SDL_SetWindowFullscreen(window_, fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
