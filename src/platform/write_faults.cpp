/*
 * Holds one set of faults for the whole process: setAtomicFileFaults swaps it, and faultAt asks it
 * at a given step, answering "no fault" while no function is set.
 */
#include "platform/write_faults.h"

#include <utility>

namespace quillabee::host {

namespace {

AtomicFileFaults& faults() {
    static AtomicFileFaults set;
    return set;
}

} // namespace

AtomicFileFaults setAtomicFileFaults(AtomicFileFaults faults_) {
    return std::exchange(faults(), std::move(faults_));
}

WriteFault faultAt(WriteStep step, const std::filesystem::path& file) {
    const AtomicFileFaults& set = faults();
    return set.before ? set.before(step, file) : WriteFault{};
}

} // namespace quillabee::host
