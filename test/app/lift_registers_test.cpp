/*
 * Tests how the lift's controls are mapped onto the 16-bit register image. Registers 0–3 hold
 * identity, 4 the mode, 5 the floor, 6 the state boxes, 7 alarms, 8 faults, and 9–41 the custom
 * fault's code and text, with the rest always 0. Each Update function must write only its own
 * registers, which the tests check by pre-filling the image with a marker. RefreshRegisters
 * rewrites 4–41 from the controls and leaves identity and tail alone.
 */
#include "app/LiftRegisters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The registers are atomics, so each is read with load.
std::vector<std::uint16_t> Read(const RegisterImage& image) {
  std::vector<std::uint16_t> values;
  for (const auto& reg : image) values.push_back(reg.load());
  return values;
}

// Every register set to a marker, so a test sees which ones an update wrote.
void Fill(RegisterImage& image, std::uint16_t marker) {
  for (auto& reg : image) reg.store(marker);
}

TEST(LiftRegisters, FirstStartImage) {
  RegisterImage image;
  SetLiftIdentity(image, TLiftIdentity{});
  RefreshRegisters(image, TLiftControls{});

  std::vector<std::uint16_t> expected(kRegisterCount, 0);
  // Serial 12345678 is 0x00BC614E, with the low word in register 2 and the high word in register
  // 3. Mode 0 and floor 1 follow, then the state is 1 (TO), and alarm and fault are 1, meaning
  // none.
  const std::uint16_t head[] = {1, 1, 0x614E, 0x00BC, 0, 1, 1, 1, 1};
  std::copy(std::begin(head), std::end(head), expected.begin());
  EXPECT_EQ(Read(image), expected);
}

TEST(LiftRegisters, IdentityTable) {
  struct Case {
    int prod, type;
    std::int32_t serNum;
    std::uint16_t r0, r1, r2, r3;
  };
  // Product and type keep their low 16 bits (0x12345 becomes 0x2345, -1 becomes 0xFFFF). The
  // serial is split as two's complement, so -1 fills both words and INT32_MIN gives 0 and 0x8000.
  const Case cases[] = {
      {1, 1, 12345678, 1, 1, 0x614E, 0x00BC},
      {32767, 0, -1, 0x7FFF, 0, 0xFFFF, 0xFFFF},
      {0x12345, -1, 0, 0x2345, 0xFFFF, 0, 0},
      {7, 9, INT32_MIN, 7, 9, 0x0000, 0x8000},
  };
  for (const Case& c : cases) {
    RegisterImage image;
    SetLiftIdentity(image, c.prod, c.type, c.serNum);
    EXPECT_EQ(image[0].load(), c.r0) << c.prod;
    EXPECT_EQ(image[1].load(), c.r1) << c.type;
    EXPECT_EQ(image[2].load(), c.r2) << c.serNum;
    EXPECT_EQ(image[3].load(), c.r3) << c.serNum;
    for (int i = 4; i < kRegisterCount; ++i) EXPECT_EQ(image[i].load(), 0) << i;
  }
}

TEST(LiftRegisters, ModeAndFloor) {
  struct Case {
    int regim, floor;
    std::uint16_t r4, r5;
  };
  const Case cases[] = {
      {0, 1, 0, 1},        {6, 100, 6, 100},  {kNoMode, -3, 0xFFFF, 0xFFFD},
      {3, -10, 3, 0xFFF6}, {7, 0, 0xFFFF, 0},  // beyond the last item counts as none
  };
  for (const Case& c : cases) {
    TLiftControls controls;
    controls.Regim = c.regim;
    controls.Floor = c.floor;
    RegisterImage image;
    Fill(image, 0xAAAA);
    UpdateModeRegister(image, controls);
    EXPECT_EQ(image[kRegMode].load(), c.r4) << c.regim;
    EXPECT_EQ(image[kRegFloor].load(), 0xAAAA) << "floor waits for its own update";
    UpdateFloorRegister(image, controls);
    EXPECT_EQ(image[kRegFloor].load(), c.r5) << c.floor;
    EXPECT_EQ(image[kRegState].load(), 0xAAAA);
  }
}

TEST(LiftRegisters, EachStateBoxSetsItsBit) {
  // Each box maps to a single bit, and bits 6, 7 and 13 to 15 are unused, so all boxes together
  // give 0x1F3F.
  const std::uint16_t masks[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020,
                                 0x0100, 0x0200, 0x0400, 0x0800, 0x1000};
  const char* names[] = {"CheckBoxTO",       "CheckBoxMoveUp",       "CheckBoxMoveDown",
                         "CheckBoxDO",       "CheckBoxPass",         "CheckBoxAlarm",
                         "CheckBoxReverse8", "CheckBoxCancelButton", "CheckBoxLocationError",
                         "CheckBoxOverload", "CheckBoxMissKey"};
  for (int i = 0; i < kStateBoxCount; ++i) {
    EXPECT_STREQ(kStateBoxes[i].Name, names[i]);
    TLiftControls controls;
    controls.State = TLiftStateBoxes{};
    // TO is cleared because the default boxes have it ticked, and otherwise it would add 0x0001 to
    // every mask.
    controls.State.TO = false;
    controls.State.*kStateBoxes[i].Flag = true;
    EXPECT_EQ(StateRegister(controls), masks[i]) << names[i];
  }
  TLiftControls all;
  for (const TStateBox& box : kStateBoxes) all.State.*box.Flag = true;
  RegisterImage image;
  Fill(image, 0xAAAA);
  UpdateStateRegister(image, all);
  EXPECT_EQ(image[kRegState].load(), 0x1F3F);
  EXPECT_EQ(image[kRegAlarm].load(), 0xAAAA);
}

TEST(LiftRegisters, AlarmAndFaultBits) {
  struct Case {
    bool none;
    std::vector<int> ticked;
    std::uint16_t value;
  };
  // When the none box is ticked the register is 1, whatever else is ticked. Otherwise item i sets
  // bit i + 1, so {0, 2} gives 0x0002 | 0x0008 = 0x000A and all eight items give 0x01FE.
  const Case alarms[] = {
      {true, {}, 1},  {true, {0, 2}, 1},       {false, {0, 2}, 0x000A},
      {false, {}, 0}, {false, {1, 3}, 0x0014}, {false, {0, 1, 2, 3, 4, 5, 6, 7}, 0x01FE},
  };
  for (const Case& c : alarms) {
    TLiftControls controls;
    controls.NoAlarm = c.none;
    for (int i : c.ticked) controls.Alarms[i] = true;
    RegisterImage image;
    UpdateAlarmRegister(image, controls);
    EXPECT_EQ(image[kRegAlarm].load(), c.value);
    EXPECT_EQ(image[kRegLiftBreak].load(), 0);
  }
  // Faults follow the same rule with 14 items, so item 13 is 0x4000 and all 14 give 0x7FFE.
  const Case faults[] = {
      {true, {13}, 1},
      {false, {0}, 0x0002},
      {false, {13}, 0x4000},
      {false, {}, 0},
      {false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0x7FFE},
  };
  for (const Case& c : faults) {
    TLiftControls controls;
    controls.NoLiftBreak = c.none;
    for (int i : c.ticked) controls.LiftBreaks[i] = true;
    RegisterImage image;
    UpdateFaultRegisters(image, controls);
    EXPECT_EQ(image[kRegLiftBreak].load(), c.value);
    // Bit 0 is never set by ticked items; only the none case writes 1.
    EXPECT_EQ(TickedFaultBits(controls) & 1, 0);
  }
}

TEST(LiftRegisters, TickedBitsIgnoreTheNoneBoxes) {
  TLiftControls controls;
  controls.Alarms[1] = controls.Alarms[3] = true;
  controls.LiftBreaks[13] = true;
  // The ticked bits ignore the none boxes, but the default controls have both none boxes ticked,
  // so both registers read 1.
  EXPECT_EQ(TickedAlarmBits(controls), 0x0014);
  EXPECT_EQ(TickedFaultBits(controls), 0x4000);
  EXPECT_EQ(AlarmRegister(controls), 1);
  EXPECT_EQ(LiftBreakRegister(controls), 1);
}

// A control set sending the selected custom fault.
TLiftControls WithOtherFault(const std::string& text, std::int32_t code) {
  TLiftControls controls;
  controls.NoLiftBreak = false;
  controls.LiftBreaks[kOtherLiftBreakItem] = true;
  controls.CustomLiftBreaks.Append({text, code});
  controls.CustomLiftBreaks.Select(0);
  return controls;
}

TEST(LiftRegisters, OtherFaultIsSent) {
  RegisterImage image;
  UpdateFaultRegisters(image, WithOtherFault("ABCD", 7));
  EXPECT_EQ(image[8].load(), 0x4000);
  EXPECT_EQ(image[9].load(), 7);
  // The text packs two bytes per register, with the first byte low: 'A' 0x41 and 'B' 0x42 give
  // 0x4241.
  EXPECT_EQ(image[10].load(), 0x4241);
  EXPECT_EQ(image[11].load(), 0x4443);
  for (int i = 12; i < kRegisterCount; ++i) EXPECT_EQ(image[i].load(), 0) << i;
}

TEST(LiftRegisters, OtherFaultCodeKeepsLow16Bits) {
  RegisterImage image;
  UpdateFaultRegisters(image, WithOtherFault("x", 0x12345));
  // Only the low 16 bits of the code are kept: 0x12345 becomes 0x2345 and -2 becomes 0xFFFE.
  EXPECT_EQ(image[9].load(), 0x2345);
  UpdateFaultRegisters(image, WithOtherFault("x", -2));
  EXPECT_EQ(image[9].load(), 0xFFFE);
}

TEST(LiftRegisters, OtherFaultClearedWhenNotSent) {
  struct Case {
    const char* what;
    std::function<void(TLiftControls&)> change;
  };
  const Case cases[] = {
      {"no fault box ticked", [](TLiftControls& c) { c.NoLiftBreak = true; }},
      {"other fault unticked", [](TLiftControls& c) { c.LiftBreaks[kOtherLiftBreakItem] = false; }},
      {"nothing selected", [](TLiftControls& c) { c.CustomLiftBreaks.Select(kNoSelection); }},
  };
  for (const Case& c : cases) {
    TLiftControls controls = WithOtherFault("ABCD", 7);
    RegisterImage image;
    Fill(image, 0xAAAA);
    c.change(controls);
    UpdateFaultRegisters(image, controls);
    // When nothing is sent, the code and all text registers 9 to 41 are zeroed. Register 7 and the
    // tail from 42 are not written by the fault update.
    for (int i = 9; i <= 41; ++i) EXPECT_EQ(image[i].load(), 0) << c.what << " reg " << i;
    EXPECT_EQ(image[7].load(), 0xAAAA) << c.what;
    EXPECT_EQ(image[42].load(), 0xAAAA) << c.what;
  }
}

// This gives count copies of value followed by the tail.
std::vector<std::uint16_t> Repeat(std::size_t count, std::uint16_t value,
                                  std::vector<std::uint16_t> tail = {}) {
  std::vector<std::uint16_t> regs(count, value);
  regs.insert(regs.end(), tail.begin(), tail.end());
  return regs;
}

TEST(LiftRegisters, OtherFaultTextLayout) {
  struct Case {
    std::string text;
    std::vector<std::uint16_t> head;  // registers 10, 11, ...; the rest are 0
  };
  // A last odd byte leaves the high byte 0. Text is cut at 64 bytes (32 registers), so with 63 'a'
  // the Я (0xDF) fits as 0xDF61, and with 64 it is dropped.
  const Case cases[] = {
      {"", {}},
      {"A", {0x0041}},
      {"ABC", {0x4241, 0x0043}},
      // Windows-1251: А = C0, Б = C1, ё = B8.
      {"АБё", {0xC1C0, 0x00B8}},
      {std::string(70, 'z'), Repeat(32, 0x7A7A)},
      {std::string(63, 'a') + "Я", Repeat(31, 0x6161, {0xDF61})},
      {std::string(64, 'a') + "Я", Repeat(32, 0x6161)},
      // A zero byte ends the text, as in the C string the registers are copied from.
      {std::string("AB\0CD", 5), {0x4241}},
  };
  for (const Case& c : cases) {
    const auto regs = OtherTextRegisters(c.text);
    for (std::size_t k = 0; k < regs.size(); ++k) {
      const std::uint16_t expected = k < c.head.size() ? c.head[k] : 0;
      EXPECT_EQ(regs[k], expected) << c.text << " reg " << 10 + k;
    }
  }
}

TEST(LiftRegisters, LongCyrillicTextCutAt64Bytes) {
  std::string text;
  // The cut counts Windows-1251 bytes, not UTF-8 ones, so 70 letters fill all 64 bytes instead of
  // 32 letters.
  for (int i = 0; i < 70; ++i) text += "Ж";  // 2 UTF-8 bytes, 1 Windows-1251 byte (C6)
  RegisterImage image;
  UpdateFaultRegisters(image, WithOtherFault(text, 1));
  for (int i = 10; i <= 41; ++i) EXPECT_EQ(image[i].load(), 0xC6C6) << i;
  for (int i = 42; i < kRegisterCount; ++i) EXPECT_EQ(image[i].load(), 0) << i;
}

TEST(LiftRegisters, RefreshLeavesIdentityAndTail) {
  RegisterImage image;
  Fill(image, 0xAAAA);
  RefreshRegisters(image, TLiftControls{});
  // Registers 0–3 and 42 onward keep the marker, while every register from 4 to 41 is rewritten.
  for (int i : {0, 1, 2, 3, 42, 50}) EXPECT_EQ(image[i].load(), 0xAAAA) << i;
  for (int i = 4; i <= 41; ++i) EXPECT_NE(image[i].load(), 0xAAAA) << i;
}

TEST(LiftRegisters, EveryRegisterSaysWhatItCarries) {
  const struct {
    int index;
    const char* meaning;
  } cases[] = {{kRegProd, "Идентификатор производителя"},
               {kRegSerNumHigh, "Серийный номер, биты 16..31"},
               {kRegOtherCode, "Код другой неисправности"},
               {kRegOtherText, "Текст неисправности, байты 0, 1"},
               {kRegLastData, "Текст неисправности, байты 62, 63"},
               {kRegLastData + 1, "Не используется, всегда 0"},
               {kRegisterCount - 1, "Не используется, всегда 0"}};
  for (const auto& c : cases) EXPECT_EQ(RegisterMeaning(c.index), c.meaning) << c.index;
}

}  // namespace
