// Raw request texts as the local game server receives them: its request checker, then the end point
// behind it. With the first byte's lowest bit set, a text ending in "}" gets a valid signature appended,
// so that the envelope and end point checks see it; the next bit asks for authentication first.
#include <string>

#include "RequestCheck.h"
#include "RequestProcessor.h"
#include "support/FuzzInput.h"

namespace {

using gridlark::testserver::SignatureOf;

std::string RequestText(uint8_t p_flags, std::string_view p_rest) {
    if ((p_flags & 1) == 0 || !p_rest.ends_with('}')) return std::string(p_rest);
    std::string text(p_rest.substr(0, p_rest.size() - 1));
    text += ",\"request_signature\":\"" + SignatureOf(p_rest, GRIDLARK_SIGNING_CONSTANT) + "\"}";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 1) return 0;
    static const bool quiet = (gridlark::fuzz::QuietConsole(), true);
    (void)quiet;
    gridlark::testserver::RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, (p_data[0] & 2) != 0);
    gridlark::testserver::ConnectionState connection;
    server.Handle(connection, RequestText(p_data[0], gridlark::fuzz::TextOf(p_data + 1, p_size - 1)));
    return 0;
}
