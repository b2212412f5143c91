// The drawing and text primitives at their worst sizes, with the drawing pace off.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_host.h"
#include "services/display.h"

namespace quillabee::bench {
namespace {

struct Screen {
    explicit Screen(ScreenMode mode) : link(host), display(link) { display.setScreenMode(mode); }

    BenchHost host;
    HostLink link;
    Display display;
};

// Every pixel of the 640x350 screen, alternating the paint so that each pass paints anew.
void FloodFillFullScreen(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    int paint = 1;
    for (auto _ : state) {
        screen.display.floodFill(320, 175, paint, 15);
        paint = 3 - paint;
    }
    state.SetItemsProcessed(state.iterations() * 640 * 350);
}
BENCHMARK(FloodFillFullScreen);

// A ring that is mostly off the screen: the midpoint loop runs its full length.
void DrawCircleHugeRadius(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    for (auto _ : state) {
        screen.display.drawCircle(320, 175, 400, 2);
    }
}
BENCHMARK(DrawCircleHugeRadius);

// The same ring as an arc: every point is tested against the angles.
void DrawArcHugeRadius(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    const CircleOptions arc{0.5, 5.5, std::nullopt};
    for (auto _ : state) {
        screen.display.drawCircle(320, 175, 400, 2, arc);
    }
}
BENCHMARK(DrawArcHugeRadius);

void DrawCircleLargestRadius(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    for (auto _ : state) {
        screen.display.drawCircle(320, 175, 32767, 2);
    }
}
BENCHMARK(DrawCircleLargestRadius);

void DrawLineAcrossTheScreen(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    for (auto _ : state) {
        screen.display.drawLine(0, 0, 639, 349, 4);
    }
}
BENCHMARK(DrawLineAcrossTheScreen);

// A block of 241x176 pixels put with XOR on top of itself, as the title's flashes do.
void PutBlockXor241x176(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    screen.display.drawCircle(120, 88, 80, 2);
    screen.display.floodFill(120, 88, 6, 2);
    const Block block = screen.display.grabBlock(0, 0, 240, 175);
    for (auto _ : state) {
        screen.display.putBlock(200, 100, block, PutAction::Xor);
    }
}
BENCHMARK(PutBlockXor241x176);

void GrabBlock241x176(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.display.grabBlock(0, 0, 240, 175));
    }
}
BENCHMARK(GrabBlock241x176);

// Every cell of the 80x25 text screen (24 rows placed, the last reached by a newline).
void PrintTextFullScreen(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    const std::string line(80, 'W');
    for (auto _ : state) {
        for (int row = 1; row <= 24; ++row) {
            screen.display.locate(row, 1);
            screen.display.printText(line, PrintEnding::Stay);
        }
        screen.display.printText(line, PrintEnding::Stay);
    }
    state.SetItemsProcessed(state.iterations() * 80 * 25);
}
BENCHMARK(PrintTextFullScreen);

void ScrollUp(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    for (auto _ : state) {
        screen.display.scrollUp();
    }
}
BENCHMARK(ScrollUp);

void ClearScreen(benchmark::State& state) {
    Screen screen(ScreenMode::Mode640);
    for (auto _ : state) {
        screen.display.clearScreen();
    }
}
BENCHMARK(ClearScreen);

} // namespace
} // namespace quillabee::bench
