/*
 * Moves a word's box with one test answer at a time, and derives from the state left behind the
 * day it is due and the dates shown for it.
 */
#include "results/box_rule.h"

#include <algorithm>
#include <array>

#include "results/calendar.h"

namespace quillabee::results {

namespace {

// "a, b, c or d" of the numbers.
std::string spokenList(const auto& numbers) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        text += (k == 0 ? "" : k + 1 == numbers.size() ? " or " : ", ") + std::to_string(numbers[k]);
    }
    return text;
}

} // namespace

std::string scheduleText() {
    std::array<int, kDaysUntilDue.size()> boxes{};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        boxes[k] = static_cast<int>(k) + 1;
    }
    return "A word in box " + spokenList(boxes) + " is due again " + spokenList(kDaysUntilDue) +
           " days after its last final test; box " + std::to_string(kLearnedBox) + " is learned.";
}

void BoxState::answer(bool right, std::int32_t day, std::int32_t order) {
    if (!right) {
        box = 1;
        lastMissed = order;
    } else if (lastRaisedDay != day) {
        // A new word skips box 1, and the minimum keeps a learned word in its box. A word raised
        // on day 10 and then missed on day 10 stays in box 1, whatever right answers follow that
        // day, because a miss leaves lastRaisedDay alone.
        box = box == 0 ? 2 : std::min(box + 1, kLearnedBox);
        lastRaisedDay = day;
    }
    lastTestedDay = day;
}

std::int32_t BoxState::dueDay() const {
    // Box 3 tested on day 100 reads index 2 and gives day 103.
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
