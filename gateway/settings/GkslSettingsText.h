// The settings dialogs' own texts: captions, the baud items and the warnings, shared by the
// dialogs' cores, the windows and gksl.
#pragma once

#include <array>
#include <string_view>

namespace GkslSettingsText {
inline constexpr std::string_view ModelName = "ГКСЛ-Е";
// Ethernet model: CaptionStart + model name + CaptionVersion + "major.minor".
inline constexpr std::string_view CaptionStart = "Настройка ";
inline constexpr std::string_view CaptionVersion = "   Версия: ";
// DIN model: DinCaption + "major.minor".
inline constexpr std::string_view DinCaption = "Настройка ГКСЛ-E-DIN   Версия: ";
inline constexpr std::string_view BaudGroup = "Cкорость (бит/c)";
// RadioGroupBaud's items: twelve rates and, last, the rate typed into EditBaudVal.
inline constexpr std::array<std::string_view, 13> BaudItems = {
    "100",  "150",   "300",   "600",   "1200",   "2400",  "4800",
    "9600", "19200", "38400", "57600", "115200", "Другая"};
inline constexpr std::string_view WarningTitle = "Внимание!";
inline constexpr std::string_view NoFirstNetwork = "Не задан IP адрес Сети 1...";
inline constexpr std::string_view TelnetOff =
    "Удаленная конфигурация по сети \n"
    "при помощи TELNET будет невозможна ...";
inline constexpr std::string_view BroadcastOff =
    "Удаленная конфигурация ГКСЛ-Е по сети \n"
    "при помощи широковещательных пакетов будет невозможна ...";
}  // namespace GkslSettingsText
