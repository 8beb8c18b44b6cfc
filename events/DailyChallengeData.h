#pragma once
// The state of one day's daily-challenge game.
#include <string>

#include "foundation/DateTimeUtils.h"

namespace gridlark {

class DailyChallengeData {
  public:
    platform::DateTime ChallengeDate() const {
        return DateTimeUtils::StringToDateOrMin(_challengeDate, "DailyChallengeData._challengeDate");
    }

  private:
    std::string _challengeDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
};

}  // namespace gridlark
