#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/game_options.h"
#include "results/result_row.h"

namespace quillabee::host {

struct PlatformSession;

// The school's platform the page runs in (a SCORM 1.2 or 2004 run-time, or Kolibri), when the
// page was made for one and page/platform.js found its API; none otherwise, and the page plays
// alone as ever.
std::shared_ptr<PlatformSession> openPagePlatform();

// Whether the due rule goes by the platform's schedule: on a SCORM platform, which keeps it for
// the learner on every device; not on Kolibri, whose storage for the learner keeps the page's
// own results (under the list's name), which the due rule reads as ever.
bool platformKeepsSchedule(const PlatformSession& session);

// The rows the due rule chooses the ten words from: the schedule the platform kept from the
// pupil's earlier sessions.
std::vector<results::ResultRow> platformDueRows(const PlatformSession& session);

// Reports each finished test to the platform (after whatever `options` already does with it),
// and keeps the due rule's schedule there; the rows name `list`.
void reportToPlatform(GameOptions& options, std::shared_ptr<PlatformSession> session,
                      const std::string& list);

} // namespace quillabee::host
