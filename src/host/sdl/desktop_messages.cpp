/*
 * Collects message lines while the game runs and shows them in boxes afterwards. Both streams
 * write into one LineSink, whose mutex guards the unfinished line and the queue of finished ones.
 * Text reaches `errors` and the queue only when its newline arrives. showAtEnd() empties that
 * queue and passes each line through wrappedForBox() to SDL.
 */
#include "host/sdl/desktop_messages.h"

#include <SDL.h>

#include <csignal>
#include <string_view>

namespace quillabee::host {

void showDesktopMessage(const std::string& message, SDL_Window* window) {
    // The box repeats the line of standard error without the program's name, which its title bears.
    std::string_view text = message;
    if (text.starts_with("quillabee: ")) {
        text.remove_prefix(11);
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillabee: message", wrappedForBox(text).c_str(), window);
}

std::string wrappedForBox(std::string_view message, std::size_t columns) {
    std::string wrapped;
    std::size_t lineLength = 0; // in characters: UTF-8 continuation bytes are not counted
    auto length = [](std::string_view text) {
        std::size_t count = 0;
        for (char c : text) {
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return count;
    };
    while (!message.empty()) {
        const std::size_t end = message.find_first_of(" \n");
        const std::string_view word = message.substr(0, end);
        const std::size_t wordLength = length(word);
        // The extra 1 is the joining blank: with 64 columns, a line of 60 still takes a word of 3
        // but not one of 4. A word too long for any line gets no empty line before it when it
        // starts one.
        if (lineLength > 0 && lineLength + 1 + wordLength > columns) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += wordLength;
        if (end == std::string_view::npos) {
            break;
        }
        if (message[end] == '\n') {
            wrapped += '\n';
            lineLength = 0;
        }
        message.remove_prefix(end + 1);
    }
    return wrapped;
}

void DesktopMessages::showAtEnd() {
    std::deque<std::string> messages = sink_.take();
    if (messages.empty()) {
        return;
    }
    // SDL made these signals a quit event for the game; a box does not read that event.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, SIG_DFL);
    }
    for (const std::string& message : messages) {
        showDesktopMessage(message);
    }
}

std::deque<std::string> DesktopMessages::LineSink::take() {
    std::lock_guard lock(mutex_);
    std::deque<std::string> taken;
    // Swapping empties the queue in one step, so the lock is not held while boxes wait.
    taken.swap(lines_);
    return taken;
}

DesktopMessages::LineSink::int_type DesktopMessages::LineSink::overflow(int_type c) {
    // An overflow without a character stores nothing; not_eof reports success, since eof would
    // mean failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    std::lock_guard lock(mutex_);
    put(traits_type::to_char_type(c));
    return c;
}

std::streamsize DesktopMessages::LineSink::xsputn(const char* text, std::streamsize count) {
    // Held for the whole text, so the other stream cannot cut into it.
    std::lock_guard lock(mutex_);
    for (std::streamsize i = 0; i < count; ++i) {
        put(text[i]);
    }
    return count;
}

// The caller must hold mutex_.
void DesktopMessages::LineSink::put(char c) {
    line_.push_back(c);
    if (c == '\n') {
        errors_ << line_ << std::flush;
        line_.pop_back();
        lines_.push_back(std::move(line_));
        // A moved-from string has unspecified contents, so it is cleared before the next line.
        line_.clear();
    }
}

} // namespace quillabee::host
