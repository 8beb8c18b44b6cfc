#include <gtest/gtest.h>

#include "board/GameScreenFixture.h"
#include "platform/ui/Text.h"

namespace gridlark {
namespace {

using testing::GameScreenFixture;

class GameScreenTest : public GameScreenFixture {};

TEST_F(GameScreenTest, NewGameFromTheDashboardOpensAPlayableBoard) {
    StartApp();
    StartNewGame("easy");
    EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::easy);
    EXPECT_EQ(screen()->BoardGridSize(), (platform::Vector2Int{9, 9}));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const int given = Data(x, y)->inputNumber;
            EXPECT_EQ(Cell(x, y)->_valueLabel->text(), given ? std::to_string(given) : "");
        }
}

}  // namespace
}  // namespace gridlark
