/*
 * Carries calls from the C++ host to the page's JavaScript object: the functions in the namespace
 * hand their arguments to EM_JS twins, which turn pointers into views or strings and pass yes or
 * no as 1 or 0. No state is kept here between calls. Only sleep suspends the program, until the
 * page's promise settles. The word list takes two calls, its length and then its bytes, so that
 * the C++ side can own the buffer.
 */
#include "host/web/page_bridge.h"

#include <emscripten.h>

// Each call goes to the page's `quillabee` object, defined in index.html before this
// program loads.

EM_JS(void, quillabee_page_show, (const std::uint8_t* rgba, int width, int height),
      { quillabee.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });

EM_JS(int, quillabee_page_next_key, (), { return quillabee.nextKey(); });

// The await hands control back to the browser, so its events can be handled while the C++ caller
// stands still; this needs a build that can suspend the program.
EM_ASYNC_JS(void, quillabee_page_sleep, (double milliseconds), { await quillabee.sleep(milliseconds); });

// Local time with the milliseconds as a fraction: 10:50:58.250 gives 36000 + 3000 + 58 + 0.25 =
// 39058.25.
EM_JS(double, quillabee_page_seconds_since_midnight, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
});

EM_JS(void, quillabee_page_queue_sound, (int kind, double hz, double sounding, double length),
      { quillabee.sound(kind, hz, sounding, length); });

EM_JS(void, quillabee_page_silence, (), { quillabee.silence(); });

EM_JS(void, quillabee_page_hold, (const char* what, const char* text),
      { quillabee.hold(UTF8ToString(what), UTF8ToString(text)); });

EM_JS(void, quillabee_page_ended, (int exitCode), { quillabee.ended(exitCode); });

EM_JS(void, quillabee_page_speak, (const char* text), { quillabee.speak(UTF8ToString(text)); });

EM_JS(int, quillabee_page_speaking, (), { return quillabee.speaking() ? 1 : 0; });

EM_JS(void, quillabee_page_repeat_key_wanted, (int wanted), { quillabee.repeatKeyWanted(Boolean(wanted)); });

// The list's length in UTF-8 bytes, or -1 for none; then the list copied into `out`.
EM_JS(int, quillabee_page_word_list_bytes, (), {
    const words = quillabee.wordList();
    return typeof words == "string" ? lengthBytesUTF8(words) : -1;
});
EM_JS(void, quillabee_page_copy_word_list, (char* out, int size),
      { stringToUTF8(quillabee.wordList(), out, size); });

EM_JS(int, quillabee_page_look_cover_write, (), { return quillabee.lookCoverWrite() ? 1 : 0; });
EM_JS(int, quillabee_page_capitals_free, (), { return quillabee.capitalsFree() ? 1 : 0; });

EM_JS(void, quillabee_page_words_taken, (const char* text), { quillabee.wordsTaken(UTF8ToString(text)); });

EM_JS(void, quillabee_page_notice, (const char* text), { quillabee.notice(UTF8ToString(text)); });

namespace quillabee::host::page {

// The page gets a view of this memory, not a copy, so rgba must hold width * height * 4 bytes, and
// pixels wanted after the call must be copied during it.
void show(const std::uint8_t* rgba, int width, int height) {
    quillabee_page_show(rgba, width, height);
}
int nextKey() {
    return quillabee_page_next_key();
}
void sleep(double milliseconds) {
    quillabee_page_sleep(milliseconds);
}
// Not a time of day: only the difference between two readings has a meaning.
double nowMilliseconds() {
    return emscripten_get_now();
}
double secondsSinceMidnight() {
    return quillabee_page_seconds_since_midnight();
}
void queueSound(int kind, double hz, double soundingSeconds, double lengthSeconds) {
    quillabee_page_queue_sound(kind, hz, soundingSeconds, lengthSeconds);
}
void silence() {
    quillabee_page_silence();
}
void hold(const char* what, const char* text) {
    quillabee_page_hold(what, text);
}
void ended(int exitCode) {
    quillabee_page_ended(exitCode);
}
void speak(const char* utf8) {
    quillabee_page_speak(utf8);
}
bool speaking() {
    return quillabee_page_speaking() != 0;
}
void repeatKeyWanted(bool wanted) {
    quillabee_page_repeat_key_wanted(wanted ? 1 : 0);
}
// An empty list (0 bytes) gives an empty string, which is not the same as none (-1).
std::optional<std::string> wordList() {
    int bytes = quillabee_page_word_list_bytes();
    if (bytes < 0) {
        return std::nullopt;
    }
    // One byte more than the text, because stringToUTF8 counts its closing zero in the size: 70
    // bytes of text need 71, or the last character would be lost.
    std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
    quillabee_page_copy_word_list(text.data(), bytes + 1);
    text.resize(static_cast<std::size_t>(bytes));
    return text;
}
bool lookCoverWrite() {
    return quillabee_page_look_cover_write() != 0;
}
bool capitalsFree() {
    return quillabee_page_capitals_free() != 0;
}
void wordsTaken(const char* utf8) {
    quillabee_page_words_taken(utf8);
}
void notice(const char* utf8) {
    quillabee_page_notice(utf8);
}

} // namespace quillabee::host::page
