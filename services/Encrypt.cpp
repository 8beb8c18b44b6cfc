/*
 * Appends the signing constant directly to the request text, with no separator, and returns the
 * SHA-1 of the joined bytes.
 */
#include "services/Encrypt.h"

#include "platform/crypto/Crypto.h"

namespace gridlark {

std::string Encrypt::GetSHA1(std::string_view p_request) {
    std::string bytes;
    bytes.reserve(p_request.size() + _secretKey.size());
    bytes.append(p_request).append(_secretKey);
    return platform::Crypto::Sha1Hex(platform::AsBytes(bytes));
}

}  // namespace gridlark
