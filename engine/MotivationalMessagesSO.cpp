/*
 * Draws a random message number, redrawing while that number is still remembered, then saves the
 * list and returns the localized text. The remembered list is the shared state: loading filters
 * and shortens it before it can limit a draw, and each draw adds one number at the end and drops
 * the oldest beyond five.
 */
#include "engine/MotivationalMessagesSO.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/E_MotivationalMessageType.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace gridlark {

void MotivationalMessagesSO::LoadData() {
    IDataContainer::LoadData();
    TrimShownMessages();
}

void MotivationalMessagesSO::ResetData() { _alreadyShownMotivationalMessages = {}; }

void MotivationalMessagesSO::TrimShownMessages() {
    std::vector<int32_t>& shown = _alreadyShownMotivationalMessages;
    const size_t loaded = shown.size();
    // Unknown numbers go first so that they use up none of the five places. With {0, 3, 4, 5, 6,
    // 7, 8} the 0 is dropped, six remain, and erasing the first of them leaves {4, 5, 6, 7, 8}.
    std::erase_if(shown,
                  [](int32_t p_number) { return p_number < 1 || p_number >= kMotivationalMessageTypeCount; });
    if (shown.size() > kRememberedMessages) shown.erase(shown.begin(), shown.end() - kRememberedMessages);
    if (shown.size() != loaded) {
        platform::Log::Warningf(
            "[MotivationalMessagesSO] The file listed {} shown messages; kept the last {} valid ones", loaded,
            shown.size());
    }
}

std::string MotivationalMessagesSO::GetMessage() {
    const auto isShown = [this](int32_t p_number) {
        return std::ranges::find(_alreadyShownMotivationalMessages, p_number) !=
               _alreadyShownMotivationalMessages.end();
    };
    // At most five of the ten numbers are excluded, so the draw ends.
    do {
        _messageIndex = platform::Random::Range(1, kMotivationalMessageTypeCount);
    } while (isShown(_messageIndex));
    _alreadyShownMotivationalMessages.push_back(_messageIndex);
    if (_alreadyShownMotivationalMessages.size() > kRememberedMessages) {
        _alreadyShownMotivationalMessages.erase(_alreadyShownMotivationalMessages.begin());
    }
    SaveData();
    _tmpString = LocalizationManager::GetKeyValue(fmt::format("motivational_message_{}", _messageIndex));
    return _tmpString;
}

}  // namespace gridlark
