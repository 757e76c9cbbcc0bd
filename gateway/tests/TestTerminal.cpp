/*
 * Keeps the terminal's lines and its one waiting key, and on each tick moves bytes over the TCP
 * client or the worker's UDP channel. Tick makes sure a current line exists, then TickTcp or
 * TickUdp sends the waiting key through ShowSent and shows every received byte through
 * ShowReceived. SendHexBlock sends a parsed block over TCP and switches received bytes to numbered
 * "Ответ" lines.
 */
#include "gateway/tests/TestTerminal.h"

#include "gateway/tests/TerminalText.h"
#include "support/Codec1251.h"
#include "support/NumberText.h"

namespace {

constexpr std::uint8_t kCarriageReturn = 13;

std::string Hex2(std::uint8_t byte) { return HexText(byte, 2); }

std::string Character(std::uint8_t byte) {
  return Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
}

}  // namespace

void TTestTerminal::KeyPressed(char byte) {
  // The double cast sign-extends: byte 0xE0 becomes 0xFFE0, and the later uint8_t cast gives 0xE0
  // back.
  pendingKey_ =
      static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(byte)));
}

void TTestTerminal::Tick(TSerialVia via, TTestLinks& links, bool& channelOpen,
                         std::string& panel3) {
  // At the start or after Clear, the first tick opens an empty line to write into.
  if (current_ == -1) {
    lines_.emplace_back();
    current_ = static_cast<int>(lines_.size()) - 1;
  }
  if (via == TSerialVia::Tcp)
    TickTcp(links, panel3);
  else
    TickUdp(links, channelOpen, panel3);
}

void TTestTerminal::TickTcp(TTestLinks& links, std::string& panel3) {
  // Until the link is up each tick only asks to connect, so a typed key keeps waiting in
  // pendingKey_.
  if (links.TcpState() != kTcpLinked) {
    links.TcpConnect();
    return;
  }
  if (!links.TcpConnected()) return;
  if (pendingKey_ != 0) {
    links.TcpSendByte(static_cast<std::uint8_t>(pendingKey_));
    ShowSent(panel3);
  }
  if (links.TcpWaiting() <= 0) return;
  // Over TCP what comes back always goes to the last line.
  if (lines_.empty()) lines_.emplace_back();
  // Input moves the current and the selected line to the last one before the bytes are shown.
  current_ = selected_ = static_cast<int>(lines_.size()) - 1;
  while (const auto byte = links.TcpReadByte()) ShowReceived(*byte, panel3);
}

void TTestTerminal::TickUdp(TTestLinks& links, bool& channelOpen, std::string& panel3) {
  if (links.TcpConnected()) links.TcpDisconnect();
  // The worker must be idle; opening the channel uses up that tick, and the shared flag marks it
  // open for the loop page too.
  if (!links.WorkerIdle()) return;
  if (!channelOpen) {
    links.Request(kRequestOpenChannel);
    channelOpen = true;
    return;
  }
  if (pendingKey_ != 0) {
    links.PutChannelByte(static_cast<std::uint8_t>(pendingKey_));
    ShowSent(panel3);
  }
  while (const auto byte = links.TakeChannelByte()) ShowReceived(*byte, panel3);
  // Every tick that gets this far ends by requesting an exchange.
  links.Request(kRequestExchange);
}

void TTestTerminal::NewLine() {
  lines_.emplace_back();
  current_ = selected_ = static_cast<int>(lines_.size()) - 1;
}

void TTestTerminal::ShowReceived(std::uint8_t byte, std::string& panel3) {
  panel3 = "Получен символ: 0x" + Hex2(byte);
  // In answer mode each byte gets its own numbered line; otherwise it is appended to the current
  // line, as hex with a space or as a character, and a carriage return is not appended in
  // character mode.
  if (hexAnswers_) {
    lines_.push_back("Ответ " + IntToText(answerCounter_++) + ": " + Hex2(byte));
  } else if (current_ >= 0) {
    std::string& line = lines_[current_];
    if (showHex)
      line += Hex2(byte) + " ";
    else if (byte != kCarriageReturn)
      line += Character(byte);
  }
  // A carriage return starts a new line in every mode.
  if (byte == kCarriageReturn) NewLine();
}

void TTestTerminal::ShowSent(std::string& panel3) {
  const auto byte = static_cast<std::uint8_t>(pendingKey_);
  pendingKey_ = 0;
  panel3 = "Послан символ: 0x" + Hex2(byte);
  // Unlike a received one, a sent carriage return is appended as a character before the new line
  // starts.
  if (current_ >= 0) lines_[current_] += showHex ? Hex2(byte) + " " : Character(byte);
  if (byte == kCarriageReturn) NewLine();
}

void TTestTerminal::SendHexBlock(const std::string& text, TTestLinks& links) {
  packet = text;
  // The text is kept and numbering restarts even when nothing is sent because the text has no
  // digit or TCP is not connected.
  answerCounter_ = 0;
  const std::vector<std::uint8_t> bytes = ParseHexBlock(text);
  if (bytes.empty() || !links.TcpConnected()) return;
  links.TcpSend(bytes);
  lines_.push_back("Послано " + IntToText(static_cast<int>(bytes.size())) + " байт:  " + text);
  hexAnswers_ = true;
}

void TTestTerminal::Clear() {
  lines_.clear();
  // With no current line, sent and received characters are not written until the next Tick opens
  // one.
  current_ = selected_ = -1;
}

std::string TTestTerminal::CopyText() const { return CommaText(lines_); }
