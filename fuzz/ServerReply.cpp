// Server replies as the request hub takes them from the socket, and every reply handler of the request
// modules behind it. When the first byte names an end point and the rest is a JSON object, the object is
// sent as that end point's reply, so that each handler sees shapes of its own; otherwise the rest goes in
// as it stands.
#include <string>

#include "app/DataRegistry.h"
#include "app/RequestHub.h"
#include "foundation/DataManager.h"
#include "foundation/StoreTable.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/storage/JsonFields.h"
#include "services/ApiManager.h"
#include "services/E_WssEndPoint.h"
#include "services/RequestAutoId.h"
#include "support/FuzzWorld.h"

namespace {

using gridlark::fuzz::FuzzWorld;

gridlark::ApiManager& Hub() {
    static gridlark::ApiManager* hub = [] {
        FuzzWorld::Shared();
        gridlark::BuildDataRegistry(gridlark::E_GameEnvironment::Development);
        gridlark::ApiManager* built = gridlark::BuildRequestHub();
        FuzzWorld::Shared().engine().Frame();
        return built;
    }();
    return *hub;
}

std::string ReplyText(const uint8_t* p_data, size_t p_size) {
    const std::string_view rest = gridlark::fuzz::TextOf(p_data + 1, p_size - 1);
    const auto endPoints = gridlark::AllWssEndPoints();
    if (p_data[0] >= endPoints.size()) return std::string(rest);
    std::optional<gridlark::platform::Json> reply = gridlark::platform::ParseJson(rest);
    if (!reply || !reply->is_object()) return std::string(rest);
    (*reply)["response"] = gridlark::WssEndPointName(endPoints[p_data[0]]);
    return reply->dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 1) return 0;
    gridlark::ApiManager& hub = Hub();
    hub.ProcessSocketMessageHandle(ReplyText(p_data, p_size));
    FuzzWorld::Shared().engine().Frame();  // what the handlers left for the next frame
    // The next reply meets a fresh game again: stores at their defaults, no file and nothing queued.
    gridlark::DataManager::Instance->Stores().Erase(gridlark::StoreTable::E_EraseGroup::EraseAll);
    gridlark::platform::MainThreadQueue::Shared().Clear();
    gridlark::RequestAutoId::Reset();
    return 0;
}
