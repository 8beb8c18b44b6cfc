#pragma once
// The request signer: SHA-1 over a request text followed by the signing constant, a build setting that
// is the same for every request and environment. The constant is never logged.
#include <string>
#include <string_view>

namespace gridlark {

class Encrypt {
  public:
    // 40 lower-case hexadecimal digits.
    static std::string GetSHA1(std::string_view p_request);

  private:
    static constexpr std::string_view _secretKey = GRIDLARK_SIGNING_CONSTANT;
    static_assert(_secretKey.size() == 22, "the signing constant has 22 characters");
};

}  // namespace gridlark
