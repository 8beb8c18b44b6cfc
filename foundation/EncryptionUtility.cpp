#include "foundation/EncryptionUtility.h"

#include <array>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "platform/device/Device.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {
namespace {

using platform::Bytes;
using platform::Crypto;

constexpr int KeyIterations = 1000;
using Key = std::array<uint8_t, Crypto::AesKeySize>;

std::string_view BuiltInPassword() { return GRIDLARK_DATA_PASSWORD; }

// The password as ASCII: every character outside ASCII becomes '?' (one per UTF16 unit).
Bytes AsciiBytes(std::string_view p_text) {
    Bytes out;
    out.reserve(p_text.size());
    for (unsigned char c : p_text) {
        if (c < 0x80) {
            out.push_back(c);
        } else if ((c & 0xC0) != 0x80) {  // the lead byte of a multi-byte character
            out.push_back('?');
            if ((c & 0xF8) == 0xF0) out.push_back('?');  // beyond the basic plane: two UTF16 units
        }
    }
    return out;
}

// Deriving costs 1000 rounds of HMAC; every save and load would pay it on the main thread.
const Key& DerivedKey(std::string_view p_password) {
    static std::mutex mutex;
    static std::unordered_map<std::string, Key> keys;
    std::lock_guard lock(mutex);
    auto [it, added] = keys.try_emplace(std::string(p_password));
    if (added) {
        const Bytes salt = Crypto::Md5(AsciiBytes(p_password));
        const Bytes key =
            Crypto::Pbkdf2HmacSha1(platform::AsBytes(p_password), salt, KeyIterations, Crypto::AesKeySize);
        std::copy(key.begin(), key.end(), it->second.begin());
    }
    return it->second;
}

// The first try of a file: the game's password. A wrong key passes the padding check now and then,
// so its callers also count a text that is no JSON as a failure.
std::optional<std::string> TryGamePassword(std::string_view p_encryptedText) {
    try {
        return EncryptionUtility::DecryptString(p_encryptedText, BuiltInPassword());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A fresh IV, then the cipher text, as Base64; an empty text stays empty.
void EncryptInto(std::string_view p_plainText, std::string_view p_password, std::string& o_encryptedText) {
    if (p_plainText.empty()) {
        o_encryptedText.clear();
        return;
    }
    const Bytes iv = Crypto::RandomBytes(Crypto::AesBlockSize);
    Crypto::Aes256CbcEncryptToBase64(platform::AsBytes(p_plainText), DerivedKey(p_password), iv,
                                     o_encryptedText);
}

// The IV, then the cipher text, opened into o_plain (bytes or a text).
template <class Plain>
void DecryptData(std::span<const uint8_t> p_data, std::string_view p_password, Plain& o_plain) {
    if (p_data.empty()) throw std::invalid_argument("EncryptionUtility: DataEncrypted null");
    if (p_data.size() < Crypto::AesBlockSize)
        throw std::out_of_range("EncryptionUtility: the data is shorter than its IV");
    if (!Crypto::Aes256CbcDecryptInto(p_data.subspan(Crypto::AesBlockSize), DerivedKey(p_password),
                                      p_data.first(Crypto::AesBlockSize), o_plain))
        throw std::runtime_error("EncryptionUtility: the data does not decrypt with this password");
}

}  // namespace

void EncryptionUtility::EncryptStringInto(std::string_view p_plainText, std::string& o_encryptedText) {
    EncryptInto(p_plainText, BuiltInPassword(), o_encryptedText);
}

std::string EncryptionUtility::EncryptString(std::string_view p_plainText) {
    return EncryptString(p_plainText, BuiltInPassword());
}

std::string EncryptionUtility::EncryptString(std::string_view p_plainText, std::string_view p_password) {
    std::string encrypted;
    EncryptInto(p_plainText, p_password, encrypted);
    return encrypted;
}

std::string EncryptionUtility::DecryptString(std::string_view p_encryptedText) {
    if (auto plain = TryGamePassword(p_encryptedText);
        plain && platform::JsonNestsWithin(*plain) && nlohmann::json::accept(*plain))
        return *plain;
    return DecryptString(p_encryptedText, platform::Device::UniqueIdentifier());
}

std::optional<platform::JsonDocValue> EncryptionUtility::DecryptDocument(std::string_view p_encryptedText,
                                                                         platform::JsonDocument& p_document) {
    if (auto plain = TryGamePassword(p_encryptedText)) {
        if (auto root = p_document.Parse(*plain)) return root;
    }
    return p_document.Parse(DecryptString(p_encryptedText, platform::Device::UniqueIdentifier()));
}

std::string EncryptionUtility::DecryptString(std::string_view p_encryptedText, std::string_view p_password) {
    const std::optional<Bytes> data = Crypto::Base64Decode(p_encryptedText);
    if (!data) throw std::invalid_argument("EncryptionUtility: the text is not Base64");
    std::string text;
    DecryptData(*data, p_password, text);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

Bytes EncryptionUtility::EncryptByteArray(std::span<const uint8_t> p_data, std::string_view p_password) {
    if (p_data.empty()) throw std::invalid_argument("EncryptionUtility: Data null");
    const Bytes iv = Crypto::RandomBytes(Crypto::AesBlockSize);
    const Bytes cipher = Crypto::Aes256CbcEncrypt(p_data, DerivedKey(p_password), iv);
    Bytes out;
    out.reserve(iv.size() + cipher.size());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

Bytes EncryptionUtility::DecryptByteArray(std::span<const uint8_t> p_data, std::string_view p_password) {
    Bytes plain;
    DecryptData(p_data, p_password, plain);
    return plain;
}

void EncryptionUtility::EncodeBase64(std::string_view p_rawText, std::string& o_encodedText) {
    o_encodedText = Crypto::Base64Encode(platform::AsBytes(p_rawText));
}

}  // namespace gridlark
