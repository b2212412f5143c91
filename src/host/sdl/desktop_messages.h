#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

struct SDL_Window;

namespace quillabee::host {

// Messages that someone who started the game from the desktop's menu, with no terminal to read,
// must see as well: each line written to stream() (or speechStream(), for the speech thread) goes
// to `errors` as it comes, as every message does, and is shown in a message box of the desktop
// once the game has ended (showAtEnd()), never while it waits for the pupil: a box would take the
// pupil's keys, and without a window manager it would hide behind the full-screen window.
class DesktopMessages {
public:
    explicit DesktopMessages(std::ostream& errors) : sink_(errors), stream_(&sink_), speechStream_(&sink_) {}
    DesktopMessages(const DesktopMessages&) = delete;
    DesktopMessages& operator=(const DesktopMessages&) = delete;

    std::ostream& stream() { return stream_; }
    std::ostream& speechStream() { return speechStream_; }

    // Once the game's window has closed: shows each message told, one box after the other, each
    // waiting for its OK. A stop signal then ends the program at once rather than wait on a box.
    void showAtEnd();

private:
    // Unbuffered, so that every character of both streams arrives here under the lock.
    class LineSink : public std::streambuf {
    public:
        explicit LineSink(std::ostream& errors) : errors_(errors) {}
        std::deque<std::string> take();

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

    private:
        void put(char c);

        std::ostream& errors_;
        std::mutex mutex_;
        std::string line_;
        std::deque<std::string> lines_;
    };

    LineSink sink_;
    std::ostream stream_;
    std::ostream speechStream_;
};

// Shows one message in a box of the desktop, above `window` when there is one, and waits for
// its OK; without a display it shows nothing.
void showDesktopMessage(const std::string& message, SDL_Window* window = nullptr);

// A message broken into lines of at most `columns` characters at its blanks (a word longer than
// a line stands alone), as a box shows it: the box itself does not wrap, and a line of standard
// error is wider than a small screen.
std::string wrappedForBox(std::string_view message, std::size_t columns = 64);

} // namespace quillabee::host
