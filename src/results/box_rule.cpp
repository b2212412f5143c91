#include "results/box_rule.h"

#include <algorithm>
#include <array>

#include "results/calendar.h"

namespace quillabee::results {

namespace {

// The days after its last final test that a word in box 1, 2, 3 or 4 comes back.
constexpr std::array<int, 4> kDaysUntilDue = {0, 1, 3, 7};

} // namespace

void BoxState::answer(bool right, std::int32_t day, std::int32_t order) {
    if (!right) {
        box = 1;
        lastMissed = order;
    } else if (lastRaisedDay != day) {
        box = box == 0 ? 2 : std::min(box + 1, kLearnedBox);
        lastRaisedDay = day;
    }
    lastTestedDay = day;
}

std::int32_t BoxState::dueDay() const {
    return lastTestedDay + kDaysUntilDue[static_cast<std::size_t>(std::clamp(box, 1, 4) - 1)];
}

WordBox BoxState::wordBox() const {
    WordBox shown;
    shown.box = box;
    if (box != 0) {
        shown.lastTested = dateOfDay(lastTestedDay);
        if (box < kLearnedBox) {
            shown.dueOn = dateOfDay(dueDay());
        }
    }
    return shown;
}

} // namespace quillabee::results
