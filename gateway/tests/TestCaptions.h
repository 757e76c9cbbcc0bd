// The captions beside the values of the test window's pages, in the order of the pages.
#pragma once

#include <array>

namespace TestCaption {
// The Ethernet model's state page (with their two leading spaces).
inline constexpr std::array<const char*, 7> kState = {
    "  Байтов в приемном буфере",
    "  Байтов в передающем буфере",
    "  Размер приемного буфера",
    "  Размер передающего буфера",
    "  Количество ошибок четности",
    "  Количество переполнений программного буфера",
    "  Количество переполнений аппаратного буфера",
};
// Each channel of the DIN model's state page.
inline constexpr std::array<const char*, 6> kDinChannel = {
    "Байтов в приемном буфере:",  "Байтов в передающем буфере:", "Размер приемного буфера:",
    "Размер передающего буфера:", "Счетчик принятых байт:",      "Счетчик посланных байт:",
};
inline constexpr std::array<const char*, 2> kDinChannels = {
    "RS-232",
    "RS-485",
};
inline constexpr const char* kRelay = "Состояние реле";
inline constexpr const char* kEthernet = "Состояние ETHERNET";
// The Ethernet loop page.
inline constexpr std::array<const char*, 3> kEthernetLoop = {
    "  Послано блоков (размер 64 байта)",
    "  Утеряно блоков",
    "  Принято ответных блоков",
};
}  // namespace TestCaption
