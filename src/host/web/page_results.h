#pragma once

#include <string>
#include <vector>

#include "game/game_options.h"
#include "results/result_row.h"

namespace quillabee::host {

// The results a game started from the page keeps (#results): read from the page's storage when
// the game starts, and each finished test added to it. Kept results that cannot be read are
// told under the picture and left as they are; the game's own tests can still be saved.
struct PageResults {
    bool wanted = false;
    bool readable = true;
    // The rows kept so far; empty without results or when they could not be read.
    std::vector<results::ResultRow> rows;
};
PageResults readPageResults();

// Adds each finished test to the page's results, its rows naming `list`.
void keepPageResults(GameOptions& options, const std::string& list);

// Now, as a results row's endedAt keeps it: 2026-12-24T10:50:58+01:00.
std::string pageTimestamp();

// Today's local date in the page, YYYY-MM-DD.
std::string pageToday();

} // namespace quillabee::host

namespace quillabee::host::page {

// The name of the page's file (quillabee-week-12.html), the name a list from its address goes by
// in the results; empty for a folder's address.
std::string fileName();

} // namespace quillabee::host::page
