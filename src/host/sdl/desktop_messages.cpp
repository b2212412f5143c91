/*
 * Both streams write into one sink, which gathers characters into a line under a mutex. A finished
 * line goes to the error stream at once and is queued until the main thread takes the queue and
 * shows its boxes.
 */
#include "host/sdl/desktop_messages.h"

#include <SDL.h>

#include <string_view>

namespace quillabee::host {

void showDesktopMessage(const std::string& message, SDL_Window* window) {
    // The box repeats the line of standard error without the program's name, which its title bears.
    std::string_view text = message;
    if (text.starts_with("quillabee: ")) {
        text.remove_prefix(11);
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillabee: message", std::string(text).c_str(), window);
}

void DesktopMessages::showPending(SDL_Window* window) {
    for (const std::string& message : sink_.take()) {
        showDesktopMessage(message, window);
    }
}

// Swapping the queue out keeps the lock brief: the boxes wait for their OK without it, so a
// writing thread is not held up.
std::deque<std::string> DesktopMessages::LineSink::take() {
    std::lock_guard lock(mutex_);
    std::deque<std::string> taken;
    taken.swap(lines_);
    return taken;
}

DesktopMessages::LineSink::int_type DesktopMessages::LineSink::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    std::lock_guard lock(mutex_);
    put(traits_type::to_char_type(c));
    return c;
}

std::streamsize DesktopMessages::LineSink::xsputn(const char* text, std::streamsize count) {
    std::lock_guard lock(mutex_);
    for (std::streamsize i = 0; i < count; ++i) {
        put(text[i]);
    }
    return count;
}

// The caller holds mutex_. For "a\n", errors_ gets both characters and the queue only "a"; an
// unfinished line stays in line_.
void DesktopMessages::LineSink::put(char c) {
    line_.push_back(c);
    if (c == '\n') {
        errors_ << line_ << std::flush;
        line_.pop_back();
        lines_.push_back(std::move(line_));
        line_.clear();
    }
}

} // namespace quillabee::host
