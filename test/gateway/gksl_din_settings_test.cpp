// The "ГКСЛ-Е-DIN" settings dialog without its window: the controls loaded from a record and the
// settings block OK builds from them.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "gateway/settings/GkslEDinCore.h"
#include "test/gateway/SampleRecords.h"

namespace {

using Record = ZEL_FIND_INFO_GKSL_DIN;

// Returns a fresh copy of the sample DIN record, so each test may change its own.
Record DinGateway() { return SampleDinGateway(); }

// Loaded, touched by `edits`, then OK.
Record AfterOk(const Record& record, const std::function<void(TGkslEDinValues&)>& edits = {}) {
  // Loads the record, applies the edits to the controls and presses OK. Before returning the
  // record OK built, it checks that OK left the loaded record itself untouched.
  TGkslEDinCore d;
  d.LoadDeviceRecord(record);
  if (edits) edits(d.Values());
  d.Button1Click();
  EXPECT_EQ(d.DeviceRecord().bytes, record.bytes);
  return d.EditedRecord();
}

// Checks the load against the sample record: the caption with its version, the texts, the MAC, the
// network frames and the fields of both serial channels.
TEST(GkslEDinCore, LoadsTheRecordIntoItsControls) {
  TGkslEDinCore d;
  d.LoadDeviceRecord(DinGateway());
  const TGkslEDinValues& v = d.Values();
  EXPECT_EQ(d.Caption(), "Настройка ГКСЛ-E-DIN   Версия: 2.3");
  EXPECT_EQ(v.EditText, "Шахта 2");
  EXPECT_EQ(v.EditSerNum, "DIN-0042");
  EXPECT_EQ(v.EditMAC, "00-1A-2B-3C-4D-60");
  EXPECT_TRUE(v.FrameAllowedNet[0].CheckBoxEnable);
  EXPECT_EQ(v.FrameAllowedNet[0].EditMask, "255.0.0.0");
  EXPECT_FALSE(v.FrameAllowedNet[1].CheckBoxEnable);
  EXPECT_FALSE(v.CheckBoxDHCP);
  EXPECT_TRUE(v.CheckBoxZelFind);
  EXPECT_EQ(v.Rs232.EditBaud, "9600");
  EXPECT_EQ(v.Rs232.EditPort, "4001");
  EXPECT_EQ(v.Rs232.EditDelay, "10");
  EXPECT_EQ(v.Rs485.RadioGroupType, 2);
  EXPECT_EQ(v.Rs485.RadioGroupParity, 2);
  EXPECT_EQ(v.Rs485.RadioGroupFlow, 1);
  EXPECT_EQ(v.Rs485.RadioGroupLen7, 0);
  EXPECT_EQ(v.Rs485.RadioGroupStop, 1);
}

TEST(GkslEDinCore, OkUntouchedGivesTheWholeBlockBack) {
  const Record record = DinGateway();
  EXPECT_EQ(AfterOk(record).bytes, record.bytes);
}

// Edits wider than their fields are cut. The 18-character name keeps 15 characters with a zero at
// byte 45, and the serial number keeps 9. 70000 becomes 4464, its low 16 bits, and the four radio
// choices pack into the line byte 0xE4. The untouched RS-485 channel stays as loaded.
TEST(GkslEDinCore, OkBuildsEveryFieldFromItsControl) {
  const Record edited = AfterOk(DinGateway(), [](TGkslEDinValues& v) {
    v.EditText = "Новое имя шлюза 12";
    v.EditSerNum = "SN-123456789";
    v.EditIP = "192.168.1.211";
    v.EditMAC = "00-1A-2B-3C-4D-61";
    v.FrameAllowedNet[1] = {"172.16.0.0", "255.240.0.0", true};
    v.CheckBoxDHCP = true;
    v.CheckBoxRele = true;
    v.Rs232 = {3, "4294967295", "70000", "65536", 4, 2, 1, 1};
  });
  EXPECT_EQ(edited.Text(), "Новое имя шлюза");
  EXPECT_EQ(edited.bytes[45], 0);
  EXPECT_EQ(edited.SerialNumber(), "SN-123456");
  EXPECT_EQ(IpToStr(edited.Ip()), "192.168.1.211");
  EXPECT_EQ(edited.Mac().bytes[5], 0x61);
  EXPECT_EQ(IpToStr(edited.NetIp(2)), "172.16.0.0");
  EXPECT_EQ(edited.NetFlags(), 0x01 | 0x02 | 0x10 | 0x20);
  EXPECT_EQ(edited.bytes[79], 1);
  const TDinChannelSettings expected{3, 0xFFFFFFFFu, 4464, 0x04 | 0x20 | 0x40 | 0x80, 0};
  EXPECT_EQ(edited.Channel(TDinChannel::Rs232), expected);
  EXPECT_EQ(edited.Channel(TDinChannel::Rs485), DinGateway().Channel(TDinChannel::Rs485));
}

// Bits 6 and 7 have no control and pass through OK. 0xC5 comes back whole when untouched.
// Unchecking entry 0 with DHCP on gives 0xD4: 0xC5 loses 0x01 and gains 0x10, keeping 0x04 and
// 0xC0.
TEST(GkslEDinCore, NetworkFlagsKeepBitsSixAndSeven) {
  Record record = DinGateway();
  record.SetNetFlags(0xC5);
  EXPECT_EQ(AfterOk(record).NetFlags(), 0xC5);
  const Record edited = AfterOk(record, [](TGkslEDinValues& v) {
    v.FrameAllowedNet[0].CheckBoxEnable = false;
    v.CheckBoxDHCP = true;
  });
  EXPECT_EQ(edited.NetFlags(), 0xC0 | 0x04 | 0x10);
}

// 0xFF at byte 30, the first name byte, loads as an empty name and is written back as a single
// zero there. Every byte after it is left as it was.
TEST(GkslEDinCore, ErasedNameShowsEmptyAndIsWrittenEmpty) {
  Record record = DinGateway();
  record.bytes[30] = 0xFF;
  TGkslEDinCore d;
  d.LoadDeviceRecord(record);
  EXPECT_EQ(d.Values().EditText, "");
  const Record edited = AfterOk(record);
  EXPECT_EQ(edited.bytes[30], 0);
  EXPECT_TRUE(std::equal(edited.bytes.begin() + 31, edited.bytes.end(), record.bytes.begin() + 31));
}

// The name is filled to its full 16 bytes and the serial number to its full 10. The name loads all
// 16 characters and the serial number only 9, and an untouched OK writes nothing new. Lengthening
// the name cuts it to 15 characters; the short serial "9" puts its zero at byte 21 and leaves byte
// 22 alone.
TEST(GkslEDinCore, FullWidthTextsStayWhileTheirEditsHoldThem) {
  Record record = DinGateway();
  for (int i = 0; i < 16; ++i) record.bytes[30 + i] = 'A' + i;
  for (int i = 0; i < 10; ++i) record.bytes[20 + i] = '0' + i;
  TGkslEDinCore d;
  d.LoadDeviceRecord(record);
  EXPECT_EQ(d.Values().EditText, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(d.Values().EditSerNum, "012345678");
  EXPECT_EQ(AfterOk(record).bytes, record.bytes);
  const Record edited = AfterOk(record, [](TGkslEDinValues& v) {
    v.EditText += "Q";
    v.EditSerNum = "9";
  });
  EXPECT_EQ(edited.Text(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(edited.SerialNumber(), "9");
  EXPECT_EQ(edited.bytes[22], '2');  // after the zero, as it was
}

// Values no radio item shows: nothing selected, and OK gives them back unless an item is chosen.
TEST(GkslEDinCore, RadioValuesWithoutAnItemAreKept) {
  Record record = DinGateway();
  record.SetChannel(TDinChannel::Rs232, {4, 9600, 4001, 0x39, 0});  // type 4, parity 9, flow 3
  record.SetChannel(TDinChannel::Rs485, {3, 9600, 4002, 0x0F, 0});  // type 3, parity 15
  TGkslEDinCore d;
  d.LoadDeviceRecord(record);
  EXPECT_EQ(d.Values().Rs232.RadioGroupType, kNoDinItem);
  EXPECT_EQ(d.Values().Rs232.RadioGroupParity, kNoDinItem);
  EXPECT_EQ(d.Values().Rs232.RadioGroupFlow, kNoDinItem);
  EXPECT_EQ(d.Values().Rs485.RadioGroupType, kNoDinItem);
  EXPECT_EQ(AfterOk(record).bytes, record.bytes);
  const Record edited = AfterOk(record, [](TGkslEDinValues& v) {
    v.Rs232.RadioGroupFlow = 0;
    v.Rs485.RadioGroupType = 1;
  });
  // Choosing flow item 0 clears only the flow bits: 0x39 becomes 0x09, keeping the unlisted parity
  // 9. The Rs232 type 4, with no item chosen, stays 4.
  EXPECT_EQ(edited.Channel(TDinChannel::Rs232).line, 0x09);
  EXPECT_EQ(edited.Channel(TDinChannel::Rs232).serverType, 4);
  EXPECT_EQ(edited.Channel(TDinChannel::Rs485).serverType, 1);
}

// Records filled with all 0x00 or all 0xFF load with an empty name. Unedited, they come back byte
// for byte, apart from the erased-name zero at byte 30.
TEST(GkslEDinCore, HostileRecordsLoadAndComeBackWhole) {
  for (std::uint8_t fill : {0x00, 0xFF}) {
    Record record;
    record.bytes.fill(fill);
    TGkslEDinCore d;
    d.LoadDeviceRecord(record);
    EXPECT_EQ(d.Values().EditText, "");
    Record expected = record;
    expected.bytes[30] = 0;  // an erased name is written empty
    EXPECT_EQ(AfterOk(record).bytes, expected.bytes) << int(fill);
  }
}

}  // namespace

namespace {

// Whatever bytes a DIN gateway sends, OK without edits gives them back, an erased name as empty.
TEST(GkslEDinCore, AnyRecordConfirmedUntouchedComesBackWhole) {
  // A fixed seed repeats the same 5000 records every run. Every fourth one gets 0xFF at byte 30,
  // so the erased-name case is common; the check below also covers rounds where the random byte
  // happens to be 0xFF.
  std::mt19937 random(20261212);
  for (int round = 0; round < 5000; ++round) {
    Record record;
    for (auto& byte : record.bytes) byte = static_cast<std::uint8_t>(random());
    if (round % 4 == 0) record.bytes[30] = 0xFF;
    Record expected = record;
    if (record.bytes[30] == 0xFF) expected.bytes[30] = 0;
    ASSERT_EQ(AfterOk(record).bytes, expected.bytes) << round;
  }
}

}  // namespace
