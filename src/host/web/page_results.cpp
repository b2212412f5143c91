#include "host/web/page_results.h"

#include <emscripten.h>

#include "game/test_rows.h"
#include "results/calendar.h"
#include "results/results_csv.h"
#include "text/cp437.h"

// The page's side is `quillabeeResults` in index.html.

EM_JS(int, quillabee_results_wanted, (), { return quillabeeResults.wanted() ? 1 : 0; });

// The kept text's length in UTF-8 bytes; then the text copied into `out`.
EM_JS(int, quillabee_results_stored_bytes, (), { return lengthBytesUTF8(quillabeeResults.stored()); });
EM_JS(void, quillabee_results_copy_stored, (char* out, int size),
      { stringToUTF8(quillabeeResults.stored(), out, size); });

EM_JS(void, quillabee_results_unreadable, (const char* why),
      { quillabeeResults.unreadable(UTF8ToString(why)); });

// The text is decoded with its byte-order mark kept (UTF8ToString's decoder drops one).
EM_JS(void, quillabee_results_keep, (const char* text, int textBytes, const char* name), {
    const kept = new TextDecoder("utf-8", {ignoreBOM : true}).decode(HEAPU8.slice(text, text + textBytes));
    quillabeeResults.keep(kept, UTF8ToString(name));
});

// The local date into `date` (11 bytes), the seconds of the day into `seconds` and the UTC
// offset in minutes into `offset`, all of one moment.
EM_JS(void, quillabee_results_clock, (char* date, int* seconds, int* offset), {
    const now = quillabeeResults.clock();
    stringToUTF8(now.date, date, 11);
    HEAP32[seconds >> 2] = now.secondsOfDay;
    HEAP32[offset >> 2] = now.offsetMinutes;
});

EM_JS(int, quillabee_page_file_name_bytes, (), { return lengthBytesUTF8(quillabeeResults.fileName()); });
EM_JS(void, quillabee_page_copy_file_name, (char* out, int size),
      { stringToUTF8(quillabeeResults.fileName(), out, size); });

namespace quillabee::host {

namespace {

struct PageClock {
    std::string date;
    int secondsOfDay = 0;
    int offsetMinutes = 0;
};

PageClock pageClock() {
    // Ten characters of YYYY-MM-DD and the closing zero.
    std::array<char, 11> date{};
    PageClock clock;
    // The script writes both numbers through HEAP32, so these fields must stay 32-bit integers.
    quillabee_results_clock(date.data(), &clock.secondsOfDay, &clock.offsetMinutes);
    clock.date = date.data();
    return clock;
}

// A text from the page: its length in UTF-8 bytes, then the text copied.
std::string pageText(int (*bytesOf)(), void (*copy)(char*, int)) {
    // The page is asked for the text twice, with no sleep between, so its events get no turn to
    // change the length.
    int bytes = bytesOf();
    std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
    copy(text.data(), bytes + 1);
    text.resize(static_cast<std::size_t>(bytes));
    return text;
}

} // namespace

PageResults readPageResults() {
    PageResults kept;
    kept.wanted = quillabee_results_wanted() != 0;
    // When no results are wanted, the stored text is not even read, and `readable` stays true.
    if (!kept.wanted) {
        return kept;
    }
    // parseResults() throws before the assignment, so a failure leaves `rows` empty; errors of
    // other types pass through to the caller.
    try {
        kept.rows =
            results::parseResults(pageText(quillabee_results_stored_bytes, quillabee_results_copy_stored),
                                  "the results kept in this browser");
    } catch (const results::ResultsFileError& error) {
        kept.readable = false;
        quillabee_results_unreadable(error.what());
    }
    return kept;
}

void keepPageResults(GameOptions& options, const std::string& list) {
    options.testFinished = [list](const GameState& state, int test) {
        std::string endedAt = pageTimestamp();
        // The kept text read anew: another tab may have added to it.
        const std::string before = pageText(quillabee_results_stored_bytes, quillabee_results_copy_stored);
        const std::string kept = results::withRowsAdded(before, rowsOfTest(state, test, endedAt, list));
        quillabee_results_keep(kept.c_str(), static_cast<int>(kept.size()),
                               cp437::toUtf8(state.playerName).c_str());
    };
}

std::string pageTimestamp() {
    PageClock now = pageClock();
    return results::timestampOf(results::dayNumber(now.date).value_or(0), now.secondsOfDay,
                                now.offsetMinutes);
}

std::string pageToday() {
    return pageClock().date;
}

std::string page::fileName() {
    return pageText(quillabee_page_file_name_bytes, quillabee_page_copy_file_name);
}

} // namespace quillabee::host
