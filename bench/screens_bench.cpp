// Every screen's whole display list with the drawing pace off: the services' own cost.
#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "screens/closing.h"
#include "screens/credits_title.h"
#include "screens/feedback.h"
#include "screens/framed_prompt.h"
#include "screens/mascot.h"
#include "screens/results.h"
#include "services/services.h"

namespace quillabee::bench {
namespace {

// Members are built in declaration order, so host must stay above services, whose constructor
// takes it. They are destroyed in reverse, so the host outlives the services.
struct Machine {
    Machine() : services(host) { services.display.setPace(DrawingPace::none()); }

    BenchHost host;
    Services services;
};

// Building the machine and setting the mode happen before the loop and are not timed. The clear is
// inside it, so its cost counts, and each pass draws on a blank screen.
void DrawMascot(benchmark::State& state, MascotVariant variant) {
    Machine machine;
    machine.services.display.setScreenMode(ScreenMode::Mode320);
    for (auto _ : state) {
        machine.services.display.clearScreen();
        drawMascot(machine.services.display, variant);
    }
}
BENCHMARK_CAPTURE(DrawMascot, Correct, MascotVariant::Correct);
BENCHMARK_CAPTURE(DrawMascot, Wrong, MascotVariant::Wrong);
BENCHMARK_CAPTURE(DrawMascot, Title, MascotVariant::Title);

// Show is anything callable with a Services&. One machine serves all passes, so a pass starts from
// whatever state the previous one left.
template <typename Show> void Screen(benchmark::State& state, Show show) {
    Machine machine;
    for (auto _ : state) {
        show(machine.services);
    }
}

// At namespace scope, these can be used by the captureless lambdas below.
const Text kWord = "tree";
const Text kName = "Ann";

BENCHMARK_CAPTURE(Screen, ShowCredits, showCredits);
BENCHMARK_CAPTURE(Screen, ShowTitle, showTitle);
// Lambdas adapt the screens that need a further argument or a clear first; here the clear is timed
// too.
BENCHMARK_CAPTURE(Screen, ShowFramedPrompt, [](Services& s) {
    s.display.clearScreen();
    showFramedPrompt(s, 4);
});
BENCHMARK_CAPTURE(Screen, ShowCorrect, [](Services& s) { showCorrect(s, kWord); });
BENCHMARK_CAPTURE(Screen, ShowWrong, [](Services& s) { showWrong(s, kWord); });
BENCHMARK_CAPTURE(Screen, ShowPerfect, showPerfect);
BENCHMARK_CAPTURE(Screen, ShowNineRight, showNineRight);
BENCHMARK_CAPTURE(Screen, ShowEightRight, showEightRight);
BENCHMARK_CAPTURE(Screen, ShowTooFew, [](Services& s) { showTooFew(s, kName, 3); });
BENCHMARK_CAPTURE(Screen, ShowClosing, showClosing);

} // namespace
} // namespace quillabee::bench
