/*
 * Hands a new asset to the current engine, whose store owns it.
 */
#include "platform/core/DataAsset.h"

#include "platform/core/Engine.h"

namespace gridlark::platform {

void DataAsset::Keep(std::unique_ptr<DataAsset> asset) { Engine::Current().assets().Add(std::move(asset)); }

}  // namespace gridlark::platform
