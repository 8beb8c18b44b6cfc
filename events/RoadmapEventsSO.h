#pragma once
// The running roadmap event: its week and times as the server sends them, and how far the player is in
// it. A new week's theme starts the event's progress afresh.
#include <cstdint>
#include <string>

#include "foundation/IDataContainer.h"
#include "foundation/RoadmapEventData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

class RoadmapEventsSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(RoadmapEventsSO)
    void Fields(auto& v) {
        v("_startDate", _startDate);
        v("_endDate", _endDate);
        v("_currentLevelIndex", _currentLevelIndex);
        v("_eventData", _eventData);
    }
    void ResetData() override;

    // True while the event's start is reached and its end not yet passed (whole seconds, UTC).
    bool IsEventActive() const;
    // The roadmap opens with the player's fourth completed game.
    bool IsRoadmapUnlock() const;
    // The event of the stored week, with the seconds to its start and end from now; a new theme starts
    // its progress at level 1 (not saved here).
    RoadmapEventData EventData();
    int32_t RoadmapCurrentLevel() const { return _eventData.currentLevel; }
    E_RoadmapEvent RoadmapCurrentEvent() const { return _eventData.currentEvent; }

    // Counts one more completed level of the current event; saves.
    void CompleteLevel();
    // The "roadmap_event" object of a user_reload reply: its week ("year.week") and its times. A part
    // that cannot be read is logged and the stored one kept. Saves.
    void UpdateUserReloadData(const platform::Json& p_data);
    // The "roadmap_event" object of a level_complete reply: the server's completed levels ("progress")
    // set the level played next, and "position" the rank. A value that cannot be read is logged and the
    // stored one kept. Not saved: the next save takes them along.
    void UpdateLevelCompleteServerData(const platform::Json& p_data);
    // The whole roadmap_event reply: progress, rank and players, then all the reload's part reads.
    // Raises OnRoadmapScreenUpdate; a path two or more levels behind the server is repaired
    // (OnRoadmapLevelsFix). Saves.
    void UpdateServerData(const platform::Json& p_data);

    // After each roadmap_event reply, with the fresh event data.
    platform::Event<const RoadmapEventData&> OnRoadmapScreenUpdate;
    // After the level path was repaired from the server's progress.
    platform::Event<> OnRoadmapLevelsFix;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // "progress" (the server's completed levels) and "position" (the rank).
    void ReadProgress(const platform::Json& p_data);

    // UTC, "yyyy-MM-dd HH:mm:ss".
    std::string _startDate;
    std::string _endDate;
    // Kept in the file; nothing reads it.
    int32_t _currentLevelIndex = 0;
    RoadmapEventData _eventData;
};

}  // namespace gridlark
