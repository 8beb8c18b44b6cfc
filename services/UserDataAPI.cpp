#include "services/UserDataAPI.h"

namespace gridlark {

WssContent UserDataAPI::ABTestContent(int32_t p_TestIndex, const std::string& p_Group) {
    WssContent content;
    content.emplace_back("test", std::to_string(p_TestIndex));
    content.emplace_back("group", p_Group);
    return content;
}

void UserDataAPI::StatisticsReset(E_SudokuDifficulty p_Difficulty) {
    WssContent content;
    content.emplace_back("type",
                         p_Difficulty == E_SudokuDifficulty::daily_challenge ? "daily_challenge" : "normal");
    content.emplace_back("difficulty", std::to_string(static_cast<int32_t>(p_Difficulty) + 1));
    SendAPIRequest(E_WssEndPoint::statistics_reset, content);
}

void UserDataAPI::SetABTestValue(int32_t p_TestIndex, const std::string& p_Group) {
    QueueApiRequest(E_WssEndPoint::ab_test, ABTestContent(p_TestIndex, p_Group));
}

void UserDataAPI::ForceABTestValue(int32_t p_TestIndex, const std::string& p_Group) {
    SendAPIRequest(E_WssEndPoint::ab_test, ABTestContent(p_TestIndex, p_Group));
}

}  // namespace gridlark
