// Writes the fixed list of the daily challenges' levels: sixty month blocks of 31 picks (and the one slot
// past them), each block easy, medium, hard and expert levels in the rows' numbers, shuffled by a seeded
// generator. The same level store, rows and seed always write the same file.
#include <fmt/format.h>

#include <charconv>
#include <string>

#include "engine/LevelsDatabaseSO.h"
#include "events/DailyChallengeLevelsSO.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/storage/AtomicFile.h"
#include "tools/ToolOptions.h"

namespace {
constexpr const char* kUsage =
    R"(usage: daily-levels-generator --out FILE [--levels FILE] [--seed N] [--rows E,M,H,X]

Writes the daily challenges' fixed level list to FILE (e.g. assets/Levels/DailyChallengeLevels.json).
  --levels FILE   the level store to draw ids from (default: the packaged store)
  --seed N        seed of the month blocks' shuffle (default 20220201)
  --rows E,M,H,X  days per month of easy, medium, hard and expert; they sum to 31 (default 8,8,8,7)
)";
constexpr uint64_t kDefaultSeed = 20220201;
constexpr const char* kDefaultRows = "8,8,8,7";

// Four whole numbers joined by commas that sum to the 31 slots of a month block.
bool ParseRows(const std::string& p_text, gridlark::DailyChallengeLevelsSO& o_levels) {
    o_levels.daysPerMonthConfigList.clear();
    const char* next = p_text.data();
    const char* end = next + p_text.size();
    int32_t sum = 0;
    for (int k = 0; k < 4; ++k) {
        if (k > 0 && (next == end || *next++ != ',')) return false;
        int32_t days = 0;
        const auto [stop, error] = std::from_chars(next, end, days);
        if (error != std::errc() || days < 0) return false;
        next = stop;
        sum += days;
        o_levels.daysPerMonthConfigList.push_back({static_cast<gridlark::E_SudokuDifficulty>(k), days});
    }
    return next == end && sum == gridlark::DailyChallengeLevelsSO::DAYS_VALUE;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace gridlark;
    ToolOptions options;
    if (!options.Parse(argc, argv, {"out", "levels", "seed", "rows"}, {})) return 2;
    if (options.Has("help")) {
        fmt::print("{}", kUsage);
        return 0;
    }
    const auto out = options.Require("out");
    if (!out) return 2;
    platform::Engine engine;  // the stores are data assets, which live in a running engine
    auto* store = platform::DataAsset::Create<LevelsDatabaseSO>();
    const std::string storePath = options.Get("levels").value_or(LevelsDatabaseSO::PackagedFilePath());
    if (!store->LoadFromFile(storePath)) {
        fmt::print(stderr, "cannot read the level store {}\n", storePath);
        return 1;
    }
    auto* levels = platform::DataAsset::Create<DailyChallengeLevelsSO>();
    levels->SetReferences(store, nullptr, nullptr);
    if (!ParseRows(options.Get("rows").value_or(kDefaultRows), *levels)) {
        fmt::print(stderr, "--rows takes four whole numbers that sum to 31\n");
        return 2;
    }
    uint64_t seed = kDefaultSeed;
    if (const auto text = options.Get("seed")) {
        const auto [stop, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
        if (error != std::errc() || stop != text->data() + text->size()) {
            fmt::print(stderr, "--seed takes a whole number\n");
            return 2;
        }
    }
    levels->GenerateRandomChallengesLists(seed);
    if (!platform::AtomicFile::Write(*out, levels->FileText())) {
        fmt::print(stderr, "cannot write {}\n", *out);
        return 1;
    }
    fmt::print("{} picks written to {}\n", levels->dailyChallengeLevelsList.size(), *out);
    return 0;
}
