#include "fuzz/fuzz_keys.h"
#include "game/program.h"
#include "host/headless/headless_host.h"

namespace quillabee::fuzz {

// Any keys typed ahead into the whole game: it ends by quitting or the break key (0), or
// because the keys ran out (3), and never otherwise.
void fuzzGame(Bytes data) {
    ByteReader reader(data);
    host::HeadlessHost::Options options;
    options.keys = keysOf(reader);
    host::HeadlessHost headless(std::move(options));
    const int exitCode = runProgram(headless, DrawingPace::none());
    expect(exitCode == 0 || exitCode == 3, "the game ended with exit code " + std::to_string(exitCode));
}

} // namespace quillabee::fuzz
