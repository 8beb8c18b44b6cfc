#pragma once
// The emoticons of the club chat.
#include "platform/core/DataAsset.h"

namespace gridlark {

class EmojisSO final : public platform::DataAsset {};

}  // namespace gridlark
