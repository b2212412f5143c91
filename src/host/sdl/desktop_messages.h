#pragma once

#include <deque>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

struct SDL_Window;

namespace quillabee::host {

// Messages that someone who started the game from the desktop's menu, with no terminal to read,
// must see as well: each line written to stream() (or speechStream(), for the speech thread) goes
// to `errors` as it comes, as every message does, and is shown in a message box of the desktop
// when the main thread calls showPending().
class DesktopMessages {
public:
    explicit DesktopMessages(std::ostream& errors) : sink_(errors), stream_(&sink_), speechStream_(&sink_) {}
    DesktopMessages(const DesktopMessages&) = delete;
    DesktopMessages& operator=(const DesktopMessages&) = delete;

    std::ostream& stream() { return stream_; }
    std::ostream& speechStream() { return speechStream_; }

    // Shows each message told since the last call, one box after the other, above `window`
    // when there is one. The box waits for its OK; the game goes on after it.
    void showPending(SDL_Window* window = nullptr);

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

} // namespace quillabee::host
