/*
 * Turns the lift's controls into register values and stores them in the register image. Pure
 * functions such as ModeRegister compute one value without touching an image. Each Update function
 * stores the value of one such function through Store, and RefreshRegisters runs those updates for
 * registers 4..41. Registers 9..41 depend on register 8: they carry the selected custom fault only
 * while bit 14 is set there. Registers 0..3 are set apart from these, by SetLiftIdentity.
 */
#include "app/LiftRegisters.h"

#include <algorithm>
#include <cstring>

#include "support/Codec1251.h"

namespace {

// Indexed by register number, 0..9; RegisterMeaning reads an entry only for an index inside this
// array.
const char* const kFixedMeanings[] = {
    "Идентификатор производителя",
    "Идентификатор типа",
    "Серийный номер, биты 0..15",
    "Серийный номер, биты 16..31",
    "Режим работы",
    "Этаж кабины",
    "Состояние",
    "Авария",
    "Неисправность",
    "Код другой неисправности",
};

// The index must lie inside the image; callers pass the register constants or loop bounds from the
// header.
void Store(RegisterImage& image, int index, std::uint16_t value) {
  image[static_cast<std::size_t>(index)].store(value);
}

template <std::size_t N>
std::uint16_t ListBits(const std::array<bool, N>& ticked) {
  std::uint16_t bits = 0;
  for (std::size_t i = 0; i < N; ++i) {
    // Item i sets bit i + 1, which leaves bit 0 free for the "none" value 1. For example, ticks on
    // items 0 and 13 give bits 1 and 14, so 0x4002, and bit 14 is kOtherLiftBreakBit.
    if (ticked[i]) bits |= static_cast<std::uint16_t>(1u << (i + 1));
  }
  return bits;
}

}  // namespace

void SetLiftIdentity(RegisterImage& image, int prod, int type, std::int32_t serNum) {
  // Splitting goes through an unsigned value so a negative number keeps its two's-complement bits.
  // For example, 12345678 is 0x00BC614E, which gives low 0x614E and high 0x00BC.
  const auto serial = static_cast<std::uint32_t>(serNum);
  Store(image, kRegProd, static_cast<std::uint16_t>(prod));
  Store(image, kRegType, static_cast<std::uint16_t>(type));
  Store(image, kRegSerNumLow, static_cast<std::uint16_t>(serial & 0xFFFFu));
  Store(image, kRegSerNumHigh, static_cast<std::uint16_t>(serial >> 16));
}

void SetLiftIdentity(RegisterImage& image, const TLiftIdentity& identity) {
  SetLiftIdentity(image, identity.Prod, identity.Type, identity.SerNum);
}

std::uint16_t ModeRegister(const TLiftControls& controls) {
  // A negative Regim, or one at or beyond kModeCount, is stored as 0xFFFF rather than as a mode
  // number.
  if (controls.Regim < 0 || controls.Regim >= kModeCount) return 0xFFFF;
  return static_cast<std::uint16_t>(controls.Regim);
}

std::uint16_t FloorRegister(const TLiftControls& controls) {
  return static_cast<std::uint16_t>(controls.Floor);  // two's complement below floor 0
}

std::uint16_t StateRegister(const TLiftControls& controls) {
  std::uint16_t bits = 0;
  for (const TStateBox& box : kStateBoxes) {
    if (controls.State.*box.Flag) bits |= box.Mask;
  }
  return bits;
}

std::uint16_t TickedAlarmBits(const TLiftControls& controls) { return ListBits(controls.Alarms); }

std::uint16_t TickedFaultBits(const TLiftControls& controls) {
  return ListBits(controls.LiftBreaks);
}

// The "no" box wins over the list: the list keeps its ticks, only the register says "none".
std::uint16_t AlarmRegister(const TLiftControls& controls) {
  // A value of 1 is bit 0 alone, a bit that a ticked item never sets.
  return controls.NoAlarm ? 1 : TickedAlarmBits(controls);
}

std::uint16_t LiftBreakRegister(const TLiftControls& controls) {
  return controls.NoLiftBreak ? 1 : TickedFaultBits(controls);
}

std::array<std::uint16_t, kOtherTextBytes / 2> OtherTextRegisters(const std::string& text) {
  // The conversion comes before the cut, so the 64-byte limit counts Windows-1251 bytes, one per
  // character, rather than UTF-8 bytes.
  const std::string bytes = Utf8ToCp1251(text);
  unsigned char buffer[kOtherTextBytes] = {};
  // Like a C string: the text ends at its first zero byte.
  const std::size_t length = std::min(std::strlen(bytes.c_str()), sizeof buffer);
  std::memcpy(buffer, bytes.data(), length);

  std::array<std::uint16_t, kOtherTextBytes / 2> registers{};
  for (std::size_t k = 0; k < registers.size(); ++k)
    registers[k] = static_cast<std::uint16_t>(buffer[2 * k] | (buffer[2 * k + 1] << 8));
  return registers;
}

void UpdateModeRegister(RegisterImage& image, const TLiftControls& controls) {
  Store(image, kRegMode, ModeRegister(controls));
}

void UpdateFloorRegister(RegisterImage& image, const TLiftControls& controls) {
  Store(image, kRegFloor, FloorRegister(controls));
}

void UpdateStateRegister(RegisterImage& image, const TLiftControls& controls) {
  Store(image, kRegState, StateRegister(controls));
}

void UpdateAlarmRegister(RegisterImage& image, const TLiftControls& controls) {
  Store(image, kRegAlarm, AlarmRegister(controls));
}

void UpdateFaultRegisters(RegisterImage& image, const TLiftControls& controls) {
  const std::uint16_t faults = LiftBreakRegister(controls);
  Store(image, kRegLiftBreak, faults);

  const TLiftBreak* other = controls.CustomLiftBreaks.SelectedItem();
  // Clearing all of 9..41 keeps the text of an earlier selection from lingering once "other" is
  // unticked, "no" is checked (register 8 is then 1) or the selection is lost.
  if (!(faults & kOtherLiftBreakBit) || other == nullptr) {
    for (int index = kRegOtherCode; index <= kRegLastData; ++index) Store(image, index, 0);
    return;
  }
  // Only the low 16 bits are kept: code 70000 is stored as 4464.
  Store(image, kRegOtherCode, static_cast<std::uint16_t>(other->Code));
  const auto text = OtherTextRegisters(other->Text);
  for (std::size_t k = 0; k < text.size(); ++k)
    Store(image, kRegOtherText + static_cast<int>(k), text[k]);
}

// Register 8 is stored before 9..41 inside UpdateFaultRegisters, and that function reads its own
// computed value, not the image.
void RefreshRegisters(RegisterImage& image, const TLiftControls& controls) {
  UpdateModeRegister(image, controls);
  UpdateFloorRegister(image, controls);
  UpdateStateRegister(image, controls);
  UpdateAlarmRegister(image, controls);
  UpdateFaultRegisters(image, controls);
}

std::string RegisterMeaning(int index) {
  if (index >= 0 && index < static_cast<int>(std::size(kFixedMeanings)))
    return kFixedMeanings[index];
  if (index >= kRegOtherText && index <= kRegLastData) {
    // Two bytes per register: index 12 gives bytes 4 and 5.
    const int firstByte = (index - kRegOtherText) * 2;
    return "Текст неисправности, байты " + std::to_string(firstByte) + ", " +
           std::to_string(firstByte + 1);
  }
  // Covers negative indices and every index above 41.
  return "Не используется, всегда 0";
}
