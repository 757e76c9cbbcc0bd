/*
 * Raw mode sends each --raw block in turn over one connection. Each block is repeated Repeat times
 * in a single write, and whatever comes back is printed in hexadecimal. A reply is taken as
 * complete once the line goes quiet, so no framing or CRC is checked here.
 */
#include "tools/liftpoll/Console.h"
#include "tools/liftpoll/HexText.h"
#include "tools/liftpoll/PollModes.h"

namespace {

// A reply is over once the line has been quiet this long.
constexpr int kQuietMs = 100;

std::vector<std::uint8_t> Repeated(const std::vector<std::uint8_t>& block, long times) {
  std::vector<std::uint8_t> bytes;
  // A 3-byte block with times 4 gives 12 bytes, the block copied back to back.
  bytes.reserve(block.size() * static_cast<std::size_t>(times));
  for (long i = 0; i < times; ++i) bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

// One block out, its reply (if any) printed; true when the lift replied.
bool TExchange(TGatewayPort& port, const std::vector<std::uint8_t>& bytes, int timeoutMs) {
  port.Drain();
  if (!port.Send(bytes)) {
    Complain(port.Error());
    return false;
  }
  Say("Отправлено байт: " + std::to_string(bytes.size()));
  const auto reply = port.ReadUntilQuiet(kQuietMs);
  if (reply.empty()) {
    Say("Нет ответа за " + std::to_string(timeoutMs) + " мс");
    return false;
  }
  Say("Ответ (" + std::to_string(reply.size()) + " байт): " + FormatHex(reply));
  return true;
}

}  // namespace

int RunRaw(TGatewayPort& port, const TPollOptions& options) {
  if (!AwaitLift(port, options)) return kExitNoAnswer;
  bool allAnswered = true;
  for (const auto& block : options.RawBlocks) {
    // TExchange sits to the left of &&, so every block is still sent after an earlier one went
    // unanswered.
    allAnswered =
        TExchange(port, Repeated(block, options.Repeat), options.TimeoutMs) && allAnswered;
    // A closed peer ends the run at once with the no-answer status, even if earlier blocks were
    // answered.
    if (port.PeerClosed()) {
      Say("Лифт отключился");
      return kExitNoAnswer;
    }
  }
  return allAnswered ? kExitAnswered : kExitNoAnswer;
}
