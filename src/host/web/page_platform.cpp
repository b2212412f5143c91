/*
 * Joins a game to the platform around its page: openPagePlatform reads what the platform holds,
 * and reportToPlatform sets a callback that sends values and schedule after each finished test.
 * Both work on one PlatformSession, which the callback keeps alive and updates. The schedule read
 * at the start stays as it was, and each report builds the new one from it and the session's rows.
 * The platform also decides which values are made and how long the schedule's text may be.
 */
#include "host/web/page_platform.h"

#include <emscripten.h>

#include "game/test_rows.h"
#include "host/web/page_bridge.h"
#include "host/web/page_results.h"
#include "package/schedule.h"
#include "package/scorm_report.h"
#include "results/calendar.h"
#include "text/cp437.h"

// The page's side is `quillabeePlatform` in page/platform.js.

EM_JS(int, quillabee_platform_kind, (), { return quillabeePlatform.kind(); });
EM_JS(int, quillabee_platform_final_reported, (), { return quillabeePlatform.finalReported() ? 1 : 0; });
EM_JS(int, quillabee_platform_interactions, (), { return quillabeePlatform.interactions(); });
EM_JS(int, quillabee_platform_pass_mark, (), { return quillabeePlatform.passMark(); });
EM_JS(int, quillabee_platform_suspend_bytes, (),
      { return lengthBytesUTF8(quillabeePlatform.suspendData()); });
EM_JS(void, quillabee_platform_copy_suspend, (char* out, int size),
      { stringToUTF8(quillabeePlatform.suspendData(), out, size); });
EM_JS(void, quillabee_platform_send, (const char* values, const char* suspend),
      { quillabeePlatform.send(UTF8ToString(values), UTF8ToString(suspend)); });

namespace quillabee::host {

struct PlatformSession {
    package::Platform platform = package::Platform::Scorm1_2;
    package::Schedule kept;                      // as the platform gave it at the start
    std::vector<results::ResultRow> sessionRows; // the tests finished since
    package::Reported reported;
    int passMark = package::kDefaultPassMark;
    bool droppedTold = false;
};

std::shared_ptr<PlatformSession> openPagePlatform() {
    const int kind = quillabee_platform_kind();
    if (kind == 0) {
        return nullptr;
    }
    auto session = std::make_shared<PlatformSession>();
    session->platform = kind == 1   ? package::Platform::Scorm1_2
                        : kind == 2 ? package::Platform::Scorm2004
                                    : package::Platform::Kolibri;
    // Starts from what the platform already has, so that reports of this session follow on from
    // those of earlier ones.
    session->reported = {quillabee_platform_final_reported() != 0, quillabee_platform_interactions()};
    session->passMark = quillabee_platform_pass_mark();
    const int bytes = quillabee_platform_suspend_bytes();
    // Room for the closing zero that stringToUTF8 writes; the resize below takes it off again
    // before the text is decoded.
    std::string suspend(static_cast<std::size_t>(bytes) + 1, '\0');
    quillabee_platform_copy_suspend(suspend.data(), bytes + 1);
    suspend.resize(static_cast<std::size_t>(bytes));
    // Without a readable schedule `kept` stays empty, but the session is still returned, so tests
    // are reported all the same.
    if (std::optional<package::Schedule> schedule = package::decodeSchedule(suspend)) {
        session->kept = std::move(*schedule);
    } else {
        page::notice(
            "The platform's saved data for this page is not Quillabee's; the words are chosen afresh, "
            "and it is replaced after the next test.");
    }
    return session;
}

bool platformKeepsSchedule(const PlatformSession& session) {
    return session.platform != package::Platform::Kolibri;
}

std::vector<results::ResultRow> platformDueRows(const PlatformSession& session) {
    return package::rowsOfSchedule(session.kept);
}

void reportToPlatform(GameOptions& options, std::shared_ptr<PlatformSession> session,
                      const std::string& list) {
    // The earlier callback is moved into the new one before being replaced, so both run. Copies of
    // the callback share the session through its pointer, and with it the rows and counts.
    options.testFinished = [before = std::move(options.testFinished), session = std::move(session),
                            list](const GameState& state, int test) {
        if (before) {
            before(state, test);
        }
        const std::string today = pageToday();
        const std::vector<results::ResultRow> rows = rowsOfTest(state, test, pageTimestamp(), list);
        session->sessionRows.insert(session->sessionRows.end(), rows.begin(), rows.end());
        // Built anew from the full rows, not from the last text sent, so words dropped from one
        // report are still weighed in the next.
        std::vector<results::ResultRow> all = package::rowsOfSchedule(session->kept);
        all.insert(all.end(), session->sessionRows.begin(), session->sessionRows.end());
        std::size_t dropped = 0;
        const std::string suspend =
            package::encodeSchedule(package::scheduleOf(all, cp437::toUtf8(state.playerName), today),
                                    package::suspendLimit(session->platform), &dropped);
        // Told once a session, though words may be dropped again after later tests.
        if (dropped > 0 && !session->droppedTold) {
            session->droppedTold = true;
            page::notice(("The platform keeps too little for this list's schedule: the " +
                          std::to_string(dropped) +
                          " words tested longest ago are left out of it, and come back as new words.")
                             .c_str());
        }
        // `reported` must still describe the earlier tests here; it is brought up to date only
        // after the sending.
        const auto values =
            package::testValues(session->platform, rows, session->reported, session->passMark);
        quillabee_platform_send(package::valuesJson(values).c_str(), suspend.c_str());
        // One interaction for each row: 20 reported before and a test of 10 rows make 30.
        session->reported.interactions += static_cast<int>(rows.size());
        // Once true it stays true, whatever tests follow. The first row's mode stands for the
        // whole test, and a test without rows changes nothing.
        session->reported.finalTest =
            session->reported.finalTest || (!rows.empty() && rows.front().mode == "final");
    };
}

} // namespace quillabee::host
