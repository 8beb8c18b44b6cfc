#pragma once
// The request module of the player's switches, language, name, avatar and push token.
#include "services/ApiModule.h"

namespace gridlark {

class SettingsAPI : public ApiModule {};

}  // namespace gridlark
