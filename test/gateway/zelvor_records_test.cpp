/*
 * Checks the two gateway discovery record types and the state-answer readers against byte images
 * built by hand. Each golden builder lays out a record field by field with Golden::Put and parses
 * it with FromAnswer, and the accessor tests read every field back from it. The setter tests then
 * rebuild the same bytes through the setters and compare hex text, so a wrong offset, width or
 * byte order in either direction shows up as a mismatch. Edge tests cover erased text, cut texts,
 * version flags, unknown processor codes and answers of the wrong length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "gateway/tests/StateAnswer.h"
#include "test/gateway/ByteText.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record put together field by field from hexadecimal text, independently of the accessors.
template <std::size_t Size>
struct Golden {
  // Starts all zero, so every byte no Put touches stays 0, which is also what the setter tests
  // leave in untouched fields.
  std::array<std::uint8_t, Size> bytes{};
  // Copies the bytes of the hexadecimal text to the offset and returns the builder itself, so
  // calls chain in one expression.
  Golden& Put(std::size_t offset, const std::string& hex) {
    const Bytes field = HexBytes(hex);
    std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return *this;
  }
};

// 132 bytes whose first byte 0x49 is the 'I' that the setter test writes at byte 0.
ZEL_FIND_INFO_GKSL GoldenGksl() {
  // Multi-byte values go low byte first: the divisor at 33..34 is "8A 02", 0x028A = 650, and
  // 129..131 hold minor version 7, major version 1 and the processor code, as SetVersion(1, 7) and
  // kProcessorPic18f2620 write them.
  Golden<132> g;
  g.Put(0, "49 00")
      .Put(2, "C0 A8 01 D2")  // 192.168.1.210
      .Put(6, "00 1A 2B 3C 4D 5E")
      .Put(12, "FF FF FF 00")
      .Put(16, "C0 A8 01 01")
      .Put(20, "5E 4D")                    // serial number 0x4D5E
      .Put(22, "05 01 01 00 01 02")        // gap, 4001 off, UDP on, –, DHCP, strategy
      .Put(31, "0A 00 8A 02 A5")           // activity 10, divisor 650, flags
      .Put(36, "CB E8 F4 F2 20 31")        // "Лифт 1" in Windows-1251
      .Put(52, "61 64 6D 69 6E")           // "admin"
      .Put(60, "31 32 33 34 35 36 37 38")  // a password that fills its field
      .Put(68, "C0 A8 01 00 FF FF FF 00 0A 00 00 00 FF 00 00 00")
      .Put(100, "AA BB")  // not interpreted, kept
      .Put(129, "07 01 81");
  // If parsing fails the test is marked failed but still gets an empty record, so the callers'
  // checks run on defined bytes instead of an empty optional.
  const auto record = ZEL_FIND_INFO_GKSL::FromAnswer(g.bytes);
  EXPECT_TRUE(record);
  return record.value_or(ZEL_FIND_INFO_GKSL{});
}

TEST(ZelFindInfoGksl, AccessorsReadEveryField) {
  const ZEL_FIND_INFO_GKSL r = GoldenGksl();
  EXPECT_EQ(IpToStr(r.Ip()), "192.168.1.210");
  EXPECT_EQ(MacToStr(r.Mac()), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(IpToStr(r.SubNetMask()), "255.255.255.0");
  EXPECT_EQ(IpToStr(r.GateWay()), "192.168.1.1");
  EXPECT_EQ(r.SerNum(), 0x4D5E);
  EXPECT_EQ(r.SymbolGap(), 5);
  EXPECT_TRUE(r.Tcp4001Disabled());
  EXPECT_TRUE(r.UdpSerialAllowed());
  EXPECT_TRUE(r.DhcpAllowed());
  EXPECT_EQ(r.Strategy(), 2);
  EXPECT_EQ(r.TcpActivity(), 10);
  EXPECT_EQ(r.BaudVal(), 650);
  EXPECT_EQ(r.Flags(), 0xA5);
  // Rs485 through RtsCts are all read from the single flags byte 0xA5 at 35.
  EXPECT_TRUE(r.Rs485());
  EXPECT_FALSE(r.TwoStopBits());
  EXPECT_EQ(r.Parity(), 1);
  EXPECT_FALSE(r.TelnetConfig());
  EXPECT_TRUE(r.BroadcastSearch());
  EXPECT_FALSE(r.DebugMode());
  EXPECT_TRUE(r.RtsCts());
  EXPECT_EQ(r.Text(), "Лифт 1");
  EXPECT_EQ(r.Login(), "admin");
  EXPECT_EQ(r.Password(), "12345678");
  // Network entries are numbered from 1 and take 8 bytes each from byte 68, address then mask;
  // entry 4 at 92 was never put and reads 0.0.0.0.
  EXPECT_EQ(IpToStr(r.NetIp(1)), "192.168.1.0");
  EXPECT_EQ(IpToStr(r.NetMask(1)), "255.255.255.0");
  EXPECT_EQ(IpToStr(r.NetIp(2)), "10.0.0.0");
  EXPECT_EQ(IpToStr(r.NetMask(2)), "255.0.0.0");
  EXPECT_EQ(IpToStr(r.NetIp(4)), "0.0.0.0");
  EXPECT_EQ(r.VersionText(), "1.7");
  EXPECT_FALSE(r.OldFirmware());
  EXPECT_EQ(r.ProcessorName(), "PIC18F2620 (26k22)");
}

// Starts from an empty record rather than the golden one, so every non-zero golden byte must come
// from a setter or one of the raw writes.
TEST(ZelFindInfoGksl, SettersWriteTheSameBytes) {
  const ZEL_FIND_INFO_GKSL golden = GoldenGksl();
  ZEL_FIND_INFO_GKSL r;
  r.bytes[0] = 'I';
  r.SetIp(StrToIp("192.168.1.210"));
  r.SetMac(StrToMac("00-1A-2B-3C-4D-5E"));
  r.SetSubNetMask(StrToIp("255.255.255.0"));
  r.SetGateWay(StrToIp("192.168.1.1"));
  // The golden serial number at 20 is "5E 4D", so SerNumOfMac must give 0x4D5E for this MAC, its
  // last two bytes.
  r.SetSerNum(ZEL_FIND_INFO_GKSL::SerNumOfMac(r.Mac()));
  r.SetSymbolGap(5);
  r.SetDisable4001(1);
  r.SetEnableUDP(1);
  r.SetNetFlag(1);
  r.SetStrategy(2);
  r.SetTcpActivity(10);
  r.SetBaudVal(650);
  r.SetFlag(GkslSerialFlag::Rs485, true);
  r.SetFlag(GkslSerialFlag::BroadcastSearch, true);
  r.SetFlag(GkslSerialFlag::RtsCts, true);
  r.SetParity(1);
  r.SetText("Лифт 1");
  r.SetLogin("admin");
  // The password field is 8 bytes, 60..67: the ninth character is dropped and no zero follows,
  // matching the golden "12345678" that runs up to the network entries at 68.
  r.SetPassword("123456789");  // one character too many: cut
  r.SetNetIp(1, StrToIp("192.168.1.0"));
  r.SetNetMask(1, StrToIp("255.255.255.0"));
  r.SetNetIp(2, StrToIp("10.0.0.0"));
  r.SetNetMask(2, StrToIp("255.0.0.0"));
  // Bytes 100 and 101 have no setter; they are written raw because the golden record keeps them.
  r.bytes[100] = 0xAA;
  r.bytes[101] = 0xBB;
  r.SetVersion(1, 7);
  r.bytes[131] = kProcessorPic18f2620;
  EXPECT_EQ(HexText(r.bytes), HexText(golden.bytes));
}

TEST(ZelFindInfoGksl, TextsAndVersions) {
  ZEL_FIND_INFO_GKSL r;
  // A first byte of 0xFF reads as erased memory even though a printable byte follows it.
  r.bytes[36] = 0xFF;
  r.bytes[37] = 'x';
  EXPECT_EQ(r.Text(), "") << "erased memory holds no text";
  // The text field is 16 bytes, 36..51, so 19 characters are cut to 16.
  r.SetText("0123456789abcdefXYZ");
  EXPECT_EQ(r.Text(), "0123456789abcdef") << "a text that fills the field has no zero";
  EXPECT_EQ(r.bytes[52], 0) << "and does not run into the login";
  // The UTF-8 text is stored one byte per character in Windows-1251, followed by a zero.
  r.SetText("Ёж");
  EXPECT_EQ(HexText(std::span(r.bytes).subspan(36, 3)), "A8 E6 00");

  // Version 1.0 counts as old firmware; 0.0 does not, nor does the golden 1.7.
  r.SetVersion(1, 0);
  EXPECT_TRUE(r.OldFirmware());
  EXPECT_EQ(r.VersionText(), "1.0");
  r.SetVersion(0, 0);
  EXPECT_FALSE(r.OldFirmware());
  r.bytes[131] = kProcessorPic18f2525;
  EXPECT_EQ(r.ProcessorName(), "PIC18F2525");
  // A processor code with no known name gives an empty name.
  r.bytes[131] = 0x42;
  EXPECT_EQ(r.ProcessorName(), "");
  // ConfigOffset is one less than the record offset of the same field (the gap sits at byte 22 of
  // the record); NetEntry(4) is 68 + 3 × 8 = 92.
  EXPECT_EQ(GkslField::ConfigOffset(GkslField::SymbolGap), 21);
  EXPECT_EQ(GkslField::NetEntry(4).offset, 92u);
}

ZEL_FIND_INFO_GKSL_DIN GoldenDin() {
  // Here network entries are 8 bytes from 47, so entry 3 starts at 47 + 2 × 8 = 63; the channel
  // blocks are 10 bytes each at 80 and 90, and 100..101 hold minor 3 and major 2.
  Golden<102> g;
  g.Put(0, "69 00")
      .Put(2, "0A 00 00 05 00 1A 2B 3C 4D 5F FF FF 00 00 0A 00 00 01")
      .Put(20, "31 32 33 34 35 36 37 38 39 00")  // serial number "123456789"
      .Put(30, "FF 41 42")                       // erased text identifier
      .Put(46, "35")                             // entries 1 and 3, DHCP, discovery
      .Put(47, "C0 A8 00 00 FF FF 00 00")
      .Put(63, "0A 00 00 00 FF 00 00 00")
      .Put(79, "01")
      .Put(80, "02 80 25 00 00 A1 0F 92 0A 00")  // RS-232
      .Put(90, "01 00 C2 01 00 A2 0F 40 00 00")  // RS-485
      .Put(100, "03 02");
  const auto record = ZEL_FIND_INFO_GKSL_DIN::FromAnswer(g.bytes);
  EXPECT_TRUE(record);
  return record.value_or(ZEL_FIND_INFO_GKSL_DIN{});
}

TEST(ZelFindInfoGkslDin, AccessorsReadEveryField) {
  const ZEL_FIND_INFO_GKSL_DIN r = GoldenDin();
  EXPECT_EQ(IpToStr(r.Ip()), "10.0.0.5");
  EXPECT_EQ(MacToStr(r.Mac()), "00-1A-2B-3C-4D-5F");
  EXPECT_EQ(IpToStr(r.SubNetMask()), "255.255.0.0");
  EXPECT_EQ(IpToStr(r.GateWay()), "10.0.0.1");
  EXPECT_EQ(r.SerialNumber(), "123456789");
  EXPECT_EQ(r.Text(), "");
  EXPECT_TRUE(r.EntryInUse(1));
  EXPECT_FALSE(r.EntryInUse(2));
  EXPECT_TRUE(r.EntryInUse(3));
  EXPECT_FALSE(r.EntryInUse(4));
  EXPECT_TRUE(r.DhcpAllowed());
  EXPECT_TRUE(r.DiscoveryAllowed());
  EXPECT_EQ(IpToStr(r.NetIp(1)), "192.168.0.0");
  EXPECT_EQ(IpToStr(r.NetMask(1)), "255.255.0.0");
  EXPECT_EQ(IpToStr(r.NetIp(3)), "10.0.0.0");
  EXPECT_EQ(IpToStr(r.NetMask(3)), "255.0.0.0");
  EXPECT_TRUE(r.RelayOn());
  // Baud is four bytes low first ("80 25 00 00" = 9600), the port two ("A1 0F" = 4001), one byte
  // (0x92) carries parity, flow control, data bits and stop bits together, and the last two are
  // the delay.
  const TDinChannelSettings rs232 = r.Channel(TDinChannel::Rs232);
  EXPECT_EQ(rs232.serverType, 2);
  EXPECT_EQ(rs232.baud, 9600u);
  EXPECT_EQ(rs232.port, 4001);
  EXPECT_EQ(rs232.Parity(), 2);
  EXPECT_EQ(rs232.FlowControl(), 1);
  EXPECT_EQ(rs232.DataBits(), 0);
  EXPECT_EQ(rs232.StopBits(), 1);
  EXPECT_EQ(rs232.delay, 10);
  const TDinChannelSettings rs485 = r.Channel(TDinChannel::Rs485);
  EXPECT_EQ(rs485.serverType, 1);
  EXPECT_EQ(rs485.baud, 115200u);
  EXPECT_EQ(rs485.port, 4002);
  EXPECT_EQ(rs485.DataBits(), 1);
  EXPECT_EQ(rs485.delay, 0);
  EXPECT_EQ(r.VersionText(), "2.3");
  // The configuration block is bytes 2..99: 98 bytes from the 0x0A of the address up to the
  // version.
  EXPECT_EQ(r.ConfigBlock().size(), 98u);
  EXPECT_EQ(r.ConfigBlock().front(), 0x0A);
  EXPECT_EQ(r.ConfigBlock().back(), 0x00);
}

TEST(ZelFindInfoGkslDin, SettersWriteTheSameBytes) {
  const ZEL_FIND_INFO_GKSL_DIN golden = GoldenDin();
  // Starts from the golden record and blanks both channels, so matching bytes prove SetChannel
  // writes back exactly what Channel read.
  ZEL_FIND_INFO_GKSL_DIN r = golden;
  r.SetChannel(TDinChannel::Rs232, {});
  r.SetChannel(TDinChannel::Rs485, {});
  r.SetChannel(TDinChannel::Rs232, golden.Channel(TDinChannel::Rs232));
  r.SetChannel(TDinChannel::Rs485, golden.Channel(TDinChannel::Rs485));
  // Clears the flags byte at 46 so the four SetNetFlag calls must rebuild 0x35 by themselves.
  r.SetNetFlags(0);
  r.SetNetFlag(GkslDinNetFlag::EntryInUse(1), true);
  r.SetNetFlag(GkslDinNetFlag::EntryInUse(3), true);
  r.SetNetFlag(GkslDinNetFlag::Dhcp, true);
  r.SetNetFlag(GkslDinNetFlag::Discovery, true);
  r.SetSerialNumber("123456789");
  EXPECT_EQ(HexText(r.bytes), HexText(golden.bytes));

  // The serial field is 10 bytes, 20..29: at most nine characters, and byte 29 gets the
  // terminating zero.
  r.SetSerialNumber("0123456789ABC");
  EXPECT_EQ(r.SerialNumber(), "012345678") << "nine characters and the zero";
  EXPECT_EQ(r.bytes[29], 0);
}

TEST(StateAnswers, EthernetAndDinModels) {
  // Read as little-endian 16-bit pairs: 0x0005, 0x0010, 0x0200, 0x0100 and so on; the last two
  // pairs carry the four line flags.
  const Bytes ethernet = HexBytes("05 00 10 00 00 02 00 01 03 00 04 00 06 00 00 00 20 00 06 01");
  const auto state = ReadGkslState(ethernet);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->receiveWaiting, 5);
  EXPECT_EQ(state->transmitWaiting, 16);
  EXPECT_EQ(state->receiveSize, 512);
  EXPECT_EQ(state->transmitSize, 256);
  EXPECT_EQ(state->parityErrors, 3);
  EXPECT_EQ(state->softwareOverflows, 4);
  EXPECT_EQ(state->hardwareOverflows, 6);
  EXPECT_TRUE(state->lidClosed);
  EXPECT_TRUE(state->ctsPassive);
  EXPECT_TRUE(state->jumperAbsent);
  EXPECT_TRUE(state->rtsPassive);
  // A 21-byte answer is rejected, while the 20 bytes above are read.
  EXPECT_FALSE(ReadGkslState(Bytes(21, 0)));

  Bytes din(35, 0);
  din[1] = 7;                                                     // RS-232 receive waiting
  // Counters are four bytes low first: 78 56 34 12 is 0x12345678.
  din[9] = 0x78, din[10] = 0x56, din[11] = 0x34, din[12] = 0x12;  // RS-232 received
  // High byte of a 16-bit size: 0x0100 = 256.
  din[24] = 0x01;                                                 // RS-485 transmit size 256
  din[29] = 9;                                                    // RS-485 sent
  din[33] = 1;
  din[34] = 5;
  const auto dinState = ReadGkslDinState(din);
  ASSERT_TRUE(dinState);
  EXPECT_EQ(dinState->rs232.receiveWaiting, 7);
  EXPECT_EQ(dinState->rs232.received, 0x12345678u);
  EXPECT_EQ(dinState->rs485.transmitSize, 256);
  EXPECT_EQ(dinState->rs485.sent, 9u);
  EXPECT_TRUE(dinState->relayOn);
  EXPECT_EQ(dinState->ethernetLink, 5);
  // 20 bytes is too short for the 35-byte DIN layout.
  EXPECT_FALSE(ReadGkslDinState(Bytes(20, 0)));
}

}  // namespace
