// The tokens the privacy pages are opened with: the access token's last piece, and the Base64 text that
// names it with the player id.
#include <gtest/gtest.h>

#include <string>

#include "BackendTestKit.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/PrivacyOptionsSaveSO.h"

namespace gridlark {
namespace {

class PrivacyTokensTest : public testing::BackendFixture {};

TEST_F(PrivacyTokensTest, TheDeletionTokenIsTheAccessTokensLastPieceAndTheDataTokenNamesItWithTheId) {
    StartGame();
    struct Case {
        std::string accessToken;
        int32_t userId;
        std::string deletion, data;
    };
    for (const Case& c : {Case{"a-b-c", 57, "c", "VkVYQS1jLTU3"},  // VEXA-c-57
                          Case{"wholetoken", 8, "wholetoken", "VkVYQS13aG9sZXRva2VuLTg="},
                          Case{"trailing-", 1, "", "VkVYQS0tMQ=="}}) {
        SCOPED_TRACE(c.accessToken);
        User().userAuthToken = c.accessToken;
        User().userId = c.userId;
        const PrivacyOptionsDataSO& privacy = *DataManager::PrivacyOptionsData();
        EXPECT_EQ(privacy.UserId(), std::to_string(c.userId));
        EXPECT_EQ(privacy.DeletionToken(), c.deletion);
        EXPECT_EQ(privacy.DataAccessToken(), c.data);
    }
}

// Switching personalised advertisements on again stores it, so a later start keeps the choice.
TEST_F(PrivacyTokensTest, ThePersonalisedAdsChoiceIsStoredEitherWay) {
    StartGame();
    PrivacyOptionsDataSO& privacy = *DataManager::PrivacyOptionsData();
    privacy.SetUsingPersonalizedAdsStatus(false);
    privacy.SetUsingPersonalizedAdsStatus(true);
    QuitGame();
    StartGame();
    EXPECT_TRUE(DataManager::PrivacyOptionsData()->IsUsingPersonalizedAds());
    DataManager::PrivacyOptionsData()->SetUsingPersonalizedAdsStatus(false);
    QuitGame();
    StartGame();
    EXPECT_FALSE(DataManager::PrivacyOptionsData()->IsUsingPersonalizedAds());
}

}  // namespace
}  // namespace gridlark
