#include "host/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/frames/frame_copy.h"
#include "host/frames/frame_pacer.h"
#include "host/frames/frame_text.h"
#include "host/frames/paint_frame.h"
#include "host/frames/screen_words.h"
#include "host/web/page_bridge.h"
#include "host/web/web_keys.h"
#include "text/cp437.h"

namespace quillabee::host {

namespace {

// The canvas takes bytes R, G, B, A; on this little-endian machine that is 0xAABBGGRR.
std::array<std::uint32_t, 16> canvasColours(const std::array<std::uint32_t, 16>& palette) {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::uint32_t rgb = palette[i];
        colours[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return colours;
}

class WebHost : public Host {
public:
    WebHost()
        : startMilliseconds_(page::nowMilliseconds()), startOfDaySeconds_(page::secondsSinceMidnight()) {}

    void present(const Frame& frame) override {
        take(frame);
        echoTyping(frame);
        pacer_.presented();
        showIfDue(nowSeconds());
    }

    void pumpEvents(KeyQueue& keys) override {
        if (waitingKey_ != page::kNoKey) {
            takePageKey(waitingKey_, keys);
            waitingKey_ = page::kNoKey;
        }
        for (int code = page::nextKey(); code != page::kNoKey; code = page::nextKey()) {
            takePageKey(code, keys);
        }
        double now = nowSeconds();
        showIfDue(now);
        // Drawing that has fallen behind its pace never sleeps; the browser is still given a
        // turn now and then, to show the picture and deliver keys.
        if (now >= lastYieldSeconds_ + FramePacer::kFrameSeconds) {
            sleep(0);
        }
    }

    double nowSeconds() override { return (page::nowMilliseconds() - startMilliseconds_) / 1000.0; }

    double startSecondsSinceMidnight() override { return startOfDaySeconds_; }

    void idleUntil(double seconds) override {
        while (waitingKey_ == page::kNoKey) {
            double now = nowSeconds();
            showIfDue(now);
            waitingKey_ = page::nextKey();
            if (waitingKey_ != page::kNoKey || now >= seconds) {
                return;
            }
            // A picture held back to spare frames is shown when its turn comes.
            double wake = pacer_.wakeBy(seconds);
            sleep(std::isinf(wake) ? -1.0 : std::max(0.0, (wake - now) * 1000.0));
        }
    }

    void queueSound(const Sound& sound) override {
        int kind = sound.kind == Sound::Kind::Tone ? 0 : sound.kind == Sound::Kind::Pause ? 1 : 2;
        page::queueSound(kind, sound.hz, sound.soundingSeconds, sound.lengthSeconds);
    }

    void silence() override { page::silence(); }

    // The browser says how long the words took only once they are said: the page holds the
    // notes after them until then.
    double queueSpeech(std::string_view text, double /*startSeconds*/) override {
        page::speak(cp437::toUtf8(text).c_str());
        return 0;
    }

    bool speaking() override { return page::speaking(); }

    void setRepeatKeyWanted(bool wanted) override { page::repeatKeyWanted(wanted); }

    // The page is shown the finished picture, and told what a headless dump would hold.
    void hold(std::string_view what, const Frame& frame) override {
        take(frame);
        pacer_.shown(nowSeconds());
        paint();
        std::string name(what);
        page::hold(name.c_str(), dumpText(frame, what, startOfDaySeconds_ + nowSeconds()).c_str());
        // What is new on the screen, for a screen reader; and where a line is typed, from now on.
        std::string said = screenWords_.next(frame);
        if (!said.empty()) {
            page::announce(said.c_str());
        }
        typing_ = what == "readLine" || what == "readInteger";
        typingRow_ = frame.cursorRow - 1;
        typingColumn_ = frame.cursorColumn - 1;
        echoTyping(frame);
    }

private:
    void take(const Frame& frame) {
        picture_.assign(frame);
        drawCursorUnderline(picture_);
    }

    // The line being typed goes to the page's text field as it changes, as a screen reader
    // expects of one; once no line is typed the field is emptied.
    void echoTyping(const Frame& frame) {
        std::string line =
            typing_ && frame.showCursor ? typedLine(frame, typingRow_, typingColumn_) : std::string();
        if (line != echoed_) {
            echoed_ = line;
            page::typed(line.c_str());
        }
    }

    void sleep(double milliseconds) {
        page::sleep(milliseconds);
        lastYieldSeconds_ = nowSeconds();
    }

    void showIfDue(double now) {
        if (pacer_.due(now)) {
            paint();
        }
    }

    void paint() {
        rgba_.resize(static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height));
        paintPicture(picture_, canvasColours(picture_.palette), rgba_.data());
        page::show(reinterpret_cast<const std::uint8_t*>(rgba_.data()), picture_.width, picture_.height);
    }

    double startMilliseconds_;
    double startOfDaySeconds_;
    FrameCopy picture_;
    std::vector<std::uint32_t> rgba_;
    int waitingKey_ = page::kNoKey; // a key that ended a sleep, taken at the next pump
    FramePacer pacer_;
    double lastYieldSeconds_ = 0;
    ScreenWords screenWords_;
    bool typing_ = false; // a line is read from the keyboard, typed from the cell below
    int typingRow_ = 0;
    int typingColumn_ = 0;
    std::string echoed_; // the line as the page's field last heard it
};

} // namespace

std::unique_ptr<Host> makeWebHost() {
    return std::make_unique<WebHost>();
}

} // namespace quillabee::host
