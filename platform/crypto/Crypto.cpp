/*
 * Hashes, derives keys, encrypts and decrypts with AES-256-CBC and converts Base64 through
 * OpenSSL. Malformed cipher text or Base64 is reported as false or an empty optional, while a
 * wrong key or IV size and failed hashing, key derivation or encryption throw. The decrypting
 * methods share DecryptInto, and the Base64 encoders, the streaming encryption among them, share
 * EncodeBase64. No state is kept between calls: each cipher operation makes its own context.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace gridlark::platform {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter frees the context on every way out, including the throws of the callers.
CipherContext NewCipher() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::bad_alloc();
    return ctx;
}

Bytes Digest(const EVP_MD* p_md, std::span<const uint8_t> p_data) {
    Bytes out(EVP_MD_get_size(p_md));
    unsigned int length = 0;
    if (EVP_Digest(p_data.data(), p_data.size(), out.data(), &length, p_md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    out.resize(length);
    return out;
}

// OpenSSL takes the key and IV as bare pointers without lengths, so a short one would be read past
// its end. This has to run before the cipher is initialised.
void CheckKeyAndIv(std::span<const uint8_t> p_key, std::span<const uint8_t> p_iv) {
    if (p_key.size() != Crypto::AesKeySize || p_iv.size() != Crypto::AesBlockSize) {
        throw std::invalid_argument("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    }
}

// Standard Base64 with at most two padding characters, at the end only. OpenSSL's decoder rejects
// every character outside the alphabet, spaces included, but takes '=' anywhere.
std::optional<Bytes> DecodeOneLine(std::string_view p_text) {
    if (p_text.size() % 4 != 0) return std::nullopt;
    const size_t firstPad = p_text.find('=');
    // Counts from the first '=' to the end: "QUI=" gives 1. "QQ=A" gives 2, and the search below
    // then finds the 'A' among the padding and rejects the text.
    const size_t padding = firstPad == std::string_view::npos ? 0 : p_text.size() - firstPad;
    if (padding > 2 || p_text.find_first_not_of('=', p_text.size() - padding) != std::string_view::npos)
        return std::nullopt;
    Bytes out(p_text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(p_text.data()),
                                  static_cast<int>(p_text.size()));
    if (n < 0) return std::nullopt;
    // OpenSSL decodes each padding character as a zero byte and counts it: "QQ==" yields n = 3,
    // less 2 for the padding, leaving the 1 real byte.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

// The plain bytes of p_cipher into o_out (a byte vector or a text); false when the cipher text is not
// whole blocks or its padding is wrong.
template <class Out>
bool DecryptInto(std::span<const uint8_t> p_cipher, std::span<const uint8_t> p_key,
                 std::span<const uint8_t> p_iv, Out& o_out) {
    CheckKeyAndIv(p_key, p_iv);
    // Padding makes even an empty plain text one block long, so empty cipher text cannot be valid.
    // This return leaves o_out as it was, whereas a failure further down clears it.
    if (p_cipher.empty() || p_cipher.size() % Crypto::AesBlockSize != 0) return false;
    CipherContext ctx = NewCipher();
    // The extra block is working room for OpenSSL; the size is cut to the real length at the end.
    // p_cipher must not point into o_out, which is resized and written here.
    o_out.resize(p_cipher.size() + Crypto::AesBlockSize);
    auto* out = reinterpret_cast<unsigned char*>(o_out.data());
    int length = 0, finalLength = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, p_key.data(), p_iv.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &length, p_cipher.data(), static_cast<int>(p_cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + length, &finalLength) != 1) {
        // The update step has already written bytes by the time the final step finds bad padding,
        // so they are dropped rather than left for the caller.
        o_out.clear();
        return false;
    }
    o_out.resize(static_cast<size_t>(length + finalLength));
    return true;
}

// Standard alphabet with padding; o_text holds 4 * ceil(n / 3) characters and one more place, which
// OpenSSL fills with a NUL (the next piece, or the string's own terminator, takes it).
void EncodeBase64(std::span<const uint8_t> p_data, char* o_text) {
    if (p_data.empty()) return;
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(o_text), p_data.data(), static_cast<int>(p_data.size()));
}

}  // namespace

Bytes Crypto::RandomBytes(size_t p_count) {
    Bytes out(p_count);
    if (p_count > 0 && RAND_bytes(out.data(), static_cast<int>(p_count)) != 1) {
        throw std::runtime_error("the secure random source failed");
    }
    return out;
}

Bytes Crypto::Md5(std::span<const uint8_t> p_data) { return Digest(EVP_md5(), p_data); }
Bytes Crypto::Sha1(std::span<const uint8_t> p_data) { return Digest(EVP_sha1(), p_data); }
std::string Crypto::Sha1Hex(std::span<const uint8_t> p_data) { return Hex(Sha1(p_data)); }

std::string Crypto::Hex(std::span<const uint8_t> p_data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(p_data.size() * 2);
    for (uint8_t b : p_data) {
        // High half first: 0xa7 gives digits[10] and digits[7], \"a7\".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

Bytes Crypto::Pbkdf2HmacSha1(std::span<const uint8_t> p_password, std::span<const uint8_t> p_salt,
                             int p_iterations, size_t p_length) {
    Bytes out(p_length);
    // The password goes in with its length, so zero bytes inside it count.
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(p_password.data()),
                          static_cast<int>(p_password.size()), p_salt.data(), static_cast<int>(p_salt.size()),
                          p_iterations, EVP_sha1(), static_cast<int>(p_length), out.data()) != 1) {
        throw std::runtime_error("key derivation failed");
    }
    return out;
}

Bytes Crypto::Aes256CbcEncrypt(std::span<const uint8_t> p_plain, std::span<const uint8_t> p_key,
                               std::span<const uint8_t> p_iv) {
    CheckKeyAndIv(p_key, p_iv);
    CipherContext ctx = NewCipher();
    // Padding adds 1 to 16 bytes, so one extra block is always enough: 15 plain bytes become 16,
    // and 16 become 32.
    Bytes out(p_plain.size() + AesBlockSize);
    int length = 0, finalLength = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, p_key.data(), p_iv.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &length, p_plain.data(), static_cast<int>(p_plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + length, &finalLength) != 1) {
        throw std::runtime_error("AES encryption failed");
    }
    out.resize(static_cast<size_t>(length + finalLength));
    return out;
}

void Crypto::Aes256CbcEncryptToBase64(std::span<const uint8_t> p_plain, std::span<const uint8_t> p_key,
                                      std::span<const uint8_t> p_iv, std::string& o_text) {
    CheckKeyAndIv(p_key, p_iv);
    // Whole cipher blocks and whole Base64 groups; small enough to stay in the cache between the steps.
    constexpr size_t kPiece = 3 * AesBlockSize * 1024;
    // The IV plus the padded cipher text. For 20 plain bytes that is 16 + (1 + 1) * 16 = 48, which
    // makes 4 * (50 / 3) = 64 characters.
    const size_t sealedLength = AesBlockSize + (p_plain.size() / AesBlockSize + 1) * AesBlockSize;
    // Sized in full before any encoding, because out walks through this storage and a later resize
    // could move it. p_plain must not point into o_text.
    o_text.resize(4 * ((sealedLength + 2) / 3));
    char* out = o_text.data();
    // The bytes not yet encoded (at most two left over from the last piece) followed by the next piece.
    std::array<uint8_t, 2 + kPiece + 2 * AesBlockSize> pending;
    // The IV goes through the same buffer as the cipher text because its 16 bytes do not fill
    // whole groups of three; encoded apart, it would leave padding in the middle of the line.
    std::copy(p_iv.begin(), p_iv.end(), pending.begin());
    size_t filled = p_iv.size();
    const auto encode = [&](bool p_last) {
        // Until the last call only whole groups of three are encoded, so '=' can appear only at
        // the end. After the first full piece 16 + 49152 = 49168 bytes are pending: 49167 are
        // encoded and 1 waits for the next piece.
        const size_t whole = p_last ? filled : filled / 3 * 3;
        EncodeBase64(std::span(pending).first(whole), out);
        out += 4 * ((whole + 2) / 3);
        // Moves the leftover to the front, where the next cipher bytes are appended to it.
        std::copy(pending.begin() + whole, pending.begin() + filled, pending.begin());
        filled -= whole;
    };
    CipherContext ctx = NewCipher();
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, p_key.data(), p_iv.data()) != 1)
        throw std::runtime_error("AES encryption failed");
    // An empty plain text skips the loop; the IV and one block of padding then give 32 bytes, or
    // 44 characters.
    for (size_t at = 0; at < p_plain.size(); at += kPiece) {
        const std::span<const uint8_t> piece = p_plain.subspan(at, std::min(kPiece, p_plain.size() - at));
        int length = 0;
        if (EVP_EncryptUpdate(ctx.get(), pending.data() + filled, &length, piece.data(),
                              static_cast<int>(piece.size())) != 1)
            throw std::runtime_error("AES encryption failed");
        filled += static_cast<size_t>(length);
        encode(false);
    }
    int length = 0;
    // Adds the last, padded block, which exists even when the plain text ends on a block boundary.
    if (EVP_EncryptFinal_ex(ctx.get(), pending.data() + filled, &length) != 1)
        throw std::runtime_error("AES encryption failed");
    filled += static_cast<size_t>(length);
    encode(true);
}

std::optional<Bytes> Crypto::Aes256CbcDecrypt(std::span<const uint8_t> p_cipher,
                                              std::span<const uint8_t> p_key, std::span<const uint8_t> p_iv) {
    Bytes out;
    if (!DecryptInto(p_cipher, p_key, p_iv, out)) return std::nullopt;
    return out;
}

bool Crypto::Aes256CbcDecryptInto(std::span<const uint8_t> p_cipher, std::span<const uint8_t> p_key,
                                  std::span<const uint8_t> p_iv, Bytes& o_plain) {
    return DecryptInto(p_cipher, p_key, p_iv, o_plain);
}

bool Crypto::Aes256CbcDecryptInto(std::span<const uint8_t> p_cipher, std::span<const uint8_t> p_key,
                                  std::span<const uint8_t> p_iv, std::string& o_text) {
    return DecryptInto(p_cipher, p_key, p_iv, o_text);
}

std::string Crypto::Base64Encode(std::span<const uint8_t> p_data) {
    std::string out;
    Base64Encode(p_data, out);
    return out;
}

void Crypto::Base64Encode(std::span<const uint8_t> p_data, std::string& o_text) {
    // Resized, never cleared: a text of about the same length as before is not filled twice.
    o_text.resize(4 * ((p_data.size() + 2) / 3));
    EncodeBase64(p_data, o_text.data());
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view p_text) {
    // Texts of this game are on one line: decoded as they stand, in one pass of the library's.
    if (auto out = DecodeOneLine(p_text)) return out;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // With no white space to remove, a second try would fail in the same way.
    if (std::none_of(p_text.begin(), p_text.end(), isSpace)) return std::nullopt;
    std::string joined;
    std::copy_if(p_text.begin(), p_text.end(), std::back_inserter(joined),
                 [&](char c) { return !isSpace(c); });
    // The length is tested again on the joined text: "QU I=" fails with 5 characters, but "QUI="
    // passes with 4.
    return DecodeOneLine(joined);
}

}  // namespace gridlark::platform
