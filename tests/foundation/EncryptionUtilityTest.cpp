/*
 * Checks the file cipher against a second implementation, so an error made alike in encrypting and
 * decrypting cannot cancel itself out. Texts pass between the two in both directions; their common
 * form is Base64 over a 16-byte IV followed by the AES-256-CBC data. The other tests cover
 * decrypting without a given password, which tries the game's password and the device's id, then
 * the removal of trailing zero bytes and the exact error messages.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <string>

#include "foundation/EncryptionUtility.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using platform::Bytes;

// The file cipher written out again from its definition, with raw OpenSSL calls only.
struct IndependentCipher {
    std::string password;

    // The salt is the MD5 digest of the password itself, so the same password gives the same key
    // each time and the file needs to carry no salt. PBKDF2 with SHA-1 and 1000 rounds stretches
    // it to the 32 bytes of an AES-256 key.
    std::vector<unsigned char> Key() const {
        unsigned char salt[EVP_MAX_MD_SIZE];
        unsigned int saltLength = 0;
        EVP_Digest(password.data(), password.size(), salt, &saltLength, EVP_md5(), nullptr);
        std::vector<unsigned char> key(32);
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                          static_cast<int>(saltLength), 1000, EVP_sha1(), 32, key.data());
        return key;
    }

    std::string Decrypt(const std::string& p_base64) const {
        std::vector<unsigned char> raw(p_base64.size());
        int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(p_base64.data()),
                                static_cast<int>(p_base64.size()));
        // EVP_DecodeBlock counts each '=' as a zero byte, so those are taken off. A text of 44
        // characters with one '=' decodes to 33, and 44 - 42 - 1 = 1 leaves 32.
        n -= static_cast<int>(p_base64.size() - p_base64.find_last_not_of('=') - 1);
        // The padding adds at least one byte, so even a short text fills one block after the IV:
        // 16 + 16 = 32.
        EXPECT_GE(n, 32);
        EXPECT_EQ((n - 16) % 16, 0);
        const auto key = Key();
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::vector<unsigned char> out(n);
        int length = 0, final = 0;
        // The IV is the first 16 bytes of the data, which is why the buffer's start is passed for
        // it and decryption begins 16 bytes further on.
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), raw.data());
        EVP_DecryptUpdate(ctx, out.data(), &length, raw.data() + 16, n - 16);
        // The final call checks the padding and returns 0 when it does not fit, as it mostly does
        // not with a wrong key.
        const int ok = EVP_DecryptFinal_ex(ctx, out.data() + length, &final);
        EVP_CIPHER_CTX_free(ctx);
        EXPECT_EQ(ok, 1);
        return std::string(out.begin(), out.begin() + length + final);
    }

    std::string Encrypt(const std::string& p_plain) const {
        const auto key = Key();
        // Room for the IV, the text and at most one whole block of padding.
        std::vector<unsigned char> data(16 + p_plain.size() + 16);
        // A fixed IV of 0, 7, 14 up to 105. The utility can open this text only by reading the IV
        // from the data.
        for (int i = 0; i < 16; ++i) data[i] = static_cast<unsigned char>(i * 7);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int length = 0, final = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), data.data());
        EVP_EncryptUpdate(ctx, data.data() + 16, &length,
                          reinterpret_cast<const unsigned char*>(p_plain.data()),
                          static_cast<int>(p_plain.size()));
        EVP_EncryptFinal_ex(ctx, data.data() + 16 + length, &final);
        EVP_CIPHER_CTX_free(ctx);
        data.resize(16 + length + final);
        // Four characters for each three bytes begun. The 42 bytes of kJson pad to 48, with the IV
        // 64, and 4 * (66 / 3) = 88 characters. EVP_EncodeBlock also writes a zero behind them,
        // which falls on the string's own terminator.
        std::string text(4 * ((data.size() + 2) / 3), '\0');
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                        static_cast<int>(data.size()));
        return text;
    }
};

const std::string kJson = R"({"_experience":0,"_coins":1000,"_hints":5})";

class EncryptionUtilityTest : public testing::TempDataDir {};

TEST_F(EncryptionUtilityTest, FilesFollowTheCipherDefinitionBothWays) {
    const std::string password = GRIDLARK_DATA_PASSWORD;
    ASSERT_EQ(password.size(), 17u);
    const IndependentCipher independent{password};
    const std::string first = EncryptionUtility::EncryptString(kJson);
    const std::string second = EncryptionUtility::EncryptString(kJson);
    EXPECT_NE(first, second) << "every encryption draws a new IV";
    // The Base64 text is one line, without the breaks some encoders insert.
    EXPECT_EQ(first.find('\n'), std::string::npos);
    EXPECT_EQ(independent.Decrypt(first), kJson);
    EXPECT_EQ(independent.Decrypt(second), kJson);
    EXPECT_EQ(EncryptionUtility::DecryptString(first), kJson);
    EXPECT_EQ(EncryptionUtility::DecryptString(independent.Encrypt(kJson)), kJson);
    EXPECT_EQ(EncryptionUtility::DecryptString(independent.Encrypt(kJson), password), kJson);
}

TEST_F(EncryptionUtilityTest, AFileOfTheDevicePasswordOpensThroughTheFallback) {
    const std::string deviceId = "0123456789abcdef0123456789abcdef";
    // The id must be set before decrypting, because DecryptString without a password takes its
    // second password from the device.
    SetDeviceId(deviceId);
    const std::string text = EncryptionUtility::EncryptString(kJson, deviceId);
    EXPECT_EQ(EncryptionUtility::DecryptString(text), kJson);
    const std::string foreign = EncryptionUtility::EncryptString(kJson, "someone else's");
    std::string result;
    // Two outcomes are right here: an error, or other bytes when a wrong key happens to pass the
    // padding check. The test therefore asks only that the plain text does not appear.
    try {
        result = EncryptionUtility::DecryptString(foreign);
    } catch (const std::runtime_error&) {
        result = "error";
    }
    EXPECT_NE(result, kJson) << "neither password opens another password's file";
}

TEST_F(EncryptionUtilityTest, AWrongKeyThatPassesThePaddingCheckStillFallsBack) {
    const std::string deviceId = "fedcba9876543210fedcba9876543210";
    SetDeviceId(deviceId);
    // Roughly one IV in 256 makes the game's key produce valid padding for the device's file.
    std::string text;
    std::string garbage;
    // Each pass encrypts with a new IV until the game's password opens the result without an
    // error. About 256 passes are expected, so 50000 misses in a row are practically out of the
    // question.
    for (int attempt = 0; attempt < 50000 && text.empty(); ++attempt) {
        std::string candidate = EncryptionUtility::EncryptString(kJson, deviceId);
        try {
            garbage = EncryptionUtility::DecryptString(candidate, GRIDLARK_DATA_PASSWORD);
            text = candidate;
        } catch (const std::runtime_error&) {
        }
    }
    ASSERT_FALSE(text.empty());
    EXPECT_NE(garbage, kJson);
    // Valid padding under the first password must not be taken as success, or this call would
    // return the garbage found above.
    EXPECT_EQ(EncryptionUtility::DecryptString(text), kJson);
}

TEST_F(EncryptionUtilityTest, TrailingNulCharactersAreRemoved) {
    const std::string padded = kJson + std::string(3, '\0');
    EXPECT_EQ(EncryptionUtility::DecryptString(EncryptionUtility::EncryptString(padded)), kJson);
    // The length is given because a plain literal would end at the zero. Only zeros at the end are
    // cut; this one inside stays.
    const std::string inner = std::string("a\0b", 3);
    EXPECT_EQ(EncryptionUtility::DecryptString(EncryptionUtility::EncryptString(inner, "p"), "p"), inner);
}

// Returns the message only for the asked error type. Another type gets a prefix, so a comparison
// fails and still shows what was thrown.
template <class E>
std::string MessageOf(const std::function<void()>& p_call) {
    try {
        p_call();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("another error: ") + e.what();
    }
    return "no error";
}

TEST_F(EncryptionUtilityTest, EmptyAndBrokenInputRaiseTheirErrors) {
    // An empty string encrypts to an empty string without an error, unlike the empty byte array
    // below.
    EXPECT_EQ(EncryptionUtility::EncryptString(""), "");
    EXPECT_EQ(MessageOf<std::invalid_argument>([] { EncryptionUtility::EncryptByteArray({}, "p"); }),
              "EncryptionUtility: Data null");
    EXPECT_EQ(MessageOf<std::invalid_argument>([] { EncryptionUtility::DecryptByteArray({}, "p"); }),
              "EncryptionUtility: DataEncrypted null");
    EXPECT_EQ(MessageOf<std::invalid_argument>([] { EncryptionUtility::DecryptString(""); }),
              "EncryptionUtility: DataEncrypted null")
        << "an empty file fails with both passwords";
    EXPECT_EQ(MessageOf<std::invalid_argument>([] { EncryptionUtility::DecryptString("not base64!", "p"); }),
              "EncryptionUtility: the text is not Base64");
    // "AAAA" is valid Base64 but decodes to three bytes, fewer than the 16 of the IV.
    EXPECT_EQ(MessageOf<std::out_of_range>([] { EncryptionUtility::DecryptString("AAAA", "p"); }),
              "EncryptionUtility: the data is shorter than its IV");
    const std::string text = EncryptionUtility::EncryptString(kJson, "right");
    // A wrong key passes the padding check about once in 256 fresh IVs, and then opens into other bytes.
    std::string opened;
    const std::string wrong =
        MessageOf<std::runtime_error>([&] { opened = EncryptionUtility::DecryptString(text, "wrong"); });
    if (wrong == "no error") {
        EXPECT_NE(opened, kJson);
    } else {
        EXPECT_EQ(wrong, "EncryptionUtility: the data does not decrypt with this password");
    }
    // 24 characters decode to 18 bytes: the IV and two more. That is no whole block, so it fails
    // even with the right password.
    EXPECT_EQ(
        MessageOf<std::runtime_error>([&] { EncryptionUtility::DecryptString(text.substr(0, 24), "right"); }),
        "EncryptionUtility: the data does not decrypt with this password");
}

TEST_F(EncryptionUtilityTest, EncodeBase64) {
    std::string out;
    // Eleven bytes make three full groups and one of two bytes, hence 16 characters ending in one
    // '='.
    EncryptionUtility::EncodeBase64("VEXA-abc-42", out);
    EXPECT_EQ(out, "VkVYQS1hYmMtNDI=");
}

}  // namespace
}  // namespace gridlark
