#include "speech/speech_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "text/cp437.h"
#include "text/quoted_input.h"
#include "text/spoken_text.h"

extern char** environ;

namespace quillabee::host {

namespace {

// Loading a voice takes milliseconds; this only keeps a helper that hangs from hanging the game.
constexpr int kStartLimitMilliseconds = 20'000;
constexpr int kEndLimitMilliseconds = 2'000;
// The longest text the game says, in UTF-8 (three bytes at most for a character of the code
// page).
constexpr std::uint32_t kLongestText = 3 * kLongestSpokenText;

// The samples of the longest text at the slowest speed, a word of every two characters (a letter
// and a space), at the highest sample rate a voice has.
std::uint32_t mostSamples() {
    const std::uint32_t words = kLongestSpokenText / 2;
    const auto seconds = static_cast<std::uint32_t>(words * 60 / wordsPerMinute(kSlowestRatePercent));
    return seconds * 48'000;
}

using Clock = std::chrono::steady_clock;

// The helper's messages: a header of three numbers, then what it announces.
struct Header {
    std::int32_t status = 0; // 0: fine
    std::int32_t sampleRate = 0;
    std::uint32_t count = 0; // samples, or the bytes of a failure's reason
};

bool writeAll(int descriptor, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL: a helper that is gone makes this fail with EPIPE, not SIGPIPE.
        ssize_t written = ::send(descriptor, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Waits until a descriptor can be read (a process handle: until the process has ended);
// false once the deadline has passed.
bool readableBy(int descriptor, Clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{descriptor, POLLIN, 0};
        int polled = ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        return polled > 0;
    }
}

// Reads exactly `size` bytes by `deadline`; with no deadline, as long as it takes.
bool readAll(int descriptor, void* data, std::size_t size, std::optional<Clock::time_point> deadline) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        if (deadline && !readableBy(descriptor, *deadline)) {
            return false;
        }
        ssize_t got = ::read(descriptor, bytes, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool endsWithin(int processHandle, int milliseconds) {
    return readableBy(processHandle, Clock::now() + std::chrono::milliseconds(milliseconds));
}

bool answer(const Header& header, const void* body, std::size_t size) {
    return writeAll(1, &header, sizeof header) && (size == 0 || writeAll(1, body, size));
}

} // namespace

int runSpeechHelper(std::span<const std::string_view> arguments) {
    std::optional<int> ratePercent = arguments.size() == 2 ? ratePercentOf(arguments[1]) : std::nullopt;
    if (!ratePercent) {
        return 2;
    }
    std::ostringstream why;
    std::unique_ptr<EspeakVoice> voice = EspeakVoice::open(std::string(arguments[0]), *ratePercent, why);
    if (!voice) {
        std::string reason = why.str();
        answer(Header{1, 0, static_cast<std::uint32_t>(reason.size())}, reason.data(), reason.size());
        return 1;
    }
    return answerTexts(voice->sampleRate(), [&voice](std::string_view text) { return voice->say(text); });
}

int answerTexts(int sampleRate, const std::function<SpeechClip(std::string_view utf8)>& say) {
    if (!answer(Header{0, sampleRate, 0}, nullptr, 0)) {
        return 1;
    }
    for (;;) {
        std::uint32_t size = 0;
        if (!readAll(0, &size, sizeof size, std::nullopt)) {
            return 0; // the game closed the connection: its run is over
        }
        if (size > kLongestText) {
            return 1;
        }
        std::string text(size, '\0');
        if (!readAll(0, text.data(), size, std::nullopt)) {
            return 0;
        }
        SpeechClip clip = say(text);
        if (clip.samples.size() > mostSamples()) {
            clip.samples.resize(mostSamples());
        }
        const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
        if (!answer(Header{0, clip.sampleRate, static_cast<std::uint32_t>(clip.samples.size())},
                    clip.samples.data(), bytes)) {
            return 1;
        }
    }
}

SpeechHelper::SpeechHelper(SpeechSetup setup, std::ostream& errors)
    : setup_(std::move(setup)), errors_(errors) {}

SpeechHelper::~SpeechHelper() {
    stop(false);
}

bool SpeechHelper::start() {
    if (pid_ > 0) {
        return true;
    }
    if (unavailable_) {
        return false;
    }
    auto cannot = [&](const std::string& why) {
        stop(true);
        unavailable_ = true;
        errors_ << "quillabee: speech cannot start (" << why << "); playing without speech\n";
        return false;
    };
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return cannot(std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A group of its own, so that Ctrl+C at the terminal reaches the game alone, which ends the
    // helper by closing the connection; the signals the game may ignore are the default there.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&defaults, signal);
    }
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::string option(kSpeechHelperOption);
    std::string rate = std::to_string(setup_.ratePercent);
    char* argv[] = {setup_.helperProgram.data(), option.data(), setup_.voice.data(), rate.data(), nullptr};
    int spawned = ::posix_spawn(&pid_, setup_.helperProgram.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pair[1]);
    socket_ = pair[0];
    if (spawned != 0) {
        pid_ = -1;
        return cannot(std::strerror(spawned));
    }
    // Through the system call: Debian 12's <sys/pidfd.h> does not declare it for C++.
    processHandle_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    Header ready;
    if (!readAll(socket_, &ready, sizeof ready,
                 Clock::now() + std::chrono::milliseconds(kStartLimitMilliseconds))) {
        return cannot("the speech helper did not answer");
    }
    if (ready.status != 0) {
        std::string reason(std::min<std::uint32_t>(ready.count, 512), '\0');
        bool told = readAll(socket_, reason.data(), reason.size(),
                            Clock::now() + std::chrono::milliseconds(kStartLimitMilliseconds));
        if (told && reason.starts_with("quillabee: ")) {
            reason.erase(0, std::strlen("quillabee: "));
        }
        while (told && !reason.empty() && reason.back() == '\n') {
            reason.pop_back();
        }
        return cannot(told ? reason : std::string("the speech helper failed"));
    }
    sampleRate_ = ready.sampleRate;
    return true;
}

std::optional<SpeechClip> SpeechHelper::say(std::string_view cp437Text) {
    if (!start()) {
        return std::nullopt;
    }
    std::string text = speechText(cp437Text.substr(0, kLongestSpokenText));
    auto size = static_cast<std::uint32_t>(text.size());
    const Clock::time_point deadline = Clock::now() + setup_.replyLimit;
    Header header;
    SpeechClip clip;
    bool answered = writeAll(socket_, &size, sizeof size) && writeAll(socket_, text.data(), text.size()) &&
                    readAll(socket_, &header, sizeof header, deadline) && header.status == 0 &&
                    header.sampleRate > 0 && header.count <= mostSamples();
    if (answered) {
        clip.sampleRate = header.sampleRate;
        clip.samples.resize(header.count);
        answered = readAll(socket_, clip.samples.data(), header.count * sizeof(std::int16_t), deadline);
    }
    if (!answered) {
        // Crashed, hung or talking nonsense: the next text gets a new helper.
        stop(true);
        if (!failureTold_) {
            failureTold_ = true;
            errors_ << "quillabee: speech failed on " << quotedInput(cp437::toUtf8(cp437Text))
                    << " (the voice library stopped); the game goes on, without the words it cannot say\n";
        }
        return std::nullopt;
    }
    return clip;
}

void SpeechHelper::stop(bool kill) {
    if (socket_ >= 0) {
        ::close(socket_); // the helper reads the end of its input and ends
        socket_ = -1;
    }
    if (pid_ > 0) {
        bool ended = processHandle_ >= 0 && !kill && endsWithin(processHandle_, kEndLimitMilliseconds);
        if (!ended) {
            ::kill(pid_, SIGKILL);
            ended = processHandle_ < 0 || endsWithin(processHandle_, kEndLimitMilliseconds);
        }
        // Reaped at once when it has ended; one that outlives even SIGKILL is left to the system
        // rather than hang the game.
        int status = 0;
        while (::waitpid(pid_, &status, ended ? 0 : WNOHANG) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (processHandle_ >= 0) {
        ::close(processHandle_);
        processHandle_ = -1;
    }
}

std::vector<std::int16_t> deviceSamples(const SpeechClip& clip, int sampleRate, double level, double limit) {
    std::vector<std::int16_t> out;
    if (clip.samples.empty() || clip.sampleRate <= 0 || sampleRate <= 0) {
        return out;
    }
    int loudest = 1;
    for (std::int16_t s : clip.samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    // The loudness of the words themselves, without the silence before and after them.
    auto audible = [&](std::int16_t s) { return std::abs(static_cast<int>(s)) * 20 > loudest; };
    auto first = std::find_if(clip.samples.begin(), clip.samples.end(), audible);
    auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), audible).base();
    double sumOfSquares = 0;
    for (auto it = first; it < last; ++it) {
        sumOfSquares += static_cast<double>(*it) * *it;
    }
    const double rms =
        std::sqrt(sumOfSquares / static_cast<double>(std::max<std::ptrdiff_t>(1, last - first)));
    const double gain = level / std::max(1.0, rms);
    // Linear interpolation between the synthesiser's samples.
    const double step = static_cast<double>(clip.sampleRate) / sampleRate;
    const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(clip.samples.size()) / step));
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        double at = static_cast<double>(i) * step;
        auto index = static_cast<std::size_t>(at);
        double fraction = at - static_cast<double>(index);
        double a = clip.samples[index];
        double b = index + 1 < clip.samples.size() ? clip.samples[index + 1] : a;
        double value = limit * std::tanh((a + (b - a) * fraction) * gain / limit);
        out.push_back(static_cast<std::int16_t>(std::lround(value)));
    }
    return out;
}

SpeechWorker::SpeechWorker(SpeechSetup setup, int sampleRate, std::ostream& errors)
    : sampleRate_(sampleRate), thread_([this, setup = std::move(setup), &errors] { run(setup, errors); }) {}

SpeechWorker::~SpeechWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::shared_ptr<PendingSpeech> SpeechWorker::say(std::string_view cp437Text) {
    auto speech = std::make_shared<PendingSpeech>();
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(Request{std::string(cp437Text), speech});
    }
    wake_.notify_one();
    return speech;
}

void SpeechWorker::run(SpeechSetup setup, std::ostream& errors) {
    SpeechHelper helper(std::move(setup), errors);
    helper.start(); // the voice is loaded before the first word is asked for
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) {
                return;
            }
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        // Speech that cannot be had is ready at once and empty: nothing waits for it.
        if (std::optional<SpeechClip> clip = helper.say(request.text)) {
            request.speech->samples = deviceSamples(*clip, sampleRate_, kLevel, kLimit);
        }
        request.speech->ready.store(true, std::memory_order_release);
    }
}

} // namespace quillabee::host
