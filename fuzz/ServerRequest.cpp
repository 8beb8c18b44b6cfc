// Raw request texts as the local game server receives them: its request checker, then the end point
// behind it. The first byte holds flags: with its lowest bit set, a text ending in "}" gets a valid
// signature appended, so that the envelope and end point checks see it; the next bit asks for
// authentication first; the third nests the value after the text's first ":" in arrays or objects (the
// fourth bit picks which), past the depth bound by the four high bits times 4,096 levels, so that the
// bound before parsing is reached with and without a valid signature.
#include <string>

#include "RequestCheck.h"
#include "RequestProcessor.h"
#include "support/FuzzInput.h"

namespace {

using gridlark::testserver::SignatureOf;

std::string Nested(uint8_t p_flags, std::string_view p_text) {
    const size_t colon = p_text.find(':');
    if (colon == std::string_view::npos) return std::string(p_text);
    const size_t levels = static_cast<size_t>(p_flags >> 4) * 4096 + gridlark::testserver::kMaxRequestDepth;
    const bool objects = (p_flags & 8) != 0;
    std::string text(p_text.substr(0, colon + 1));
    for (size_t i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
    text += "0";
    for (size_t i = 0; i < levels; ++i) text += objects ? '}' : ']';
    text += p_text.substr(colon + 1);
    return text;
}

std::string RequestText(uint8_t p_flags, std::string p_rest) {
    if ((p_flags & 1) == 0 || !p_rest.ends_with('}')) return p_rest;
    std::string text(p_rest.substr(0, p_rest.size() - 1));
    text += ",\"request_signature\":\"" + SignatureOf(p_rest, GRIDLARK_SIGNING_CONSTANT) + "\"}";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 1) return 0;
    static const bool quiet = (gridlark::fuzz::QuietConsole(), true);
    (void)quiet;
    const uint8_t flags = p_data[0];
    std::string text(gridlark::fuzz::TextOf(p_data + 1, p_size - 1));
    if ((flags & 4) != 0) text = Nested(flags, text);
    gridlark::testserver::RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, (flags & 2) != 0);
    gridlark::testserver::ConnectionState connection;
    server.Handle(connection, RequestText(flags, std::move(text)));
    return 0;
}
