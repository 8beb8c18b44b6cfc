#pragma once
// The running roadmap event.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class RoadmapEventsSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(RoadmapEventsSO)
    void Fields(auto& v) {
        v("_startDate", _startDate);
        v("_endDate", _endDate);
    }
    void ResetData() override;

    // True while the event's start is reached and its end not yet passed (whole seconds, UTC).
    bool IsEventActive() const;

    // Counts one more completed level of the current event; saves. The event arrives with its store.
    void CompleteLevel();

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // UTC, "yyyy-MM-dd HH:mm:ss"; the server's event replies fill them.
    std::string _startDate;
    std::string _endDate;
};

}  // namespace gridlark
