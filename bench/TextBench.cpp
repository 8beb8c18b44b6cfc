// Text layout costs: a 200-character chat line laid out and drawn, from the cache and from scratch.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/TextEngine.h"

namespace {
using namespace gridlark::platform;

// Mixes markup with message text: the name stands in a noparse span inside a colour tag, while the
// sentence goes through LiteralText before it is appended.
std::string ChatLine() {
    std::string line = "<color=#3A6EA5><noparse>Lark_Player_42</noparse></color> ";
    line += LiteralText(
        "Just finished the daily challenge in 4:12 with no mistakes, the last box was tricky but the "
        "notes helped a lot. Who else got the gold trophy this month? Good luck everyone, see you!! :)");
    return line;
}

// Returned by value, so a caller can change its own copy, as the auto-sized title does.
TextStyle ChatStyle() {
    TextStyle style;
    style.fontSize = 40;
    style.alignH = TextAlignH::Left;
    style.alignV = TextAlignV::Top;
    return style;
}

void BM_ChatLineCached(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const std::string line = ChatLine();
    TextEngine& engine = TextEngine::Shared();
    // Fills the cache before timing starts. The arguments must stay the same as in the loop, or
    // the first timed call would be a fresh layout.
    engine.Layout(line, ChatStyle(), {900, 0}, 0.5f);
    for (auto _ : state) benchmark::DoNotOptimize(engine.Layout(line, ChatStyle(), {900, 0}, 0.5f));
}
BENCHMARK(BM_ChatLineCached)->Unit(benchmark::kMicrosecond);

void BM_ChatLineUncached(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const std::string line = ChatLine();
    TextEngine& engine = TextEngine::Shared();
    for (auto _ : state) {
        // Without this, every pass after the first could be answered from the cache. The clearing
        // itself is part of the measured time.
        engine.ClearCache();
        benchmark::DoNotOptimize(engine.Layout(line, ChatStyle(), {900, 0}, 0.5f));
    }
}
BENCHMARK(BM_ChatLineUncached)->Unit(benchmark::kMicrosecond);

void BM_AutoSizedTitleUncached(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    TextStyle style = ChatStyle();
    style.autoSize = true;
    // The range 18 to 90 lies on both sides of the inherited size of 40, so the title may shrink
    // or grow to suit its box of 700 by 160.
    style.autoSizeMin = 18;
    style.autoSizeMax = 90;
    TextEngine& engine = TextEngine::Shared();
    for (auto _ : state) {
        engine.ClearCache();
        benchmark::DoNotOptimize(engine.Layout("Congratulations, puzzle solved!", style, {700, 160}, 0));
    }
}
BENCHMARK(BM_AutoSizedTitleUncached)->Unit(benchmark::kMicrosecond);

}  // namespace
