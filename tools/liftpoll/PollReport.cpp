/*
 * Builds the text for one poll and keeps the running tally. TPollCounters::Count adds one to Polls
 * on every call and, for each enumerator, to the one matching outcome counter. ReportPoll chooses
 * its wording from the reply kind: decoded register lines for a normal reply, the received bytes
 * in hexadecimal for broken ones, and the timeout for a missing or incomplete one.
 */
#include "tools/liftpoll/PollReport.h"

#include "tools/liftpoll/HexText.h"
#include "tools/liftpoll/RegisterDecoder.h"

#include <charconv>

void TPollCounters::Count(TReplyKind kind) {
  ++Polls;
  // Each enumerator has its own case and there is no default.
  switch (kind) {
    case TReplyKind::Normal:
      ++Answers;
      break;
    case TReplyKind::Incomplete:
      ++Timeouts;
      break;
    case TReplyKind::CrcError:
      ++CrcErrors;
      break;
    case TReplyKind::Exception:
      ++Exceptions;
      break;
    case TReplyKind::Mismatch:
      ++Mismatches;
      break;
  }
}

std::string TPollCounters::Line() const {
  return "Итого: опросов " + std::to_string(Polls) + ", ответов " + std::to_string(Answers) +
         ", тайм-аутов " + std::to_string(Timeouts) + ", ошибок CRC " + std::to_string(CrcErrors) +
         ", исключений " + std::to_string(Exceptions) + ", неверных ответов " +
         std::to_string(Mismatches);
}

// Codes 1 to 3 get their meaning in the text; any other code, such as 4, prints as the bare
// number.
std::string ExceptionText(std::uint8_t code) {
  switch (code) {
    case 1:
      return "1 (функция не поддерживается)";
    case 2:
      return "2 (неверный адрес регистра)";
    case 3:
      return "3 (неверное количество регистров)";
    default:
      return std::to_string(code);
  }
}

std::string Milliseconds(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

std::vector<std::string> ReportPoll(long number, const TReadRequest& request,
                                    const TReplyCheck& check,
                                    std::span<const std::uint8_t> received, double latencyMs,
                                    int timeoutMs) {
  const std::string head = "Опрос " + std::to_string(number) + ": ";
  switch (check.Kind) {
    case TReplyKind::Normal: {
      // The heading is the first line. The decoded register lines follow, each indented by two
      // blanks.
      std::vector<std::string> lines{head + "ответ за " + Milliseconds(latencyMs) + " мс"};
      for (const std::string& line : DecodeRegisters(request.First, check.Registers))
        lines.push_back("  " + line);
      return lines;
    }
    case TReplyKind::Exception:
      return {head + "исключение " + ExceptionText(check.ExceptionCode) + ": " +
              FormatHex(received)};
    case TReplyKind::CrcError:
      return {head + "ошибка CRC в ответе: " + FormatHex(received)};
    case TReplyKind::Mismatch:
      return {head + "ответ не на этот запрос: " + FormatHex(received)};
    case TReplyKind::Incomplete:
      // Incomplete leaves the switch for the shared time-out text below, which is also where any
      // value outside the enumerators ends up.
      break;
  }
  std::string line = head + "нет ответа за " + std::to_string(timeoutMs) + " мс";
  // Any partial bytes are appended, so a short reply can be told apart from silence.
  if (!received.empty()) line += ", получено: " + FormatHex(received);
  return {line};
}
