/*
 * Prints to stderr, for five action bar buttons of a new game, the screen centre, whether the
 * button is active and what a raycast there hits; it makes no assertion of its own.
 */
#include "board/GameScreenFixture.h"
namespace gridlark {
class Dbg : public testing::GameScreenFixture {};
TEST_F(Dbg, A) {
    StartApp();
    StartNewGame();
    for (const char* n : {"Undo", "Erase", "Notes", "Hint", "MegaBomb"}) {
        auto* o = Find(std::string("MainCanvas/GameScreen/SafeArea/ActionButtons/ActionBar/") + n);
        auto p = app().ScreenCenterOf(o);
        fprintf(stderr, "%s at %f %f active %d:", n, p.x, p.y, (int)o->activeInHierarchy());
        for (auto* h : app().events().RaycastAll(p)) fprintf(stderr, " %s/%s", h->parent()->name().c_str(), h->name().c_str());
        fprintf(stderr, "\n");
    }
}
}
