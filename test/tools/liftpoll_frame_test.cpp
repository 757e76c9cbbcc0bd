/*
 * Checks the Modbus RTU side of the poller: the CRC, building read requests, sorting a reply into
 * normal, exception, CRC error, incomplete or mismatch, the reply length to wait for, and the hex
 * text used for raw bytes. Bytes turns hex text into bytes. If the text does not parse, calling
 * value() on the empty optional throws and ends the test.
 */
#include "tools/liftpoll/HexText.h"
#include "tools/liftpoll/RtuFrame.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string_view>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view hex) { return ParseHex(hex).value(); }

TEST(LiftPollFrame, CrcCheckValue) {
  const std::string_view text = "123456789";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // 0x4B37 is the standard check value of the Modbus CRC-16 over the ASCII digits 1 to 9.
  EXPECT_EQ(Crc16(bytes), 0x4B37);
}

TEST(LiftPollFrame, ReadRequests) {
  // The request is the slave, function 0x04, the first register and the count as big-endian words,
  // then the CRC with its low byte first.
  EXPECT_EQ(FormatHex(MakeReadRequest({1, 0, 9})), "01 04 00 00 00 09 30 0C");
  EXPECT_EQ(FormatHex(MakeReadRequest({1, 0, 10})), "01 04 00 00 00 0A 70 0D");
}

struct ReplyCase {
  const char* Name;
  TReadRequest Request;
  std::string_view Received;
  TReplyKind Kind;
  std::uint8_t ExceptionCode;
  std::vector<std::uint16_t> Registers;
};

void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.Name; }

class LiftPollReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(LiftPollReply, IsClassified) {
  const ReplyCase& c = GetParam();
  const TReplyCheck check = CheckReply(c.Request, Bytes(c.Received));
  EXPECT_EQ(check.Kind, c.Kind);
  EXPECT_EQ(check.ExceptionCode, c.ExceptionCode);
  EXPECT_EQ(check.Registers, c.Registers);
}

// A reply may carry bytes past its expected end and still count as normal. An exception (function
// byte 0x84) from slave 1 is accepted when slave 0 was asked, but from any slave other than the
// one asked it is a mismatch. A byte count that differs from twice the asked count is also a
// mismatch, and a reply cut short is incomplete.
INSTANTIATE_TEST_SUITE_P(
    Table, LiftPollReply,
    testing::Values(
        ReplyCase{"FirstStart",
                  {1, 0, 9},
                  "01 04 12 00 01 00 01 61 4E 00 BC 00 00 00 01 00 01 00 01 00 01 8B D8",
                  TReplyKind::Normal,
                  0,
                  {1, 1, 0x614E, 0x00BC, 0, 1, 1, 1, 1}},
        ReplyCase{"OneRegister", {1, 5, 1}, "01 04 02 00 01 78 F0", TReplyKind::Normal, 0, {1}},
        ReplyCase{
            "ExtraBytesIgnored", {1, 5, 1}, "01 04 02 00 01 78 F0 FF", TReplyKind::Normal, 0, {1}},
        ReplyCase{"FunctionRefused", {1, 0, 1}, "01 84 02 C2 C1", TReplyKind::Exception, 2, {}},
        ReplyCase{"BadCount", {1, 0, 43}, "01 84 03 03 01", TReplyKind::Exception, 3, {}},
        ReplyCase{"BroadcastException", {0, 10, 1}, "01 84 02 C2 C1", TReplyKind::Exception, 2, {}},
        ReplyCase{"CrcWrong", {1, 5, 1}, "01 04 02 00 01 78 F1", TReplyKind::CrcError, 0, {}},
        ReplyCase{"Short", {1, 5, 1}, "01 04 02 00", TReplyKind::Incomplete, 0, {}},
        ReplyCase{"ShortException", {1, 5, 1}, "01 84 02", TReplyKind::Incomplete, 0, {}},
        ReplyCase{"OtherSlave", {2, 5, 1}, "01 04 02 00 01 78 F0", TReplyKind::Mismatch, 0, {}},
        ReplyCase{
            "OtherCount", {1, 5, 2}, "01 04 02 00 01 78 F0 00 00", TReplyKind::Mismatch, 0, {}},
        ReplyCase{
            "ExceptionOfOtherSlave", {2, 0, 1}, "01 84 02 C2 C1", TReplyKind::Mismatch, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LiftPollFrame, ExpectedLengthFollowsTheFunctionByte) {
  // 89 is the slave, function and byte count (3), plus 42 registers of 2 bytes (84), plus the CRC
  // (2). Once the function byte shows an exception, the length drops to 5. A normal reply for zero
  // registers is 3 + 0 + 2.
  EXPECT_EQ(ExpectedReplyLength({1, 0, 42}, {}), 89u);
  EXPECT_EQ(ExpectedReplyLength({1, 0, 42}, Bytes("01 84")), 5u);
  EXPECT_EQ(ExpectedReplyLength({1, 0, 0}, Bytes("01 04")), 5u);
}

TEST(LiftPollHex, ParsesAndFormats) {
  EXPECT_EQ(Bytes("01 04 00 0a"), (std::vector<std::uint8_t>{1, 4, 0, 10}));
  EXPECT_EQ(Bytes("0104000A"), (std::vector<std::uint8_t>{1, 4, 0, 10}));
  EXPECT_EQ(Bytes("01:04,ff"), (std::vector<std::uint8_t>{1, 4, 255}));
  // ParseHex refuses an odd number of digits, a pair split by a separator, a non-hex digit, and
  // text that holds no bytes.
  EXPECT_FALSE(ParseHex("0"));
  EXPECT_FALSE(ParseHex("0 1"));
  EXPECT_FALSE(ParseHex("0g"));
  EXPECT_FALSE(ParseHex(""));
  EXPECT_FALSE(ParseHex("  "));
  EXPECT_EQ(FormatHex(Bytes("ab 00 7F")), "AB 00 7F");
}

}  // namespace
