#pragma once
// Picks the result screen's motivational message so that none of the last five shown comes again; the
// numbers shown last are saved.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class MotivationalMessagesSO final : public platform::DataAsset, public IDataContainer {
  public:
    // How many of the last messages are kept out of the draw.
    static constexpr size_t kRememberedMessages = 5;

    GRIDLARK_SERIALIZABLE(MotivationalMessagesSO)
    void Fields(auto& v) { v("_alreadyShownMotivationalMessages", _alreadyShownMotivationalMessages); }
    // Reads the file, then keeps only the last five message numbers that exist.
    void LoadData() override;
    void ResetData() override;

    // The text of a message none of the last five shown; remembers it and saves at once.
    std::string GetMessage();

    // The numbers shown last, oldest first.
    const std::vector<int32_t>& AlreadyShownMotivationalMessages() const {
        return _alreadyShownMotivationalMessages;
    }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Drops unknown numbers and all but the last five; a longer list would leave the draw nothing to find.
    void TrimShownMessages();

    std::vector<int32_t> _alreadyShownMotivationalMessages;
    int32_t _messageIndex = 0;
    std::string _tmpString;
};

}  // namespace gridlark
