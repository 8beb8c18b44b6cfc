/*
 * Checks the crypto helpers in three ways: against fixed known answers, against OpenSSL's own
 * encoder, and by round trips through the matching decoder or decryptor. FromHex turns hex
 * constants into input bytes, and Crypto::Hex turns results back into text for comparison. Input
 * that cannot be decoded is expected to give an empty optional, while a key of the wrong length is
 * expected to throw. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "platform/crypto/Crypto.h"

namespace gridlark::platform {
namespace {

// Takes two digits at a time, so "6bc1" gives 0x6b and 0xc1. The bound i + 1 < size drops an odd
// last digit and gives no bytes for an empty string.
Bytes FromHex(std::string_view p_hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < p_hex.size(); i += 2)
        out.push_back(std::stoi(std::string(p_hex.substr(i, 2)), nullptr, 16));
    return out;
}

TEST(CryptoTest, DigestsMatchTheirPublishedVectors) {
    EXPECT_EQ(Crypto::Hex(Crypto::Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Sha1Hex(AsBytes("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crypto::Sha1Hex(AsBytes("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Crypto::Hex(Crypto::Pbkdf2HmacSha1(AsBytes("password"), AsBytes("salt"), 1, 20)),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    // Same password and salt as above, so only the iteration count, 4096 instead of 1, changes the
    // key. The 20 bytes asked for print as 40 hex digits.
    EXPECT_EQ(Crypto::Hex(Crypto::Pbkdf2HmacSha1(AsBytes("password"), AsBytes("salt"), 4096, 20)),
              "4b007901b765489abead49d926f721d065a429c1");
}

TEST(CryptoTest, AesCbcMatchesTheStandardVectorAndPadsToWholeBlocks) {
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const Bytes cipher = Crypto::Aes256CbcEncrypt(plain, key, iv);
    ASSERT_EQ(cipher.size(), 32u) << "a whole block of padding follows a whole block of text";
    // The known answer covers the first block only. The second holds the encrypted padding and is
    // checked by the decryption below.
    EXPECT_EQ(Crypto::Hex(std::span(cipher).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(Crypto::Aes256CbcDecrypt(cipher, key, iv), plain);
    // Padding adds at least one byte: lengths 0, 1 and 15 fill one block of 16, and 17 needs 32.
    for (size_t n : {0u, 1u, 15u, 17u}) {
        const Bytes text(n, 'x');
        const Bytes c = Crypto::Aes256CbcEncrypt(text, key, iv);
        EXPECT_EQ(c.size(), (n / 16 + 1) * 16);
        EXPECT_EQ(Crypto::Aes256CbcDecrypt(c, key, iv), text);
    }
    // 31 bytes are no whole number of blocks, and empty input lacks even the padding block that an
    // empty text would have.
    EXPECT_EQ(Crypto::Aes256CbcDecrypt(std::span(cipher).first(31), key, iv), std::nullopt);
    EXPECT_EQ(Crypto::Aes256CbcDecrypt({}, key, iv), std::nullopt);
    EXPECT_THROW(Crypto::Aes256CbcEncrypt(plain, std::span(key).first(16), iv), std::invalid_argument);
}

TEST(CryptoTest, Base64EncoderAgreesWithOpenSslAndReusesItsText) {
    const Bytes data = Crypto::RandomBytes(4099);
    std::string reused = "left over from an earlier, much longer text of the same buffer";
    // The lengths leave remainders 0, 1 and 2 after division by three. The drop from 4099 to 12
    // and then 0 shows that no earlier text stays in the reused buffer.
    for (size_t length : {0, 1, 2, 3, 4, 5, 47, 48, 49, 4096, 4097, 4098, 4099, 12, 0}) {
        const std::span<const uint8_t> part = std::span(data).first(length);
        // Four characters for each group of three bytes begun: length 4 gives 4 * (6 / 3) = 8.
        // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
        std::string expected(4 * ((length + 2) / 3), '\0');
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()), part.data(),
                        static_cast<int>(length));
        EXPECT_EQ(Crypto::Base64Encode(part), expected) << length;
        Crypto::Base64Encode(part, reused);
        EXPECT_EQ(reused, expected) << length;
    }
    // Every byte value in every position of a group.
    Bytes all(256 * 3);
    // The group number plus 0, 85 or 170, modulo 256: group 100 holds 100, 185 and 14.
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i / 3 + (i % 3) * 85);
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(all)), all);
}

TEST(CryptoTest, Base64OnOneLineAndStrictDecoding) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (auto [raw, text] : vectors) {
        EXPECT_EQ(Crypto::Base64Encode(AsBytes(raw)), text);
        const auto decoded = Crypto::Base64Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), raw);
    }
    const Bytes big = Crypto::RandomBytes(3000);
    const std::string text = Crypto::Base64Encode(big);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Crypto::Base64Decode(text), big);
    EXPECT_EQ(Crypto::Base64Decode("Zm9v\nYmFy\n"), Crypto::Base64Decode("Zm9vYmFy"));
    EXPECT_EQ(Crypto::Base64Decode(" Zg==\r\n"), Crypto::Base64Decode("Zg=="));
    // The last entry gives its length because the literal contains a NUL, which would otherwise
    // end the view after two characters.
    const std::string_view bads[] = {"Zm9",       "Zm9v!",
                                     "Z===",      "=Zm9",
                                     "Zm=v",      "Zg==Zg==",
                                     "Zm9v====",  "Zm9vYm!y",
                                     "{\"a\":1}", "\xff\xfe\xfd\xfc",
                                     "Zm9v Ym=y", std::string_view("Zm\0v", 4)};
    for (std::string_view bad : bads) {
        EXPECT_EQ(Crypto::Base64Decode(bad), std::nullopt) << bad;
    }
}

TEST(CryptoTest, RandomBytesDiffer) {
    EXPECT_EQ(Crypto::RandomBytes(16).size(), 16u);
    EXPECT_NE(Crypto::RandomBytes(16), Crypto::RandomBytes(16));
}

}  // namespace
}  // namespace gridlark::platform
