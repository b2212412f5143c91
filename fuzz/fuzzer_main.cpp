// The libFuzzer entry point of one target, chosen by name when the program is built.
#include <cstdlib>

#include "fuzz/targets.h"

namespace {

const quillabee::fuzz::Target& chosenTarget() {
    for (const quillabee::fuzz::Target& target : quillabee::fuzz::kTargets) {
        if (target.name == QUILLABEE_FUZZ_TARGET) {
            return target;
        }
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const quillabee::fuzz::Target& target = chosenTarget();
    target.run(quillabee::fuzz::Bytes(data, size));
    return 0;
}
