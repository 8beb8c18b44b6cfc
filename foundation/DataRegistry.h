#pragma once
// Builds the data registry as the game's first scene holds it: every store created once, a kept-alive
// object "DataManager" with the registry component, and the registry's references set. The registry
// wakes at once (DataManager::Instance is set) and loads the stores when it starts, in the next frame.
#include "foundation/GameEnvironment.h"

namespace gridlark {

class DataManager;

DataManager* BuildDataRegistry(E_GameEnvironment p_environment);

}  // namespace gridlark
