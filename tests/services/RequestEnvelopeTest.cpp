// The signed request texts, byte for byte, checked against a raw SHA-1 and the test server's own check.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BackendTestKit.h"
#include "RequestCheck.h"
#include "services/E_APIError.h"
#include "services/E_WssEndPoint.h"
#include "services/Encrypt.h"
#include "services/WebSocketsManager.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

// Builds WssRequest objects under a pinned clock and compares their finished text with literals,
// working out the expected signature from the literal text plus the signing constant. Ids come
// from RequestAutoId, a counter the requests share, so a case that expects a particular id depends
// on where the counter stands when the request is built. Further tests cover the name lookups of
// end points and errors, and the masking of access tokens.
constexpr const char* kConstant = GRIDLARK_SIGNING_CONSTANT;

class RequestEnvelopeTest : public testing::BackendFixture {
  protected:
    // The clock is pinned before a request is built, because the text carries request_time and the
    // signature covers it. The 3, 7 and 9 in the expected time show that single digits are padded.
    RequestEnvelopeTest() {
        clock().SetUtcNow(DateTime(2024, 3, 7, 7, 5, 3, 0, DateTimeKind::Utc));
        clock().SetLocalOffset(platform::TimeSpan::FromHours(2));  // the device's local time is 09:05:03
    }

    // The finished text must be the signed text with the signature member before its closing brace.
    static void ExpectSignedAs(const WssRequest& p_request, const std::string& p_signedText) {
        // The hash runs over the text with its closing brace still on, followed by the constant.
        // It comes from the test kit and not from Encrypt, so Encrypt is not checked against
        // itself.
        const std::string signature = testing::RawSha1Hex(p_signedText + kConstant);
        EXPECT_EQ(p_request.requestSignature, signature);
        // The last character is cut off, so p_signedText has to end with the object's closing
        // brace.
        EXPECT_EQ(p_request.requestMessage, p_signedText.substr(0, p_signedText.size() - 1) +
                                                ",\"request_signature\":\"" + signature + "\"}");
        const testserver::CheckedRequest checked =
            testserver::CheckEnvelope(p_request.requestMessage, kConstant);
        EXPECT_TRUE(checked.Passed()) << checked.error << ": " << checked.detail;
    }
};

TEST_F(RequestEnvelopeTest, TextsAreWrittenByteForByteAndSignedOverThoseBytes) {
    struct Case {
        const char* name;
        E_WssEndPoint endPoint;
        std::optional<WssContent> content;
        std::string signedText;
    };
    const std::string tail = R"("request_id":"1","request_time":"2024-03-07 09:05:03"})";
    // The request's own keys follow its name in the order given. In the last case 0xFF and the
    // cut-off 0xC3 give one U+FFFD each, and the three bytes ED A0 80 give three. Its literals are
    // split because a b or c right after a hex escape would be read as another hex digit.
    const Case cases[] = {
        {"no keys of its own", E_WssEndPoint::user_reload, std::nullopt,
         R"({"request":"user_reload",)" + tail},
        {"texts, numbers, an absent text", E_WssEndPoint::level_complete,
         WssContent{{"type", std::string("normal")},
                    {"time", 95},
                    {"mistakes", -2},
                    {"date", std::monostate{}},
                    {"big", INT32_MIN}},
         R"({"request":"level_complete","type":"normal","time":95,"mistakes":-2,"date":null,"big":-2147483648,)" +
             tail},
        {"escapes", E_WssEndPoint::club_chat,
         WssContent{{"text", std::string("a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f")}},
         R"({"request":"club_chat","text":"a\"b\\c/d\b\f\n\r\t\u0001\u001f)"
         "\x7f"
         R"(",)" +
             tail},
        {"separators of lines and the next-line control", E_WssEndPoint::club_chat,
         WssContent{{"text", std::string("x\xC2\x85y\xE2\x80\xA8z\xE2\x80\xA9")}},
         R"({"request":"club_chat","text":"x\u0085y\u2028z\u2029",)" + tail},
        {"other text unescaped in UTF8", E_WssEndPoint::club_chat,
         WssContent{{"text", std::string("Zoë 日本語 \xF0\x9F\x98\x80 \xC2\xA0")}},
         R"({"request":"club_chat","text":"Zoë 日本語 )"
         "\xF0\x9F\x98\x80 \xC2\xA0"
         R"(",)" +
             tail},
        {"bytes that are not UTF8 become U+FFFD", E_WssEndPoint::club_chat,
         WssContent{{"text", std::string("a\xFF"
                                         "b\xC3"
                                         "c\xED\xA0\x80")}},
         "{\"request\":\"club_chat\",\"text\":\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"
         "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"," +
             tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects id 1; without the reset the second request would carry 2.
        RequestAutoId::Reset();
        const WssRequest request(c.endPoint, c.content);
        EXPECT_EQ(request.requestEndPoint, c.endPoint);
        EXPECT_EQ(request.requestId, 1);
        EXPECT_FALSE(request.isProcessed);
        ExpectSignedAs(request, c.signedText);
    }
}

TEST_F(RequestEnvelopeTest, RegisterAndAuthCarryMinusOneAndDrawNoId) {
    const WssRequest auth(E_WssEndPoint::user_auth, WssContent{{"user_id", 100001},
                                                               {"access_token", std::string("a-b-c")},
                                                               {"app_version", std::string("1.0.0")}});
    ExpectSignedAs(auth,
                   R"({"request":"user_auth","user_id":100001,"access_token":"a-b-c","app_version":"1.0.0",)"
                   R"("request_id":"-1","request_time":"2024-03-07 09:05:03"})");
    EXPECT_EQ(auth.requestId, -1);
    EXPECT_EQ(WssRequest(E_WssEndPoint::user_register, std::nullopt).requestId, -1);
    // Two requests were built before this one and it still gets 1, so neither of them used up an
    // id.
    EXPECT_EQ(WssRequest(E_WssEndPoint::level_start, std::nullopt).requestId, 1);
    EXPECT_EQ(WssRequest(E_WssEndPoint::level_start, std::nullopt).requestId, 2);
}

TEST_F(RequestEnvelopeTest, SignatureIsFortyLowerHexDigitsAndFollowsEveryByte) {
    EXPECT_EQ(Encrypt::GetSHA1("abc"), testing::RawSha1Hex(std::string("abc") + kConstant));
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string signature = Encrypt::GetSHA1("text " + std::to_string(i));
        ASSERT_EQ(signature.size(), 40u);
        EXPECT_EQ(signature.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(signature);
    }
    EXPECT_EQ(seen.size(), 64u);
    // Some digest of these starts with a byte below 16: its leading zero is kept.
    bool leadingZero = false;
    // A first digit is 0 about once in 16 texts, so a set of 64 contains one with a chance of
    // about 98 in 100. Which text supplies it depends on the signing constant.
    for (int i = 0; i < 64 && !leadingZero; ++i)
        leadingZero = Encrypt::GetSHA1("text " + std::to_string(i))[0] == '0';
    EXPECT_TRUE(leadingZero);
    EXPECT_NE(Encrypt::GetSHA1(R"({"a":"1","b":"2"})"), Encrypt::GetSHA1(R"({"b":"2","a":"1"})"));
}

TEST_F(RequestEnvelopeTest, EveryEndPointHasItsWireNameAndUnknownNamesAreNotValues) {
    EXPECT_EQ(AllWssEndPoints().size(), 60u);  // 0 to 57 without 18, and the three above 997
    for (E_WssEndPoint endPoint : AllWssEndPoints()) {
        EXPECT_EQ(WssEndPointFromName(WssEndPointName(endPoint)), endPoint);
    }
    EXPECT_EQ(static_cast<int>(E_WssEndPoint::free_coins), 19);
    EXPECT_EQ(WssEndPointName(E_WssEndPoint::win_streak_reward_claim), "win_streak_reward_claim");
    EXPECT_EQ(static_cast<int>(*WssEndPointFromName("already_processed")), 998);
    EXPECT_FALSE(WssEndPointFromName("Level_start"));
    EXPECT_FALSE(WssEndPointFromName(""));
    // The gap at 18 has an empty name, so the empty name looked up above must not lead back to a
    // value.
    EXPECT_EQ(WssEndPointName(static_cast<E_WssEndPoint>(18)), "");
    EXPECT_EQ(APIErrorFromName("help_is_full"), E_APIError::help_is_full);
    EXPECT_EQ(APIErrorFromName("incomplete_request"), E_APIError::incomplete_request);
    // An unknown error name gives none, where the end point lookup gives an empty optional.
    EXPECT_EQ(APIErrorFromName("HELP_IS_FULL"), E_APIError::none);
}

TEST_F(RequestEnvelopeTest, CounterResetsAndNeverReissuesAnIdAWaitingRequestHolds) {
    // The argument is the next id to hand out, as 57 shows below, and 0 is raised to 1.
    RequestAutoId::Reset(0);
    EXPECT_EQ(RequestAutoId::Peek(), 1);
    RequestAutoId::Reset(57);
    EXPECT_EQ(RequestAutoId::Id(), 57);
    EXPECT_EQ(RequestAutoId::Id(), 58);

    StartGame();
    // The ids drawn above moved the counter on; from the start again, the three requests take 1, 2
    // and 3.
    RequestAutoId::Reset();
    for (int i = 0; i < 3; ++i) Queue().QueueRequest(WssRequest(E_WssEndPoint::level_start, std::nullopt));
    Queue().ProcessRequest(2);
    RequestAutoId::Reset();  // as after the start-up replay: 1 and 3 still wait for their replies
    // A waiting request holds 1, so the counter passes on to 2, which is free once processed; then
    // it passes over 3 and gives 4.
    EXPECT_EQ(WssRequest(E_WssEndPoint::level_start, std::nullopt).requestId, 2);
    EXPECT_EQ(WssRequest(E_WssEndPoint::level_start, std::nullopt).requestId, 4);
}

TEST(AccessTokenMask, TokenValuesNeverReachTheLogText) {
    struct Case {
        std::string in, out;
    };
    // Numbers and null become the same quoted mask as texts, and nested keys are found too. An
    // escaped quote does not end a value, the words used as a value are left alone, and an
    // unterminated value is masked to the end of the text with a closing quote added.
    const Case cases[] = {
        {R"({"response":"user_register","user_id":7,"access_token":"s3-cr-et"})",
         R"({"response":"user_register","user_id":7,"access_token":"***"})"},
        {R"({"a":{"access_token" : "x\"y","b":[{"access_token":12}]},"access_token":null})",
         R"({"a":{"access_token" : "***","b":[{"access_token":"***"}]},"access_token":"***"})"},
        {R"({"text":"access_token","n":1})", R"({"text":"access_token","n":1})"},
        {R"({"access_token":"unterminated)", R"({"access_token":"***")"},
        {"plain text", "plain text"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskAccessTokens(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace gridlark
