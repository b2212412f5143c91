/*
 * Turns finished tests and the end of a session into name and value pairs of the SCORM data model,
 * and such pairs into JSON. testValues puts score and status first, then one interaction a word;
 * leavingValues gives the session time and exit. Both choose between the 2004 names and the 1.2
 * names, which Kolibri shares. Nothing is kept between calls: what was reported earlier comes in
 * through `before`.
 */
#include "package/scorm_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "package/schedule.h"

namespace quillabee::package {

namespace {

bool is2004(Platform platform) {
    return platform == Platform::Scorm2004;
}

// A fraction as a data model decimal: at most four places, no trailing zeros.
std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    // 0.8000 becomes 0.8; 1.0000 becomes "1." here and loses its point below.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') {
        out.pop_back();
    }
    return out;
}

// The time of day of a results row's end (2026-12-24T10:50:58+01:00): HH:MM:SS, as 1.2's
// CMITime takes it.
std::string timeOfDay(const std::string& endedAt) {
    // Characters 11 to 18 are the time; a text too short to hold them gives midnight.
    return endedAt.size() >= 19 ? endedAt.substr(11, 8) : "00:00:00";
}

using Values = std::vector<std::pair<std::string, std::string>>;

// One value added: one function for all, where emplace_back would make a copy of itself for
// each length of a quoted name (the page's WebAssembly is kept small).
void put(Values& values, std::string name, std::string value) {
    values.emplace_back(std::move(name), std::move(value));
}

} // namespace

std::vector<std::pair<std::string, std::string>> testValues(Platform platform,
                                                            const std::vector<results::ResultRow>& rows,
                                                            const Reported& before, int passMark) {
    std::vector<std::pair<std::string, std::string>> values;
    // Without rows there is no first row to read the mode from, and the score would divide by
    // zero.
    if (rows.empty()) {
        return values;
    }
    const bool final = rows.front().mode == "final";
    const auto right =
        static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.right; }));
    const int count = static_cast<int>(rows.size());
    // The rounded score is what gets judged: 7 right of 9 is 77.8, becomes 78 and passes a mark of
    // 78.
    const int score = static_cast<int>(std::lround(100.0 * right / count));
    const bool passed = score >= passMark;
    if (is2004(platform)) {
        if (final) {
            put(values, "cmi.score.min", "0");
            put(values, "cmi.score.max", "100");
            put(values, "cmi.score.raw", std::to_string(score));
            put(values, "cmi.score.scaled", decimal(score / 100.0));
            put(values, "cmi.success_status", passed ? "passed" : "failed");
            put(values, "cmi.completion_status", "completed");
            put(values, "cmi.progress_measure", "1");
        } else if (!before.finalTest) {
            put(values, "cmi.completion_status", "incomplete");
            // Held at 0.99 even when every word was right, so that a measure of 1 comes from a
            // final test alone.
            put(values, "cmi.progress_measure", decimal(std::min(0.99, static_cast<double>(right) / count)));
        }
    } else {
        if (final) {
            put(values, "cmi.core.score.min", "0");
            put(values, "cmi.core.score.max", "100");
            put(values, "cmi.core.score.raw", std::to_string(score));
            put(values, "cmi.core.lesson_status",
                platform == Platform::Kolibri ? "completed" : (passed ? "passed" : "failed"));
        } else if (!before.finalTest) {
            put(values, "cmi.core.lesson_status", "incomplete");
        }
    }
    // Numbers go on from the platform's count, as SCORM fills this list without gaps: with 5 held
    // already, the first row here is cmi.interactions.5. The caller must pass a count that
    // includes earlier tests.
    int n = before.interactions;
    for (const results::ResultRow& row : rows) {
        const std::string at = "cmi.interactions." + std::to_string(n++) + ".";
        // SCORM 2004 wants an interaction's id set before its other elements, and the type before
        // the response and the pattern, so this order must stay.
        put(values, at + "id", "test" + std::to_string(row.test) + "_word" + std::to_string(row.place));
        put(values, at + "type", "fill-in");
        if (is2004(platform)) {
            // The first 19 characters end at the seconds, which leaves out the zone offset.
            put(values, at + "timestamp", row.endedAt.substr(0, 19));
            put(values, at + "learner_response", row.typed);
            put(values, at + "correct_responses.0.pattern", row.word);
            put(values, at + "result", row.right ? "correct" : "incorrect");
        } else {
            put(values, at + "time", timeOfDay(row.endedAt));
            put(values, at + "student_response", row.typed);
            put(values, at + "correct_responses.0.pattern", row.word);
            put(values, at + "result", row.right ? "correct" : "wrong");
        }
    }
    return values;
}

std::vector<std::pair<std::string, std::string>> leavingValues(Platform platform, double seconds) {
    // Rounded once to whole hundredths, then split, so a carry reaches the minutes: 59.996 seconds
    // is 6000 hundredths, written as 1 minute and 0.00 seconds. A negative time counts as 0.
    const long hundredths = std::lround(std::max(0.0, seconds) * 100);
    const long whole = hundredths / 100;
    char text[48];
    if (is2004(platform)) {
        std::snprintf(text, sizeof text, "PT%ldH%ldM%ld.%02ldS", whole / 3600, whole / 60 % 60, whole % 60,
                      hundredths % 100);
        Values values;
        put(values, "cmi.session_time", text);
        put(values, "cmi.exit", "suspend");
        return values;
    }
    // 3725.5 seconds reads 01:02:05.50 here and PT1H2M5.50S in 2004. Hours stop at 9999, the four
    // digits that 1.2 allows.
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.%02ld", std::min(whole / 3600, 9999L),
                  whole / 60 % 60, whole % 60, hundredths % 100);
    Values values;
    put(values, "cmi.core.session_time", text);
    put(values, "cmi.core.exit", "suspend");
    return values;
}

namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: without it UTF-8 bytes from 0x80 up would be
            // negative and be escaped as control characters.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string valuesJson(const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out = "[";
    for (const auto& [name, value] : values) {
        // `out` is longer than its opening bracket once a pair has been added, so the first pair
        // gets no comma.
        out += (out.size() > 1 ? "," : "") + ("[" + jsonString(name) + "," + jsonString(value) + "]");
    }
    return out + "]";
}

std::size_t suspendLimit(Platform platform) {
    return is2004(platform) ? kSuspendLimit2004 : kSuspendLimit1_2;
}

} // namespace quillabee::package
