/*
 * Checks the frames built by ZelvorFrames byte for byte, and the functions that judge the
 * gateway's answers. Sent seals an addressed frame, which appends its checksum, and copies the
 * sendable bytes. GoldenFrames is shared by two tests: one compares hex texts, the other checks
 * that each checksummed frame sums to zero modulo 256. The remaining tests build answers byte by
 * byte and change single bytes to show which check rejects them.
 */
#include "gateway/ZelvorFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "gateway/tests/TestFrames.h"
#include "test/gateway/ByteText.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const MacAddress kMac = StrToMac("00-1A-2B-3C-4D-5E");

Bytes Sent(TAddressedFrame frame) {
  frame.Seal();
  const auto bytes = frame.Sendable();
  return Bytes(bytes.begin(), bytes.end());
}

struct GoldenFrame {
  const char* name;
  Bytes frame;
  // The loop block has an empty text; its bytes are checked in
  // LoopBlockCarriesThePatternFromItsStart.
  std::string hex;  // empty: checked elsewhere
};

// Every frame kind the toolkit sends, byte for byte.
std::vector<GoldenFrame> GoldenFrames() {
  const Bytes gap5{5};
  const Bytes ip{192, 168, 1, 210};
  std::string zeros;
  // Sixty zero bytes fill offsets 9 to 68: the short write is always 69 bytes, and its four IP
  // bytes end at offset 8.
  for (int i = 9; i < 69; ++i) zeros += " 00";
  return {
      {"discovery", DiscoveryRequest(), "5A 45 4C 56 4F 52 5F 46 49 4E 44 5F 31 00 00 00"},
      {"addressed R", Sent(TAddressedFrame('R', kMac)), "52 00 1A 2B 3C 4D 5E 00 00 00 82"},
      {"addressed W of gap 5",
       Sent(TAddressedFrame('W', kMac, GkslField::ConfigOffset(GkslField::SymbolGap), gap5)),
       "57 00 1A 2B 3C 4D 5E 15 00 01 62 05"},
      {"short R", ShortRestartFrame(), "52 00 00 00 AE"},
      {"short W of an IP address", ShortWriteFrame(GkslField::ConfigOffset(GkslField::Ip), ip),
       "57 01 00 04 69 C0 A8 01 D2" + zeros},
      {"DIN restart, password cut to 15", DinRestartFrame(kMac, "ABCDEFGHIJKLMNOPQRST"),
       "52 00 1A 2B 3C 4D 5E 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 00"},
      {"loop block", Sent(LoopBlockFrame(kMac, 0)), ""},
      {"state query", Sent(StateQueryFrame(kMac, false)), "53 00 1A 2B 3C 4D 5E 00 00 00 81"},
      {"state query clearing errors", Sent(StateQueryFrame(kMac, true)),
       "43 00 1A 2B 3C 4D 5E 00 00 00 91"},
      {"RTS passive", Sent(RtsFrame(kMac, 1)), "54 00 1A 2B 3C 4D 5E 00 00 01 7E 01"},
      {"relay on", RelayFrame(kMac, true), "4E 00 1A 2B 3C 4D 5E 00 00 00 02 00 FF 85"},
      {"relay off", RelayFrame(kMac, false), "4E 00 1A 2B 3C 4D 5E 00 00 00 02 00 00 84"},
      {"open serial channel", OpenSerialChannelFrame(kMac, 1),
       "42 00 1A 2B 3C 4D 5E 01 00 00 06 00 00 FF FF FF 00 8E"},
      {"channel exchange with a byte", ChannelExchangeFrame(kMac, 2, 0x0102, 0x31),
       "50 00 1A 2B 3C 4D 5E 02 02 01 01 31 4D"},
      {"channel exchange without a byte", ChannelExchangeFrame(kMac, 3, 0, std::nullopt),
       "50 00 1A 2B 3C 4D 5E 03 00 00 00 81"},
  };
}

TEST(ZelvorFrames, GoldenBytes) {
  for (const GoldenFrame& golden : GoldenFrames()) {
    SCOPED_TRACE(golden.name);
    if (!golden.hex.empty()) {
      EXPECT_EQ(HexText(golden.frame), golden.hex);
    }
  }
}

TEST(ZelvorFrames, EveryChecksummedFrameSumsToZero) {
  for (const GoldenFrame& golden : GoldenFrames()) {
    const std::string name = golden.name;
    // The discovery request and the DIN restart frame are skipped, so they are not held to the
    // zero sum.
    if (name == "discovery" || name.starts_with("DIN restart")) continue;
    SCOPED_TRACE(name);
    EXPECT_TRUE(SumsToZero(golden.frame));
  }
}

TEST(ZelvorFrames, LoopBlockCarriesThePatternFromItsStart) {
  const Bytes frame = Sent(LoopBlockFrame(kMac, 250));
  // 11 header bytes, then 64 pattern bytes from offset 11 to 74.
  ASSERT_EQ(frame.size(), 75u);
  EXPECT_EQ(HexText(std::span(frame).first(11)), "4C 00 1A 2B 3C 4D 5E 00 00 40 E8");
  EXPECT_EQ(frame[11], 250);
  // The pattern counts up from its start: offset 16 holds 250+5 = 255, and offset 17 wraps to 0.
  EXPECT_EQ(frame[16], 255);
  EXPECT_EQ(frame[17], 0) << "the pattern wraps modulo 256";
  // The last pattern byte is 250+63 = 313, and 313 mod 256 is 57.
  EXPECT_EQ(frame[74], 57);
}

TEST(ZelvorFrames, AddressedWriteDataIsCutTo64Bytes) {
  const Bytes data(70, 0x11);
  const Bytes frame = Sent(TAddressedFrame('W', kMac, 0, data));
  EXPECT_EQ(frame.size(), 75u);
  // The length byte at offset 9 holds 64, not 70; 11 header bytes plus 64 data bytes make the 75.
  EXPECT_EQ(frame[9], 64);
  EXPECT_TRUE(SumsToZero(frame));
}

TEST(ZelvorFrames, ShortWriteAlwaysGoesOutWith69Bytes) {
  const Bytes four{1, 2, 3, 4};
  const Bytes frame = ShortWriteFrame(0, four);
  ASSERT_EQ(frame.size(), 69u);
  EXPECT_EQ(frame[3], 4);
  for (std::size_t i = 9; i < 69; ++i) EXPECT_EQ(frame[i], 0) << i;
  EXPECT_EQ(ShortWriteFrame(0, Bytes(64, 1)).size(), 69u);
  // Byte 3 is the short frame's length, and 70 data bytes are cut to 64.
  EXPECT_EQ(ShortWriteFrame(0, Bytes(70, 1))[3], 64) << "cut to 64 like the addressed frame";
}

TEST(ZelvorFrames, DinWriteCarriesTheConfigurationBlock) {
  ZEL_FIND_INFO_GKSL_DIN edited;
  for (std::size_t i = 0; i < edited.bytes.size(); ++i)
    edited.bytes[i] = static_cast<std::uint8_t>(i);
  const Bytes frame = DinWriteFrame(kMac, "pass", edited);
  ASSERT_EQ(frame.size(), 122u);
  EXPECT_EQ(HexText(std::span(frame).first(23)),
            "77 00 1A 2B 3C 4D 5E 70 61 73 73 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(frame[23], 2) << "record byte 2 first";
  // Offsets 23 to 120 carry record bytes 2 to 99, and offset 121 is left for the checksum.
  EXPECT_EQ(frame[120], 99) << "record byte 99 last";
  EXPECT_TRUE(SumsToZero(frame));
}

TEST(ZelvorFrames, ChecksumIsTheTwosComplementOfTheSum) {
  // 0x52 plus 0xAE is 0x100, which is zero modulo 256.
  EXPECT_EQ(ZeroSumChecksum(Bytes{0x52, 0, 0, 0}), 0xAE);
  EXPECT_EQ(ZeroSumChecksum(Bytes{}), 0);
  EXPECT_EQ(ZeroSumChecksum(Bytes{0x80, 0x80}), 0);
  // 300 ones sum to 300, 300 mod 256 is 44, and 256−44 is 212.
  EXPECT_EQ(ZeroSumChecksum(Bytes(300, 1)), 256 - 300 % 256);
}

TEST(ZelvorFrames, DiscoveryFamilyDigit) {
  EXPECT_EQ(DiscoveryRequest(3)[12], '3');
  EXPECT_EQ(DiscoveryRequest().size(), 16u);
}

TEST(ZelvorAnswers, AcknowledgementIsExactlyLetterOK) {
  struct Case {
    Bytes answer;
    std::uint8_t letter;
    bool acknowledges;
  };
  // Only the exact three bytes "letter, O, K" acknowledge: a swapped, extended, shortened,
  // lower-case-mismatched or empty answer does not.
  const std::vector<Case> cases = {
      {TextBytes("ROK"), 'R', true},
      {TextBytes("wOK"), 'w', true},
      {TextBytes("RKO"), 'R', false},
      {TextBytes("ROK!"), 'R', false},
      {TextBytes("RO"), 'R', false},
      {TextBytes("wOK"), 'W', false},
      {{}, 'R', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsAcknowledgement(c.answer, c.letter), c.acknowledges) << HexText(c.answer);
}

TEST(ZelvorAnswers, ClassifiedByLengthFirstAndFirstByteSecond) {
  struct Case {
    std::size_t length;
    std::uint8_t first;
    TAnswerKind kind;
  };
  // Only 132 and 102 bytes are known lengths; with a known length, a wrong first byte gives
  // Unintelligible rather than Unknown.
  const std::vector<Case> cases = {
      {132, 'I', TAnswerKind::Gksl},    {132, 'i', TAnswerKind::Unintelligible},
      {102, 'i', TAnswerKind::GkslDin}, {102, 'I', TAnswerKind::Unintelligible},
      {133, 'I', TAnswerKind::Unknown}, {101, 'i', TAnswerKind::Unknown},
      {3, 'R', TAnswerKind::Unknown},   {1, 'I', TAnswerKind::Unknown},
  };
  for (const Case& c : cases) {
    Bytes answer(c.length, 0);
    answer[0] = c.first;
    EXPECT_EQ(ClassifyAnswer(answer), c.kind) << c.length << " " << c.first;
  }
  EXPECT_EQ(ClassifyAnswer(Bytes{}), TAnswerKind::Unknown);
  // FromAnswer also rejects a datagram that has the right length but the wrong first byte.
  EXPECT_FALSE(ZEL_FIND_INFO_GKSL::FromAnswer(Bytes(132, 'i')));
  EXPECT_FALSE(ZEL_FIND_INFO_GKSL_DIN::FromAnswer(Bytes(102, 'I')));
}

TEST(ZelvorTestAnswers, LoopAnswer) {
  Bytes answer(67, 0);
  // 64 pattern bytes from offset 3 make a 67-byte answer; the pattern starts at 200.
  for (int i = 0; i < 64; ++i) answer[3 + i] = static_cast<std::uint8_t>(200 + i);
  EXPECT_TRUE(LoopAnswerMatches(answer, 200));
  EXPECT_FALSE(LoopAnswerMatches(answer, 201)) << "another pattern";
  answer.push_back(0);
  // One extra byte is enough to reject it, even with the pattern intact.
  EXPECT_FALSE(LoopAnswerMatches(answer, 200)) << "68 bytes";
}

TEST(ZelvorTestAnswers, OpenChannelAnswer) {
  Bytes answer(25, 0);
  answer[0] = 'B';
  answer[1] = 7;
  answer[2] = 21;
  answer[24] = ZeroSumChecksum(std::span(answer).first(24));
  EXPECT_TRUE(OpenChannelAnswerGood(answer, 7));
  EXPECT_FALSE(OpenChannelAnswerGood(answer, 8)) << "another sequence";
  Bytes badSum = answer;
  // Changing byte 5 without changing the checksum breaks the zero sum.
  badSum[5] = 1;
  EXPECT_FALSE(OpenChannelAnswerGood(badSum, 7));
  Bytes badMark = answer;
  badMark[2] = 22;
  // The checksum is lowered by the same one that byte 2 was raised by, so only the check of byte 2
  // can reject this answer.
  badMark[24] -= 1;
  EXPECT_FALSE(OpenChannelAnswerGood(badMark, 7));
}

// A "P" answer as a gateway builds it: m bytes delivered.
Bytes ChannelAnswer(std::uint8_t sequence, std::uint16_t counter, const Bytes& delivered) {
  // 11 header bytes, then the m delivered bytes, then a checksum byte: 12 + m in all.
  Bytes answer(12 + delivered.size(), 0);
  answer[0] = 'P';
  answer[1] = sequence;
  answer[3] = static_cast<std::uint8_t>(counter);
  answer[4] = static_cast<std::uint8_t>(counter >> 8);
  answer[10] = static_cast<std::uint8_t>(delivered.size());
  std::copy(delivered.begin(), delivered.end(), answer.begin() + 11);
  // Byte 2 holds the size less four; for two delivered bytes, 14 − 4 = 10.
  answer[2] = static_cast<std::uint8_t>(answer.size() - 4);
  answer.back() = ZeroSumChecksum(std::span(answer).first(answer.size() - 1));
  return answer;
}

TEST(ZelvorTestAnswers, ChannelAnswerDeliversItsBytesOnlyWhenGood) {
  const Bytes good = ChannelAnswer(5, 0x0203, {'1', '2'});
  const auto data = ChannelAnswerData(good, 5, 0x0203);
  ASSERT_TRUE(data);
  EXPECT_EQ(Bytes(data->begin(), data->end()), TextBytes("12"));

  EXPECT_FALSE(ChannelAnswerData(good, 6, 0x0203)) << "another sequence";
  EXPECT_FALSE(ChannelAnswerData(good, 5, 0x0204)) << "another data counter";
  Bytes pastTheEnd = good;
  pastTheEnd[2] = 200;
  EXPECT_FALSE(ChannelAnswerData(pastTheEnd, 5, 0x0203)) << "length byte points past the datagram";
  Bytes tooMany = ChannelAnswer(5, 0x0203, {'1'});
  tooMany[10] = 50;
  // Byte 10 went from 1 to 50, a rise of 49, so lowering the checksum by 49 keeps the sum at zero
  // and leaves only the count to fail.
  tooMany.back() -= 49;
  EXPECT_FALSE(ChannelAnswerData(tooMany, 5, 0x0203)) << "more bytes announced than carried";
  // Sequence and counter are chosen to match the 'P' bytes, so only the short length can reject
  // it.
  EXPECT_FALSE(ChannelAnswerData(Bytes(10, 'P'), 'P', 0x5050)) << "too short to hold a count";
}

}  // namespace
