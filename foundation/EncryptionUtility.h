#pragma once
// The cipher of the data files: AES-256-CBC with PKCS#7 padding under a key derived with
// PBKDF2-HMAC-SHA1 (1000 iterations, the MD5 of the password as salt); a fresh random 16-byte IV
// stands in front of the cipher text, and texts are carried as one line of Base64.
//
// Errors are raised: std::invalid_argument for empty input ("EncryptionUtility: Data null",
// "EncryptionUtility: DataEncrypted null") and for a text that is not Base64, std::out_of_range for
// data shorter than its IV, std::runtime_error when the data does not decrypt under the password.
// The derived key is kept per password for the rest of the run; the files stay the same bytes.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

class EncryptionUtility {
  public:
    // With the game's own password (a build setting).
    static std::string EncryptString(std::string_view p_plainText);
    // An empty text is returned unchanged.
    static std::string EncryptString(std::string_view p_plainText, std::string_view p_password);
    // EncryptString with the game's own password into o_encryptedText, reusing its storage: a file of
    // megabytes is encrypted without fresh allocations or copies for each save.
    static void EncryptStringInto(std::string_view p_plainText, std::string& o_encryptedText);
    // With the game's own password; when that fails, or gives a text that is no valid JSON, once
    // more with the device's unique identifier as the password. An error of that try is passed on.
    static std::string DecryptString(std::string_view p_encryptedText);
    // DecryptString with the fallback, parsed into p_document: the root of the file's JSON, parsed
    // once; nothing when the text that opened is no JSON. Raises as DecryptString does.
    static std::optional<platform::JsonDocValue> DecryptDocument(std::string_view p_encryptedText,
                                                                 platform::JsonDocument& p_document);
    // The decrypted UTF8 text without trailing NUL characters.
    static std::string DecryptString(std::string_view p_encryptedText, std::string_view p_password);
    static platform::Bytes EncryptByteArray(std::span<const uint8_t> p_data, std::string_view p_password);
    static platform::Bytes DecryptByteArray(std::span<const uint8_t> p_data, std::string_view p_password);
    // The Base64 text of the raw text's UTF8 bytes.
    static void EncodeBase64(std::string_view p_rawText, std::string& o_encodedText);
};

}  // namespace gridlark
