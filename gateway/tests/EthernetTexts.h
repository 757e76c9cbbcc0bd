// The texts the test worker shows in the test window's status panels 1 and 3.
#pragma once

namespace EthernetText {
inline constexpr const char* kPortClosed = "Не удалось открыть UDP порт 1030...";
inline constexpr const char* kPortOpen = "UDP порт 1030 открыт...";
inline constexpr const char* kSendFailed = "Не удалось послать пакет UDP...";
inline constexpr const char* kNoAnswer = "Нет UDP ответа...";
inline constexpr const char* kRtsFailed = "Не удалось установить RTS...";
inline constexpr const char* kRelayFailed = "Не удалось управлять реле...";
inline constexpr const char* kOpenAnswerBad = "Ошибка в UDP овете...";
inline constexpr const char* kExchangeAnswerBad = "Ошибка UDP ... Получено байтов: ";
}  // namespace EthernetText
