// The test window's terminal: typed keys go out one per tick, bytes that come back are shown as
// characters or as hexadecimal values in a list of lines, and a block of hexadecimal bytes can be
// sent at once. Lines are UTF-8; a byte shown as a character is its Windows-1251 character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gateway/tests/TestLinks.h"

// How the serial port is reached: the transparent TCP port or the serial channel over UDP.
enum class TSerialVia { Tcp = 0, Udp = 1 };

inline constexpr const char* kDefaultHexPacket = "55,01,FE,0F,01,03,00,00,01,97";

class TTestTerminal {
public:
  const std::vector<std::string>& Lines() const { return lines_; }
  // The line received characters go to; -1 none.
  int CurrentLine() const { return current_; }
  // The line the list shows selected (-1 none); changes whenever a new line is started.
  int SelectedLine() const { return selected_; }
  std::uint16_t PendingKey() const { return pendingKey_; }
  bool HexAnswers() const { return hexAnswers_; }
  int AnswerCounter() const { return answerCounter_; }

  // "Показывать HEX значения".
  bool showHex = false;
  // The text of the hex-block dialog, kept in the settings under "Packet".
  std::string packet = kDefaultHexPacket;

  // FormKeyPress on the terminal page: the typed Windows-1251 byte, sign-extended to 16 bits.
  // Only one key waits; a newer one replaces it, and 0 cannot be sent.
  void KeyPressed(char byte);

  // The terminal's branch of the tick. `channelOpen` is the window's flag shared with the loop
  // page; `panel3` receives the terminal's status texts.
  void Tick(TSerialVia via, TTestLinks& links, bool& channelOpen, std::string& panel3);

  // After the dialog's OK: keeps the text, sends its bytes when TCP is connected (and then shows
  // the "Послано" line and turns on the "Ответ" lines), and numbers answers from 0 again.
  void SendHexBlock(const std::string& text, TTestLinks& links);

  // pmClearClick.
  void Clear();
  // pmCopyClick's text: the lines in comma-text form.
  std::string CopyText() const;

private:
  void NewLine();
  void ShowReceived(std::uint8_t byte, std::string& panel3);
  void ShowSent(std::string& panel3);
  void TickTcp(TTestLinks& links, std::string& panel3);
  void TickUdp(TTestLinks& links, bool& channelOpen, std::string& panel3);

  std::vector<std::string> lines_;
  int current_ = -1;
  int selected_ = -1;
  std::uint16_t pendingKey_ = 0;
  bool hexAnswers_ = false;
  int answerCounter_ = 0;
};
