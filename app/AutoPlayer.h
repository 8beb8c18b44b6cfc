#pragma once
// Plays one game by taps, as a player would, for the memory benchmark (`gridlark --play-moves N`): from
// the dashboard it starts a new easy game, then makes N moves. A move is one tap of a number pad button
// on a chosen cell: notes first, as many as keep the count, then every empty cell's right number, so
// the last move solves the board. It logs each stage and quits once the result has shown (or a chosen
// time after its moves, to watch an idle game). When the game restarts under it, it plays again from
// the dashboard.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark::platform {
class EventSystem;
}  // namespace gridlark::platform

namespace gridlark {

class AutoPlayer final : public platform::Component {
  public:
    platform::EventSystem* events = nullptr;
    int moves = 0;
    // How long it stays after its moves before it quits: the end of a solved board, its animations and
    // the result take 8 s.
    double lingerSeconds = 8;

    void Start() override;

  private:
    struct Move {
        platform::Vector2Int cell;
        int number = 0;
        bool note = false;
    };

    platform::Routine C_Play();
    platform::Routine C_ClearTheWay();
    // Taps the middle of the object; false when it is missing, hidden or off the screen.
    bool Tap(platform::GameObject* p_object);
    bool Tap(const std::string& p_path);
    // The moves for the board as it is now.
    std::vector<Move> PlanMoves() const;
    void Stop(const std::string& p_why);

    platform::RoutineHandle _play;
    bool _underway = false;  // past the dashboard: a restart now is worth a log line
};

}  // namespace gridlark
