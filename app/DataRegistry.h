#pragma once
// Builds the data registry as the game's first scene holds it: every store created once, a kept-alive
// object "DataManager" with the registry component, the registry's references set and its store table
// filled. The registry wakes at once (DataManager::Instance is set) and loads the stores when it starts,
// in the next frame.
#include "foundation/GameEnvironment.h"

namespace gridlark {

class DataManager;

DataManager* BuildDataRegistry(E_GameEnvironment p_environment);

}  // namespace gridlark
