/*
 * Builds the fixed table of GKSL settings that the remote configuration writes. Each entry holds
 * where the setting lies in the record, a test of whether it changed, its messages and a restart
 * test. The table is made once on first use and read through GkslWriteItems in order.
 * SerialFlagsReport turns the changed parts of the serial flags byte into report lines, chosen by
 * the new byte's bits.
 */
#include "gateway/GkslWriteItems.h"

#include "gateway/Finder.h"

namespace {

// Restart tests for settings that always, or never, need a restart once written.
bool Always(const TGkslChangeSet&) { return true; }
bool Never(const TGkslChangeSet&) { return false; }
// The serial flags byte needs a restart only when the Telnet or the broadcast permission changed.
bool TelnetOrBroadcast(const TGkslChangeSet& c) { return c.FlagTelnet || c.FlagBroadcast; }

// One instantiation per change flag, so that a plain function pointer can test any member of the
// change set.
template <bool TGkslChangeSet::*Flag>
bool Changed(const TGkslChangeSet& c) {
  return c.*Flag;
}
template <int Entry>
bool NetIpChanged(const TGkslChangeSet& c) {
  // Entries are numbered from 1 while the change arrays index from 0, so entry 1 reads NetIp[0].
  return c.NetIp[Entry - 1];
}
template <int Entry>
bool NetMaskChanged(const TGkslChangeSet& c) {
  return c.NetMask[Entry - 1];
}

// An allowed-network entry holds its 4-byte IP at the entry's offset and its 4-byte mask right
// after it.
TFieldPlace EntryIp(int entry) { return {GkslField::NetEntry(entry).offset, 4}; }
TFieldPlace EntryMask(int entry) { return {GkslField::NetEntry(entry).offset + 4, 4}; }

// The order of this list is the order in which the settings are written and reported.
std::vector<TGkslWriteItem> MakeItems() {
  const std::string device = kDeviceName;
  return {
      {GkslField::Text, Changed<&TGkslChangeSet::Text>, "Текст успешно записан...", "",
       "Текст не записан...", Never},
      {GkslField::Login, Changed<&TGkslChangeSet::Login>, "Login успешно записан...", "",
       "Login не записан...", Never},
      {GkslField::Password, Changed<&TGkslChangeSet::Password>, "Password успешно записан...", "",
       "Password не записан...", Never},
      {GkslField::Ip, Changed<&TGkslChangeSet::Ip>, "IP адрес успешно записан...", "",
       "IP адрес не записан...", Always},
      {GkslField::SubNetMask, Changed<&TGkslChangeSet::SubNetMask>,
       "Маска подсети успешно записана...", "", "Маска подсети не записана...", Always},
      {GkslField::GateWay, Changed<&TGkslChangeSet::GateWay>, "IP адрес шлюза успешно записан...",
       "", "IP адрес шлюза не записан...", Always},
      {EntryIp(1), NetIpChanged<1>, "Адрес разрешенной сети 0 успешно записан...", "",
       "Адрес разрешенной сети 0 не записан...", Always},
      {EntryMask(1), NetMaskChanged<1>, "Маска разрешенной сети 0 успешно записана...", "",
       "Маска разрешенной сети 0 не записана...", Always},
      {EntryIp(2), NetIpChanged<2>, "Адрес разрешенной сети 1 успешно записан...", "",
       "Адрес разрешенной сети 1 не записан...", Always},
      {EntryMask(2), NetMaskChanged<2>, "Маска разрешенной сети 1 успешно записана...", "",
       "Маска разрешенной сети 1 не записана...", Always},
      {EntryIp(3), NetIpChanged<3>, "Адрес разрешенной сети 2 успешно записан...", "",
       "Адрес разрешенной сети 2 не записан...", Always},
      {EntryMask(3), NetMaskChanged<3>, "Маска разрешенной сети 2 успешно записана...", "",
       "Маска разрешенной сети 2 не записана...", Always},
      {EntryIp(4), NetIpChanged<4>, "Адрес разрешенной сети 3 успешно записан...", "",
       "Адрес разрешенной сети 3 не записан...", Always},
      {EntryMask(4), NetMaskChanged<4>, "Маска разрешенной сети 3 успешно записана...", "",
       "Маска разрешенной сети 3 не записана...", Always},
      {GkslField::BaudVal, Changed<&TGkslChangeSet::BaudVal>,
       "Константы скорости успешно записаны...", "",
       "Константы скорости последовательного порта не записаны...", Never},
      {GkslField::TcpActivity, Changed<&TGkslChangeSet::TcpActivity>,
       "Таймаут активности TCP соединения успешно записан...", "",
       "Таймаут активности TCP соединения не записан...", Always},
      {GkslField::NetFlag, Changed<&TGkslChangeSet::NetFlag>, "Настройка DHCP успешно записана...",
       "", "Настройка DHCP не записана...", Always},
      {GkslField::Flags, Changed<&TGkslChangeSet::Flags>,
       "Настройки " + device + " успешно записаны...", "",
       "Настройки " + device + " не записаны...", TelnetOrBroadcast, TWriteFollowUp::FlagsReport},
      {GkslField::SymbolGap, Changed<&TGkslChangeSet::SymbolGap>,
       "Межблочный интервал успешно записан...", "", "Межблочный интервал не записан...", Always},
      {GkslField::Disable4001, Changed<&TGkslChangeSet::Disable4001>,
       "Доступ к последовательному порту TCP 4001 запрещен...",
       "Доступ к последовательному порту TCP 4001 разрешен...",
       "Не удалось изменить доступ к TCP 4001...", Always},
      {GkslField::EnableUDP, Changed<&TGkslChangeSet::EnableUDP>,
       "Доступ к последовательному порту UDP 3000 разрешен...",
       "Доступ к последовательному порту UDP 3000 запрещен...",
       "Не удалось изменить доступ к UDP 3000...", Always},
      {GkslField::Mac, Changed<&TGkslChangeSet::Mac>, "MAC адрес успешно записан...", "",
       "MAC адрес не записан...", Always, TWriteFollowUp::SerialNumber},
  };
}

// One part of the serial flags byte: the change flag that marks it, its bits, and the text for
// those bits clear or set.
struct TFlagLine {
  bool TGkslChangeSet::*changed;
  std::uint8_t mask;
  const char* clear;
  const char* set;
};

// A part counts as set when any of its mask bits is set in the new byte; parity reports the same
// line either way.
constexpr TFlagLine kFlagLines[] = {
    {&TGkslChangeSet::FlagKind, GkslSerialFlag::Rs485, " Установлен режим RS232",
     " Установлен режим RS485"},
    {&TGkslChangeSet::FlagStopBits, GkslSerialFlag::TwoStopBits, " Установлен режим 1 стоп-бит",
     " Установлен режим 2 стоп-бита"},
    {&TGkslChangeSet::FlagParity, GkslSerialFlag::ParityMask, " Изменена настройка четности",
     " Изменена настройка четности"},
    {&TGkslChangeSet::FlagTelnet, GkslSerialFlag::TelnetConfig,
     " Запрещено конфигурирование через Telnet", " Разрешено конфигурирование через Telnet"},
    {&TGkslChangeSet::FlagBroadcast, GkslSerialFlag::BroadcastSearch,
     " Запрещен широковещательный поиск", " Разрешен широковещательный поиск"},
    {&TGkslChangeSet::FlagDebug, GkslSerialFlag::DebugMode, " Запрещен режим отладки",
     " Разрешен режим отладки"},
    {&TGkslChangeSet::FlagRtsCts, GkslSerialFlag::RtsCts, " Выключен режим RTS/CTS",
     " Включен режим RTS/CTS"},
};

}  // namespace

const std::string& TGkslWriteItem::WrittenMessage(const ZEL_FIND_INFO_GKSL& edited) const {
  // The second message applies only when one is given and the setting's first byte in the edited
  // record is zero; for example, Disable4001 with a zero first byte reports that TCP 4001 access
  // is allowed.
  if (writtenZero.empty() || edited.bytes[place.offset] != 0) return written;
  return writtenZero;
}

const std::vector<TGkslWriteItem>& GkslWriteItems() {
  // The table is built on the first call and the same vector is returned after that; the language
  // runs this initialisation once even when first calls come from several threads.
  static const std::vector<TGkslWriteItem> items = MakeItems();
  return items;
}

std::vector<std::string> SerialFlagsReport(const TGkslChangeSet& changes, std::uint8_t newFlags) {
  std::vector<std::string> lines;
  for (const TFlagLine& line : kFlagLines) {
    // Parts whose change flag is clear give no line, so no changes give an empty list; if only
    // FlagKind changed and newFlags has the RS-485 bit set, the single line is " Установлен режим
    // RS485".
    if (!(changes.*line.changed)) continue;
    lines.emplace_back((newFlags & line.mask) != 0 ? line.set : line.clear);
  }
  return lines;
}
