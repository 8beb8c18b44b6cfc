#pragma once
// Thin wrappers over OpenSSL: AES-256-CBC with PKCS#7 padding, PBKDF2-HMAC-SHA1, SHA-1, MD5, a secure
// random source and Base64. Nothing here keeps or logs key material.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gridlark::platform {

using Bytes = std::vector<uint8_t>;

inline std::span<const uint8_t> AsBytes(std::string_view p_text) {
    return {reinterpret_cast<const uint8_t*>(p_text.data()), p_text.size()};
}

class Crypto {
  public:
    static constexpr size_t AesKeySize = 32;
    static constexpr size_t AesBlockSize = 16;

    // p_count bytes from the system's cryptographically secure generator.
    static Bytes RandomBytes(size_t p_count);
    static Bytes Md5(std::span<const uint8_t> p_data);
    static Bytes Sha1(std::span<const uint8_t> p_data);
    // 40 lower-case hexadecimal digits.
    static std::string Sha1Hex(std::span<const uint8_t> p_data);
    static std::string Hex(std::span<const uint8_t> p_data);
    static Bytes Pbkdf2HmacSha1(std::span<const uint8_t> p_password, std::span<const uint8_t> p_salt,
                                int p_iterations, size_t p_length);

    // Key of 32 bytes and IV of 16 bytes; the cipher text is padded to whole blocks.
    static Bytes Aes256CbcEncrypt(std::span<const uint8_t> p_plain, std::span<const uint8_t> p_key,
                                  std::span<const uint8_t> p_iv);
    // The IV followed by the cipher text, as one line of Base64 into o_text (its storage reused). One
    // pass over the text in cache-sized pieces: a data file of megabytes is neither copied nor held twice.
    static void Aes256CbcEncryptToBase64(std::span<const uint8_t> p_plain, std::span<const uint8_t> p_key,
                                         std::span<const uint8_t> p_iv, std::string& o_text);
    // Nothing when the cipher text is not whole blocks or its padding is not valid (a wrong key, as a rule).
    static std::optional<Bytes> Aes256CbcDecrypt(std::span<const uint8_t> p_cipher,
                                                 std::span<const uint8_t> p_key,
                                                 std::span<const uint8_t> p_iv);
    // The same into bytes or a text (the data files' JSON) without another copy; false as above.
    static bool Aes256CbcDecryptInto(std::span<const uint8_t> p_cipher, std::span<const uint8_t> p_key,
                                     std::span<const uint8_t> p_iv, Bytes& o_plain);
    static bool Aes256CbcDecryptInto(std::span<const uint8_t> p_cipher, std::span<const uint8_t> p_key,
                                     std::span<const uint8_t> p_iv, std::string& o_text);

    // Standard alphabet with padding, on one line.
    static std::string Base64Encode(std::span<const uint8_t> p_data);
    // The same into o_text, reusing its storage.
    static void Base64Encode(std::span<const uint8_t> p_data, std::string& o_text);
    // Nothing when the text is not Base64 (line breaks and spaces are skipped).
    static std::optional<Bytes> Base64Decode(std::string_view p_text);
};

}  // namespace gridlark::platform
