// The virtual gateway as the toolkit meets it: records, writes, restarts, test commands, and
// everything it must ignore.
#include "gksl_sim_frames.h"

#include "support/Codec1251.h"
#include "tools/gksl-sim/VirtualGateway.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

// Starting value of the manual clock, so a restart requested at once falls due at 1000 + 500 =
// 1500, which the restart test checks through RestartDueMs.
constexpr std::uint64_t kNow = 1000;
// Delay between an accepted "R" and the moment Tick applies the written settings; tests move the
// clock by exactly this amount.
constexpr std::uint32_t kRestartMs = 500;
// Differs from kFirstMac only in the last byte (0x5F instead of 0x5E), so frames built for it are
// well formed but addressed to no gateway under test.
constexpr Mac kOtherMac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F};

TGatewaySetup GatewaySetup(TModel model = TModel::Ethernet, TFirmware firmware = {1, 7}) {
  TGatewaySetup setup;
  setup.Model = model;
  setup.Ip = IpAddress{{127, 0, 0, 10}};
  setup.Mac = MacAddress{kFirstMac};
  setup.Firmware = firmware;
  setup.Password = "секрет";
  return setup;
}

// Wraps one gateway on the loop plug with its own clock; time moves only when a test adds to `now`
// and calls Tick, so restarts happen exactly when a test says.
struct TGatewayUnderTest {
  explicit TGatewayUnderTest(const TGatewaySetup& setup = GatewaySetup())
      : gateway(setup, TPlug::Loop, kRestartMs) {}

  // An empty result means the gateway stayed silent; the arrival tells the gateway whether the
  // datagram came to its own address or to the broadcast address.
  std::optional<Frame> Ask(const Frame& request, TArrival arrival = TArrival::OwnAddress) {
    return gateway.Handle(request, arrival, now);
  }
  // Sends a restart with no data, then moves the clock by exactly the restart delay, the first
  // moment Tick reports the restart done. Being a void helper, a failed ASSERT here ends only this
  // helper, not the calling test.
  void Restart() {
    ASSERT_EQ(Ask(Addressed('R', kFirstMac, 0)), Ack('R'));
    now += kRestartMs;
    ASSERT_TRUE(gateway.Tick(now));
  }

  TVirtualGateway gateway;
  std::uint64_t now = kNow;
};

// ---- discovery and records ----

struct DiscoveryCase {
  TModel model;
  TArrival arrival;
  bool searchOn;
  bool answers;
};

// Names each table row in test output, for example "din broadcast search off".
void PrintTo(const DiscoveryCase& c, std::ostream* out) {
  *out << (c.model == TModel::Din ? "din" : "e")
       << (c.arrival == TArrival::Broadcast ? " broadcast" : " own")
       << (c.searchOn ? " search on" : " search off");
}

class GkslSimDiscovery : public testing::TestWithParam<DiscoveryCase> {};

// Only a broadcast search to a gateway with its search switched off stays unanswered; a discovery
// sent to the gateway's own address always gets the record.
TEST_P(GkslSimDiscovery, AnswersWithItsRecordUnlessBroadcastSearchIsOff) {
  const DiscoveryCase c = GetParam();
  TGatewayUnderTest g(GatewaySetup(c.model));
  if (!c.searchOn) {
    // Switch the search off in the stored configuration and restart so it takes effect.
    if (c.model == TModel::Din) {
      // On the DIN model bit 0x20 of record byte 46 allows network discovery; the test clears it
      // in a copy of the reported record and writes the whole block back with the access password.
      Frame record = g.gateway.Reported().Data();
      record[46] &= static_cast<std::uint8_t>(~0x20);
      ASSERT_EQ(g.Ask(DinWrite(kFirstMac, Utf8ToCp1251("секрет"), record)), Ack('w'));
      ASSERT_EQ(g.Ask(DinRestart(kFirstMac, Utf8ToCp1251("секрет"))), Ack('R'));
    } else {
      // Parameter 34 lands in record byte 35 (parameters are offset by one from record bytes, byte
      // 0 being the letter); writing 0x01 keeps the RS-485 bit of the default 0x21 and drops the
      // broadcast-search bit.
      ASSERT_TRUE(g.Ask(Addressed('W', kFirstMac, 34, {0x01})));
      ASSERT_EQ(g.Ask(Addressed('R', kFirstMac, 0)), Ack('R'));
    }
    // The written search setting takes effect only after the restart, so the clock is moved past
    // the restart delay before searching.
    g.now += kRestartMs;
    ASSERT_TRUE(g.gateway.Tick(g.now));
  }
  const auto answer = g.Ask(Discovery(), c.arrival);
  ASSERT_EQ(answer.has_value(), c.answers);
  if (!answer) return;
  // The DIN record is 102 bytes starting with lowercase "i", the Ethernet record 132 bytes
  // starting with "I".
  EXPECT_EQ(answer->size(), c.model == TModel::Din ? 102u : 132u);
  EXPECT_EQ((*answer)[0], c.model == TModel::Din ? 'i' : 'I');
}

INSTANTIATE_TEST_SUITE_P(
    Table, GkslSimDiscovery,
    testing::Values(DiscoveryCase{TModel::Ethernet, TArrival::Broadcast, true, true},
                    DiscoveryCase{TModel::Ethernet, TArrival::OwnAddress, true, true},
                    DiscoveryCase{TModel::Ethernet, TArrival::Broadcast, false, false},
                    DiscoveryCase{TModel::Ethernet, TArrival::OwnAddress, false, true},
                    DiscoveryCase{TModel::Din, TArrival::Broadcast, true, true},
                    DiscoveryCase{TModel::Din, TArrival::OwnAddress, true, true},
                    DiscoveryCase{TModel::Din, TArrival::Broadcast, false, false},
                    DiscoveryCase{TModel::Din, TArrival::OwnAddress, false, true}));

// A search is exactly 16 bytes: the fixed text, the family byte and three zero bytes. A different
// family, one byte more, one byte less or a non-zero last byte each get no answer.
TEST(GkslSimDiscovery, OnlyFamilyOneWithThreeZeroBytesIsASearch) {
  TGatewayUnderTest g;
  EXPECT_FALSE(g.Ask(Discovery('2')));
  Frame longer = Discovery();
  longer.push_back(0);
  EXPECT_FALSE(g.Ask(longer));
  Frame shorter = Discovery();
  shorter.pop_back();
  EXPECT_FALSE(g.Ask(shorter));
  Frame dirty = Discovery();
  dirty[15] = 1;
  EXPECT_FALSE(g.Ask(dirty));
}

TEST(GkslSimRecord, EthernetRecordHoldsPlausibleSettings) {
  TGatewaySetup setup = GatewaySetup();
  setup.Text = "Лифт №1";
  // Constructed without a restart delay, since only the initial record is read here.
  const Frame record = TVirtualGateway(setup, TPlug::Loop).Reported().Data();
  ASSERT_EQ(record.size(), 132u);
  // Record layout: IP in bytes 2..5, MAC in 6..11, mask in 12..15.
  EXPECT_EQ(Frame(record.begin() + 2, record.begin() + 6), (Frame{127, 0, 0, 10}));
  EXPECT_EQ(Frame(record.begin() + 6, record.begin() + 12),
            Frame(kFirstMac.begin(), kFirstMac.end()));
  EXPECT_EQ(Frame(record.begin() + 12, record.begin() + 16), (Frame{255, 255, 255, 0}));
  // Little-endian 16-bit value from the last two MAC bytes: 0x4D * 256 + 0x5E = 19806.
  EXPECT_EQ(record[20] | record[21] << 8, 0x4D * 256 + 0x5E);  // serial number from the MAC
  EXPECT_EQ(record[33] | record[34] << 8, 650);                // 9600 baud
  EXPECT_EQ(record[35], 0x21);                                 // RS-485, broadcast search
  const std::string text = Utf8ToCp1251("Лифт №1");
  // The text is stored in Windows-1251 from byte 36, so the expected bytes are converted the same
  // way; the cast to long is for iterator arithmetic.
  EXPECT_EQ(std::string(record.begin() + 36, record.begin() + 36 + static_cast<long>(text.size())),
            text);
  // A zero byte follows the text.
  EXPECT_EQ(record[36 + text.size()], 0);
  // Bytes 129 and 130 hold the firmware version, minor first (7, then 1 for firmware 1.7); byte
  // 131 is the processor code.
  EXPECT_EQ(record[129], 7);
  EXPECT_EQ(record[130], 1);
  EXPECT_EQ(record[131], 0x81);
  // Without a text the identifier field is all 0xFF.
  const Frame empty = TVirtualGateway(GatewaySetup(), TPlug::Loop).Reported().Data();
  EXPECT_EQ(Frame(empty.begin() + 36, empty.begin() + 52), Frame(16, 0xFF));
}

// Firmware {2, 5} shows up as byte 100 = 5 and byte 101 = 2, again minor first.
TEST(GkslSimRecord, DinRecordHoldsPlausibleSettings) {
  TGatewaySetup setup = GatewaySetup(TModel::Din, {2, 5});
  setup.TcpPort = 4001;
  const Frame record = TVirtualGateway(setup, TPlug::Loop).Reported().Data();
  ASSERT_EQ(record.size(), 102u);
  EXPECT_EQ(record[0], 'i');
  EXPECT_EQ(Frame(record.begin() + 6, record.begin() + 12),
            Frame(kFirstMac.begin(), kFirstMac.end()));
  // The DIN record holds the serial number as zero-terminated decimal text from byte 20, here
  // "19806", read as a C string up to its terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[20])),
            std::to_string(0x4D * 256 + 0x5E));
  EXPECT_EQ(record[46] & 0x20, 0x20);  // network discovery allowed
  // 32-bit little-endian 9600 in bytes 81..84; the TCP port 4001 follows in bytes 85..86.
  EXPECT_EQ(record[81] | record[82] << 8 | record[83] << 16 | record[84] << 24, 9600);
  EXPECT_EQ(record[85] | record[86] << 8, 4001);
  EXPECT_EQ(record[91] | record[92] << 8, 9600);
  EXPECT_EQ(record[100], 5);
  EXPECT_EQ(record[101], 2);
}

// ---- writes ----

TEST(GkslSimWrite, TheSymbolGapFrameWritesOneByteAndAnswersTheWholeRecord) {
  TGatewayUnderTest g;
  // Written byte by byte: "W", the MAC, parameter 0x0015 = 21, N = 1, checksum 0x62, data 5. The
  // other bytes sum to 414, which is 0x9E modulo 256, and 0x100 - 0x9E = 0x62.
  const Frame frame{0x57, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x15, 0x00, 0x01, 0x62, 0x05};
  // Sent to the broadcast address: the MAC inside the frame picks the gateway.
  const auto answer = g.Ask(frame, TArrival::Broadcast);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->size(), 132u);
  EXPECT_EQ((*answer)[0], 'I');
  // Parameter 21 lands in record byte 22.
  EXPECT_EQ((*answer)[22], 5);
  // The write shows in the reported record at once, so a following search returns the same 132
  // bytes.
  EXPECT_EQ(g.Ask(Discovery()), answer);
}

// Four bytes at parameter 127 would cover record bytes 128..131; the write is answered, but only
// byte 128 changes while the version and processor code keep 7, 1, 0x81.
TEST(GkslSimWrite, KeepsTheFirmwareVersionAndProcessorCode) {
  TGatewayUnderTest g;
  const auto answer = g.Ask(Addressed('W', kFirstMac, 127, {9, 9, 9, 9}));
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[128], 9);
  EXPECT_EQ(Frame(answer->begin() + 129, answer->end()), (Frame{7, 1, 0x81}));
}

struct RefusedCase {
  const char* name;
  Frame frame;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Takes the frame by value, so the shared kGapWrite stays unchanged for the other rows.
Frame WithByte(Frame frame, std::size_t index, std::uint8_t value) {
  frame[index] = value;
  return frame;
}

class GkslSimIgnored : public testing::TestWithParam<RefusedCase> {};

// Each frame is tried both on the own address and by broadcast; neither may be answered, change
// the reported record or start a restart.
TEST_P(GkslSimIgnored, DoesNothingAndSaysNothing) {
  TGatewayUnderTest g;
  const Frame before = g.gateway.Reported().Data();
  EXPECT_FALSE(g.Ask(GetParam().frame));
  EXPECT_FALSE(g.Ask(GetParam().frame, TArrival::Broadcast));
  EXPECT_EQ(g.gateway.Reported().Data(), before);
  EXPECT_FALSE(g.gateway.Restarting());
}

// A valid one-byte write; the table rows below break exactly one aspect of it or of a similar
// frame.
const Frame kGapWrite = Addressed('W', kFirstMac, 21, {5});

// The wrong-checksum row alters byte 10, where Addressed puts the checksum. A write at parameter
// 128 with four bytes is refused, unlike parameter 127 above. A loop block must be 64 bytes. A
// channel exchange needs an open channel first. The last row zeroes byte 17, the trailing checksum
// of an 18-byte sequenced frame whose correct value is 142.
INSTANTIATE_TEST_SUITE_P(
    Table, GkslSimIgnored,
    testing::Values(
        RefusedCase{"empty", {}}, RefusedCase{"one letter", {'W'}},
        RefusedCase{"wrong checksum",
                    WithByte(kGapWrite, 10, static_cast<std::uint8_t>(kGapWrite[10] + 1))},
        RefusedCase{"another MAC", Addressed('W', kOtherMac, 21, {5})},
        RefusedCase{"length above N",
                    [] {
                      // A lambda builds the copy with one byte more than N announces.
                      Frame f = kGapWrite;
                      f.push_back(0);
                      return f;
                    }()},
        RefusedCase{"length below N", Frame(kGapWrite.begin(), kGapWrite.end() - 1)},
        RefusedCase{"past the configuration image", Addressed('W', kFirstMac, 128, {1, 2, 3, 4})},
        RefusedCase{"offset beyond the image", Addressed('W', kFirstMac, 200, {1})},
        RefusedCase{"65 data bytes", Addressed('W', kFirstMac, 0, Frame(65, 0))},
        RefusedCase{"short frame to new firmware", Short('W', 21, {5}, 69)},
        RefusedCase{"short restart to new firmware", Short('R', 0, {}, 5)},
        RefusedCase{"restart with data", Addressed('R', kFirstMac, 0, {0})},
        RefusedCase{"restart for another MAC", Addressed('R', kOtherMac, 0)},
        RefusedCase{"DIN write to the Ethernet model", DinWrite(kFirstMac, "", Frame(102, 0))},
        RefusedCase{"unknown letter", Addressed('Q', kFirstMac, 0)},
        RefusedCase{"loop block of 63 bytes", Addressed('L', kFirstMac, 0, Frame(63, 1))},
        RefusedCase{"relay on the Ethernet model", Sequenced('N', kFirstMac, 0, 0, {0, 255})},
        RefusedCase{"exchange before the channel is open", Sequenced('P', kFirstMac, 1, 0, {})},
        RefusedCase{"sequenced with a wrong checksum",
                    WithByte(Sequenced('B', kFirstMac, 1, 0, {0, 0, 255, 255, 255, 0}), 17, 0)}));

// Seed 7 makes the junk the same on every run. Lengths run from 0 to 299 bytes, every odd frame
// starts with one of the eleven known letters, and every third frame arrives by broadcast.
TEST(GkslSimWrite, ArbitraryDatagramsNeverCrashOrChangeAnything) {
  std::mt19937 random(7);
  for (const TModel model : {TModel::Ethernet, TModel::Din}) {
    TGatewayUnderTest g(GatewaySetup(model));
    const Frame before = g.gateway.Reported().Data();
    for (int i = 0; i < 20000; ++i) {
      Frame junk(random() % 300);
      for (auto& b : junk) b = static_cast<std::uint8_t>(random());
      // A known letter first makes the readers go further into the datagram.
      if (!junk.empty() && i % 2) junk[0] = static_cast<std::uint8_t>("WRLSCTBPNwI"[i % 11]);
      // The answer is discarded: only a crash or a changed record would fail the test.
      g.Ask(junk, i % 3 ? TArrival::OwnAddress : TArrival::Broadcast);
    }
    EXPECT_EQ(g.gateway.Reported().Data(), before);
  }
}

// ---- firmware 1.0 ----

TEST(GkslSimOldFirmware, TakesShortFramesOnItsOwnAddressOnly) {
  // Firmware 1.0 takes only the short layout and only on its own address; the full addressed write
  // is refused by it.
  TGatewayUnderTest g(GatewaySetup(TModel::Ethernet, {1, 0}));
  // Letter, parameter low and high byte, N, checksum in byte 4, data, then zeros up to 69 bytes.
  const Frame write = Short('W', 21, {6}, 69);
  EXPECT_FALSE(g.Ask(write, TArrival::Broadcast));
  EXPECT_FALSE(g.Ask(Addressed('W', kFirstMac, 21, {6})));
  const auto answer = g.Ask(write);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[22], 6);
  EXPECT_FALSE(g.Ask(Short('W', 21, {6}, 68)));  // always sent padded to 69 bytes

  const Frame restart = Short('R', 0, {}, 5);
  // For "R" with parameter 0 and no data the only non-zero byte is 0x52, so the checksum is 0x100
  // - 0x52 = 0xAE.
  EXPECT_EQ(restart[4], 0xAE);
  EXPECT_FALSE(g.Ask(restart, TArrival::Broadcast));
  EXPECT_EQ(g.Ask(restart), Ack('R'));
}

// ---- restart and the addressing window ----

TEST(GkslSimRestart, IsSilentUntilTheRestartThenRunsTheWrittenSettings) {
  TGatewayUnderTest g;
  const Frame newIp{127, 0, 0, 99};
  const Mac newMac{0x02, 0, 0, 0, 0x12, 0x34};
  // Parameter 1 writes the IP (record bytes 2..5) and parameter 5 the MAC (bytes 6..11); neither
  // takes over before the restart.
  ASSERT_TRUE(g.Ask(Addressed('W', kFirstMac, 1, newIp)));
  ASSERT_TRUE(g.Ask(Addressed('W', kFirstMac, 5, Frame(newMac.begin(), newMac.end()))));

  // Until the restart both the running and the written address and MAC reach it.
  const std::vector<IpAddress> both{IpAddress{{127, 0, 0, 10}}, IpAddress{{127, 0, 0, 99}}};
  // Addresses lists the running address first and the written one second.
  EXPECT_EQ(g.gateway.Addresses(), both);
  EXPECT_EQ(g.Ask(Addressed('T', kFirstMac, 0, {0})), Ack('T'));
  EXPECT_EQ(g.Ask(Addressed('T', newMac, 0, {0})), Ack('T'));
  // The address the gateway runs on stays the old one until the restart.
  EXPECT_EQ(g.gateway.RunningIp(), IpAddress({{127, 0, 0, 10}}));

  // A restart addressed to the written MAC is accepted and falls due at 1000 + 500 = 1500.
  ASSERT_EQ(g.Ask(Addressed('R', newMac, 0)), Ack('R'));
  ASSERT_EQ(g.gateway.RestartDueMs(), kNow + kRestartMs);
  // At 1499 the restart is not done yet, and during that window the gateway answers neither a
  // search nor a state query.
  g.now += kRestartMs - 1;
  EXPECT_FALSE(g.gateway.Tick(g.now));
  EXPECT_FALSE(g.Ask(Discovery()));
  EXPECT_FALSE(g.Ask(Addressed('S', newMac, 0)));

  // At exactly 1500 Tick applies the written settings: only the new address remains and the old
  // MAC is no longer answered.
  g.now += 1;
  ASSERT_TRUE(g.gateway.Tick(g.now));
  EXPECT_EQ(g.gateway.Addresses(), std::vector<IpAddress>{IpAddress({{127, 0, 0, 99}})});
  EXPECT_FALSE(g.Ask(Addressed('S', kFirstMac, 0)));
  EXPECT_TRUE(g.Ask(Addressed('S', newMac, 0)));
  // A restart releases RTS.
  EXPECT_EQ((*g.Ask(Addressed('S', newMac, 0)))[19] & 1, 1);
}

TEST(GkslSimRestart, Disable4001ClosesTheTransparentPortAfterTheRestart) {
  TGatewayUnderTest g;
  // Parameter 22 (record byte 23) set to 1 closes the transparent TCP port, but only from the next
  // restart on.
  ASSERT_TRUE(g.Ask(Addressed('W', kFirstMac, 22, {1})));
  EXPECT_TRUE(g.gateway.TcpPortOpen());
  g.Restart();
  EXPECT_FALSE(g.gateway.TcpPortOpen());
}

// ---- test commands ----

TEST(GkslSimTests, LoopBlockComesBackBehindLok) {
  TGatewayUnderTest g;
  Frame block(64);
  // Values 200 + i wrap in the byte cast: i = 56 gives 256, stored as 0, and i = 63 gives 7.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(200 + i);
  // The loop answer is "LOK" followed by the 64 bytes, 67 in all, here also for a broadcast.
  const auto answer = g.Ask(Addressed('L', kFirstMac, 0, block), TArrival::Broadcast);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->size(), 67u);
  EXPECT_EQ(Frame(answer->begin(), answer->begin() + 3), Ack('L'));
  EXPECT_EQ(Frame(answer->begin() + 3, answer->end()), block);
}

struct RtsCase {
  std::uint8_t rts;     // value sent with "T": 1 passive, 0 active
  std::uint8_t byte18;  // CTS passive bit (follows RTS through the loop plug) and jumper absent
  std::uint8_t byte19;  // RTS passive bit
};

class GkslSimRts : public testing::TestWithParam<RtsCase> {};

// After "T" the 20-byte state answer shows the RTS state in bytes 18 and 19; the 16-bit
// little-endian values in bytes 4..5 and 6..7 read 1024 on a fresh gateway.
TEST_P(GkslSimRts, StateFollowsTheLastT) {
  TGatewayUnderTest g;
  ASSERT_EQ(g.Ask(Addressed('T', kFirstMac, 0, {GetParam().rts})), Ack('T'));
  const auto state = g.Ask(Addressed('S', kFirstMac, 0));
  ASSERT_TRUE(state);
  ASSERT_EQ(state->size(), 20u);
  EXPECT_EQ((*state)[18], GetParam().byte18);
  EXPECT_EQ((*state)[19], GetParam().byte19);
  EXPECT_EQ((*state)[16] & 0x20, 0x20);  // lid closed
  EXPECT_EQ((*state)[4] | (*state)[5] << 8, 1024);
  EXPECT_EQ((*state)[6] | (*state)[7] << 8, 1024);
}

// RTS passive (1) gives byte 18 = 0x06 and byte 19 = 0x01; active (0) clears the low bits, leaving
// 0x04 and 0x00.
INSTANTIATE_TEST_SUITE_P(Table, GkslSimRts,
                         testing::Values(RtsCase{1, 0x06, 0x01}, RtsCase{0, 0x04, 0x00}));

TEST(GkslSimTests, ClearingQueryZeroesTheOverflowCount) {
  TGatewayUnderTest g;
  // Overfill the receive buffer through the loop plug: nobody takes the bytes.
  g.gateway.Serial().Send(Frame(1500, 'x'));
  const auto before = g.Ask(Addressed('S', kFirstMac, 0));
  EXPECT_EQ((*before)[0] | (*before)[1] << 8, 1024);
  // Byte 10 counts overflows; the "C" query answers the same 20-byte state and zeroes this count.
  EXPECT_EQ((*before)[10], 1);
  const auto cleared = g.Ask(Addressed('C', kFirstMac, 0));
  ASSERT_EQ(cleared->size(), 20u);
  EXPECT_EQ((*cleared)[10], 0);
}

TEST(GkslSimTests, DinStateShowsCountersRelayAndLink) {
  TGatewayUnderTest g(GatewaySetup(TModel::Din));
  // "N" with data {0, 255} switches the DIN relay on; the state then shows byte 33 non-zero and
  // the record byte 79 becomes 1.
  EXPECT_EQ(g.Ask(Sequenced('N', kFirstMac, 0, 0, {0, 255})), Ack('N'));
  g.gateway.Serial().Send(Frame(3, 'x'));
  const auto state = g.Ask(Addressed('S', kFirstMac, 0));
  ASSERT_TRUE(state);
  // The DIN state is 35 bytes; the three bytes sent through the loop plug appear as waiting,
  // received and sent counts.
  ASSERT_EQ(state->size(), 35u);
  EXPECT_EQ((*state)[1], 3);   // RS-232 bytes waiting
  EXPECT_EQ((*state)[9], 3);   // received
  EXPECT_EQ((*state)[13], 3);  // sent
  EXPECT_NE((*state)[33], 0);
  EXPECT_EQ((*state)[34], 5);
  EXPECT_EQ(g.gateway.Reported().Data()[79], 1);
  // Data {0, 0} switches the relay off again, and the next clearing query shows byte 33 as zero.
  EXPECT_EQ(g.Ask(Sequenced('N', kFirstMac, 0, 0, {0, 0})), Ack('N'));
  EXPECT_EQ((*g.Ask(Addressed('C', kFirstMac, 0)))[33], 0);
}

// ---- the serial channel ----

Frame OpenChannel(std::uint8_t sequence) {
  // Opens the serial channel with the given sequence number, field 0 and six data bytes.
  return Sequenced('B', kFirstMac, sequence, 0, {0, 0, 255, 255, 255, 0});
}

TEST(GkslSimChannel, OpenAnswerCarriesTheSequenceAndSumsToZero) {
  TGatewayUnderTest g;
  const auto answer = g.Ask(OpenChannel(41));
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->size(), 25u);
  EXPECT_EQ((*answer)[0], 'B');
  EXPECT_EQ((*answer)[1], 41);
  // Byte 2 is the answer length minus four: 25 - 4 = 21.
  EXPECT_EQ((*answer)[2], 21);
  EXPECT_TRUE(SumsToZero(*answer));
}

// Checks the exchange answer's layout and gives the delivered bytes.
Frame Delivered(const Frame& answer, std::uint8_t sequence, std::uint16_t counter) {
  // The layout checked: at most 256 bytes, letter "P", the echoed sequence, byte 2 equal to the
  // size minus 4, the 16-bit counter in bytes 3..4, a zero sum, and the delivered bytes from byte
  // 11 with their count in byte 10. For one delivered byte that gives 11 + 1 + 1 checksum = 13
  // bytes, and byte 2 = 9.
  EXPECT_LE(answer.size(), 256u);
  EXPECT_EQ(answer[0], 'P');
  EXPECT_EQ(answer[1], sequence);
  EXPECT_EQ(answer[2] + 4u, answer.size());
  EXPECT_EQ(answer[3] | answer[4] << 8, counter);
  EXPECT_TRUE(SumsToZero(answer));
  return Frame(answer.begin() + 11, answer.begin() + 11 + answer[10]);
}

TEST(GkslSimChannel, ByteThroughTheLoopPlugComesBackInTheSameAnswer) {
  TGatewayUnderTest g;
  ASSERT_TRUE(g.Ask(OpenChannel(1)));
  // Through the loop plug a byte sent with counter 0 is already in the same answer; an empty
  // exchange with counter 1 delivers nothing. The sequence and the counter advance separately.
  EXPECT_EQ(Delivered(*g.Ask(Sequenced('P', kFirstMac, 2, 0, {'1'})), 2, 0), Frame{'1'});
  EXPECT_EQ(Delivered(*g.Ask(Sequenced('P', kFirstMac, 3, 1, {})), 3, 1), Frame{});
  EXPECT_EQ(Delivered(*g.Ask(Sequenced('P', kFirstMac, 4, 2, {'2'})), 4, 2), Frame{'2'});
}

TEST(GkslSimChannel, RepeatedCounterRepeatsTheDeliveryAndSendsNothing) {
  TGatewayUnderTest g;
  ASSERT_TRUE(g.Ask(OpenChannel(1)));
  EXPECT_EQ(Delivered(*g.Ask(Sequenced('P', kFirstMac, 2, 0, {'1'})), 2, 0), Frame{'1'});
  // Bytes sent to the serial line so far, to show that the repeated exchange sends nothing.
  const std::uint32_t sent = g.gateway.Serial().BytesSent();
  // The answer was lost: the same counter comes again, carrying the next byte.
  EXPECT_EQ(Delivered(*g.Ask(Sequenced('P', kFirstMac, 3, 0, {'2'})), 3, 0), Frame{'1'});
  EXPECT_EQ(g.gateway.Serial().BytesSent(), sent);
  // The next counter sends its byte normally again.
  EXPECT_EQ(Delivered(*g.Ask(Sequenced('P', kFirstMac, 4, 1, {'3'})), 4, 1), Frame{'3'});
}

TEST(GkslSimChannel, DeliveryIsCutToWhatOneAnswerHolds) {
  TGatewayUnderTest g;
  ASSERT_TRUE(g.Ask(OpenChannel(1)));
  // 300 bytes come in from the serial side at once.
  g.gateway.Serial().Arrive(Frame(300, 'z'));
  const auto first = g.Ask(Sequenced('P', kFirstMac, 2, 0, {}));
  EXPECT_EQ(first->size(), 256u);
  // A 256-byte answer holds 256 - 11 header bytes - 1 checksum = 244 bytes; the remaining 300 -
  // 244 = 56 follow in the next exchange.
  EXPECT_EQ(Delivered(*first, 2, 0).size(), 244u);
  EXPECT_EQ(Delivered(*g.Ask(Sequenced('P', kFirstMac, 3, 1, {})), 3, 1).size(), 56u);
}

// ---- the DIN model's password ----

struct PasswordCase {
  std::string password;  // Windows-1251, as typed into the frame
  bool accepted;
};

class GkslSimDinPassword : public testing::TestWithParam<PasswordCase> {};

// The mask in record bytes 12..15 is changed so that a successful write is visible in the reported
// record. Write and restart must both carry the exact access password.
TEST_P(GkslSimDinPassword, WriteAndRestartNeedTheAccessPassword) {
  TGatewayUnderTest g(GatewaySetup(TModel::Din));
  Frame record = g.gateway.Reported().Data();
  record[12] = 255;  // mask 255.0.0.0
  record[13] = record[14] = record[15] = 0;
  // Sent by broadcast: the MAC inside the frame picks the gateway.
  const auto written = g.Ask(DinWrite(kFirstMac, GetParam().password, record), TArrival::Broadcast);
  EXPECT_EQ(written.has_value(), GetParam().accepted);
  EXPECT_EQ(g.gateway.Reported().Data() == record, GetParam().accepted);
  const auto restarted = g.Ask(DinRestart(kFirstMac, GetParam().password));
  EXPECT_EQ(restarted.has_value(), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(written, Ack('w'));
    EXPECT_EQ(restarted, Ack('R'));
  }
}

// Only the exact password is accepted; a prefix, an empty password and one character more are
// refused. All of them fit the 15 characters AppendPassword copies.
INSTANTIATE_TEST_SUITE_P(Table, GkslSimDinPassword,
                         testing::Values(PasswordCase{Utf8ToCp1251("секрет"), true},
                                         PasswordCase{Utf8ToCp1251("секре"), false},
                                         PasswordCase{"", false},
                                         PasswordCase{Utf8ToCp1251("секрет1"), false}));

TEST(GkslSimDin, WriteWithAWrongChecksumIsIgnored) {
  TGatewayUnderTest g(GatewaySetup(TModel::Din));
  Frame frame = DinWrite(kFirstMac, Utf8ToCp1251("секрет"), g.gateway.Reported().Data());
  // Flipping the low bit of the trailing checksum is enough for the gateway to ignore the write.
  frame.back() ^= 1;
  EXPECT_FALSE(g.Ask(frame));
}

}  // namespace
