/*
 * Checks that DecodeRegisters turns a run of 16-bit register values, given the number of its first
 * register, into Russian text lines: one line per field, plus an indented line for each set bit.
 * FirstStart builds a whole image of registers 0..41, which the first tests use as is or alter.
 * The table test feeds short runs at chosen first registers, so each field is read on its own,
 * including runs that start inside a field or go past register 41.
 */
#include "tools/liftpoll/RegisterDecoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

using TLines = std::vector<std::string>;

// The first-start image of registers 0..41: identity 1, 1, 12345678, mode 0, floor 1, exact-stop
// zone, no alarm, no fault, no other fault.
std::vector<std::uint16_t> FirstStart() {
  // Registers 2 and 3 hold the serial number with the low word first, so 0x00BC614E reads as
  // 12345678. Registers 5 to 8 are set to 1, so the floor reads 1 and each bit field lists only
  // its bit 0 item.
  std::vector<std::uint16_t> image(42, 0);
  image[0] = 1;
  image[1] = 1;
  image[2] = 0x614E;
  image[3] = 0x00BC;
  image[5] = 1;
  image[6] = 1;
  image[7] = 1;
  image[8] = 1;
  return image;
}

TEST(LiftPollDecode, FirstStartImage) {
  EXPECT_EQ(
      DecodeRegisters(0, FirstStart()),
      (TLines{"Идентификатор производителя лифтового оборудования: 1",
              "Идентификатор типа лифтового оборудования: 1",
              "Серийный номер лифтового оборудования: 12345678", "Режим работы: Нормальная работа",
              "Этаж кабины лифта: 1", "Состояние: 0x0001", "  - Кабина в зоне точной остановки",
              "Информация об аварийной ситуации: 0x0001", "  - Нет аварийной ситуации",
              "Информация о неисправности: 0x0001", "  - Нет неисправности",
              "Другая неисправность: код 0", "Другая неисправность: текст «»"}));
}

TEST(LiftPollDecode, OtherFaultCodeAndWindows1251Text) {
  auto image = FirstStart();
  // Bit 14 of register 8 names the other fault. Its code is register 9, and its text starts at
  // register 10 with two bytes per register. The zero high byte of register 11 ends the text after
  // three letters.
  image[8] = 0x4000;
  image[9] = 7;
  image[10] = 0xE2C0;  // "Ав" in Windows-1251, low byte first
  image[11] = 0x00E0;  // "а"
  const TLines lines = DecodeRegisters(0, image);
  // Only the last four lines are compared; the lines before them match FirstStartImage.
  const TLines tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (TLines{"Информация о неисправности: 0x4000", "  - Другая неисправность",
                          "Другая неисправность: код 7", "Другая неисправность: текст «Ава»"}));
}

TEST(LiftPollDecode, FullTextOfSixtyFourBytes) {
  // Registers 10..41 hold 64 bytes of text. With no zero byte among them, all 64 bytes are shown,
  // and a run starting at register 10 yields only the text line.
  std::vector<std::uint16_t> text(32, 0x4241);  // "AB" 32 times, no terminating zero
  const TLines lines = DecodeRegisters(10, text);
  ASSERT_EQ(lines.size(), 1u);
  std::string expected;
  for (int i = 0; i < 32; ++i) expected += "AB";
  EXPECT_EQ(lines[0], "Другая неисправность: текст «" + expected + "»");
}

// One table row holds the first register number, the values from that register on and the lines
// expected; Name labels the case.
struct DecodeCase {
  const char* Name;
  std::uint16_t First;
  std::vector<std::uint16_t> Values;
  TLines Lines;
};

// Prints only the name, so a failing case is reported by Name and not by its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.Name; }

class LiftPollDecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(LiftPollDecodeTable, Lines) {
  EXPECT_EQ(DecodeRegisters(GetParam().First, GetParam().Values), GetParam().Lines);
}

// 0xFFFF in register 4 means no mode is chosen, and 7 is one past the last known mode. 16-bit and
// 32-bit values read as signed, so 0xFFFD is floor -3 and 0xFFFF 0xFFFF is serial -1. A run
// holding only register 3, half of the serial pair, is printed raw. In 0x8A02, bit 15 has no name
// and is shown by its number. Bit 0 is still listed next to real alarms. A run from register 40
// ends the text at the zero and prints registers beyond 41 raw.
INSTANTIATE_TEST_SUITE_P(
    Table, LiftPollDecodeTable,
    testing::Values(
        DecodeCase{"NoMode", 4, {0xFFFF}, {"Режим работы: не выбран"}},
        DecodeCase{"LastMode", 4, {6}, {"Режим работы: Перевозка пожарных подразделений"}},
        DecodeCase{"UnknownMode", 4, {7}, {"Режим работы: неизвестный (7)"}},
        DecodeCase{"FloorBelowGround", 5, {0xFFFD}, {"Этаж кабины лифта: -3"}},
        DecodeCase{
            "SerialMinusOne", 2, {0xFFFF, 0xFFFF}, {"Серийный номер лифтового оборудования: -1"}},
        DecodeCase{"HalfSerial", 3, {0x00BC}, {"Регистр 3: 0x00BC"}},
        DecodeCase{"StateBitsAndUnknownBit",
                   6,
                   {0x8A02},
                   {"Состояние: 0x8A02", "  - Кабина движется вверх", "  - Залипла кнопка «Отмена»",
                    "  - Перегруз 110%", "  - бит 15"}},
        DecodeCase{
            "AlarmsWithNoAlarm",
            7,
            {0x000B},
            {"Информация об аварийной ситуации: 0x000B", "  - Нет аварийной ситуации",
             "  - Разорвана цепь безопасности", "  - Отсутствует сигнал о выключении пускателей"}},
        DecodeCase{"LastAlarm",
                   7,
                   {0x0100},
                   {"Информация об аварийной ситуации: 0x0100",
                    "  - Не наложился тормоз во время остановки лифта"}},
        DecodeCase{
            "FaultItems",
            8,
            {0x2002},
            {"Информация о неисправности: 0x2002", "  - Нет готовности преобразователя частоты",
             "  - Более контрольного времени открыты двери шахты и кабины"}},
        DecodeCase{"BeyondData",
                   40,
                   {0x4241, 0, 0, 0x1234},
                   {"Другая неисправность: текст «AB»", "Регистры 42..43: 0x0000 0x1234"}},
        DecodeCase{"Empty", 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
