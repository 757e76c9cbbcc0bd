// The test terminal: keys one per tick, received bytes as characters or hex values, hex blocks and
// their "Ответ" lines, the hex-block text and the list's comma text.
#include <gtest/gtest.h>

#include "gateway/tests/TerminalText.h"
#include "gateway/tests/TestTerminal.h"
#include "test/gateway/ScriptedLinks.h"

namespace {

using Lines = std::vector<std::string>;

// Bundles the terminal with scripted links and the two values each tick reads and writes: whether
// the serial channel is open, and the status text.
struct Terminal {
  TTestTerminal terminal;
  TScriptedLinks links;
  bool channelOpen = true;
  std::string panel3;

  // The links start connected, so tests that need the link down change its fields afterwards.
  Terminal() { links.Link(); }
  void Tick(TSerialVia via = TSerialVia::Tcp) { terminal.Tick(via, links, channelOpen, panel3); }
};

}  // namespace

// Only the last key before a tick is kept. "0x62" is 'b' in ASCII, and once sent the pending key
// is 0, so a second tick sends nothing.
TEST(TestTerminal, TwoKeysInOneTickSendOnlyTheSecond) {
  Terminal t;
  t.terminal.KeyPressed('a');
  t.terminal.KeyPressed('b');
  t.Tick();
  EXPECT_EQ(t.links.tcpOut, std::vector<std::uint8_t>{'b'});
  EXPECT_EQ(t.terminal.Lines(), Lines{"b"});
  EXPECT_EQ(t.panel3, "Послан символ: 0x62");
  EXPECT_EQ(t.terminal.PendingKey(), 0);
  t.Tick();
  EXPECT_EQ(t.links.tcpOut.size(), 1u);
}

TEST(TestTerminal, KeysAreSignExtendedAndZeroIsNoKey) {
  Terminal t;
  // The char is signed, so 0xFF sign-extends to 0xFFFF as the pending key, yet the byte sent is
  // 0xFF.
  t.terminal.KeyPressed('\xFF');  // "я"
  EXPECT_EQ(t.terminal.PendingKey(), 0xFFFF);
  t.Tick();
  EXPECT_EQ(t.links.tcpOut, std::vector<std::uint8_t>{0xFF});
  EXPECT_EQ(t.terminal.Lines(), Lines{"я"});
  EXPECT_EQ(t.panel3, "Послан символ: 0xFF");
  t.terminal.KeyPressed('q');
  // A zero key replaces the 'q' and counts as no key, so this tick sends nothing.
  t.terminal.KeyPressed('\0');
  t.Tick();
  EXPECT_EQ(t.links.tcpOut.size(), 1u);
}

TEST(TestTerminal, KeyWaitsWhileTheLinkIsDown) {
  Terminal t;
  t.links.tcpState = kTcpIdle;
  t.links.tcpConnected = false;
  t.terminal.KeyPressed('k');
  // With the link idle, the tick asks to connect once and keeps the key pending.
  t.Tick();
  EXPECT_EQ(t.links.connects, 1);
  t.links.tcpState = kTcpLinked;  // linked but the socket not (yet) connected
  t.Tick();
  EXPECT_EQ(t.terminal.PendingKey(), 'k');
  EXPECT_EQ(t.terminal.Lines(), Lines{""}) << "the first tick starts a line";
  t.links.tcpConnected = true;
  t.Tick();
  EXPECT_EQ(t.links.tcpOut, std::vector<std::uint8_t>{'k'});
}

TEST(TestTerminal, CarriageReturnInHexAndCharacterDisplay) {
  struct Case {
    bool hex;
    std::vector<std::uint8_t> received;
    char sent;
    Lines lines;
  };
  // A received CR ends the line: in character mode it is dropped, in hex mode it is shown as "0D
  // ". A sent CR is shown as itself, and each case ends on a new empty line.
  const Case cases[] = {
      {false, {'O', 'K', 13, 'z'}, 0, {"OK", "z"}},
      {true, {'O', 'K', 13, 'z'}, 0, {"4F 4B 0D ", "7A "}},
      {false, {}, '\r', {"\r", ""}},
      {true, {}, '\r', {"0D ", ""}},
  };
  for (const Case& c : cases) {
    Terminal t;
    t.terminal.showHex = c.hex;
    if (c.sent != 0) t.terminal.KeyPressed(c.sent);
    t.links.tcpIn.assign(c.received.begin(), c.received.end());
    t.Tick();
    EXPECT_EQ(t.terminal.Lines(), c.lines) << c.hex;
    EXPECT_EQ(t.terminal.CurrentLine(), static_cast<int>(c.lines.size()) - 1);
    EXPECT_EQ(t.terminal.SelectedLine(), static_cast<int>(c.lines.size()) - 1);
  }
}

TEST(TestTerminal, TcpBytesGoToTheLastLineUdpBytesToTheCurrentOne) {
  Terminal tcp;
  tcp.Tick();
  // "zz" gives no bytes, so nothing is sent and no line is added; the 'a' still lands on the only
  // line.
  tcp.terminal.SendHexBlock("zz", tcp.links);  // sends nothing: no line either
  tcp.links.tcpIn = {'a'};
  tcp.Tick();
  EXPECT_EQ(tcp.terminal.Lines(), Lines{"a"});
  EXPECT_EQ(tcp.panel3, "Получен символ: 0x61");

  Terminal udp;
  udp.links.tcpConnected = false;
  udp.Tick(TSerialVia::Udp);
  udp.terminal.Clear();
  // In UDP mode the bytes go to the current line, and CR starts the next one.
  udp.Tick(TSerialVia::Udp);  // a new current line
  udp.links.channelIn = {'b', 13, 'c'};
  udp.Tick(TSerialVia::Udp);
  EXPECT_EQ(udp.terminal.Lines(), (Lines{"b", "c"}));
}

TEST(TestTerminal, UdpOpensTheChannelBeforeExchanging) {
  Terminal t;
  t.channelOpen = false;
  t.terminal.KeyPressed('u');
  // The first UDP tick drops TCP, asks for the channel to be opened and marks it open, but sends
  // nothing yet.
  t.Tick(TSerialVia::Udp);
  EXPECT_EQ(t.links.disconnects, 1) << "the TCP link is dropped";
  EXPECT_EQ(t.links.requests, std::vector<int>{kRequestOpenChannel});
  EXPECT_TRUE(t.channelOpen);
  EXPECT_TRUE(t.links.channelOut.empty());
  t.links.idle = false;
  // A busy worker gets no request; the key goes out with the exchange once the worker is idle
  // again.
  t.Tick(TSerialVia::Udp);
  EXPECT_EQ(t.links.requests.size(), 1u);
  t.links.idle = true;
  t.Tick(TSerialVia::Udp);
  EXPECT_EQ(t.links.requests, (std::vector<int>{kRequestOpenChannel, kRequestExchange}));
  EXPECT_EQ(t.links.channelOut, std::vector<std::uint8_t>{'u'});
}

TEST(TestTerminal, HexBlocksAndNumberedAnswers) {
  Terminal t;
  t.Tick();
  t.terminal.SendHexBlock("01, 0a", t.links);
  EXPECT_EQ(t.links.tcpOut, (std::vector<std::uint8_t>{0x01, 0x0A}));
  EXPECT_TRUE(t.terminal.HexAnswers());
  t.links.tcpIn = {0x55, 13};
  t.Tick();
  // The sent line repeats the block as typed. Each answer byte gets its own numbered line, CR
  // included as 0D, and an empty line follows as the current one.
  EXPECT_EQ(t.terminal.Lines(),
            (Lines{"", "Послано 2 байт:  01, 0a", "Ответ 0: 55", "Ответ 1: 0D", ""}));
  EXPECT_EQ(t.terminal.CurrentLine(), 4);

  // A confirmed dialog numbers from 0 again, even when nothing could be sent.
  t.links.tcpConnected = false;
  // With the link down the block is still stored and the answer counter reset, but no line is
  // added. The next answer is therefore numbered from 0.
  t.terminal.SendHexBlock("77", t.links);
  EXPECT_EQ(t.terminal.packet, "77");
  EXPECT_EQ(t.terminal.AnswerCounter(), 0);
  EXPECT_EQ(t.terminal.Lines().size(), 5u);
  t.links.tcpConnected = true;
  t.links.tcpIn = {0xAB};
  t.Tick();
  EXPECT_EQ(t.terminal.Lines().back(), "Ответ 0: AB");
}

TEST(TestTerminal, HexBlockText) {
  struct Case {
    const char* text;
    std::vector<std::uint8_t> bytes;
  };
  // Per the cases: each field keeps its last two hex digits ("123" gives 0x23), other characters
  // are skipped, and an empty field between or before values gives 0. A trailing comma adds
  // nothing, and "" and ",," give no bytes.
  const Case cases[] = {
      {"55,01,FE,0F,01,03,00,00,01,97",
       {0x55, 0x01, 0xFE, 0x0F, 0x01, 0x03, 0x00, 0x00, 0x01, 0x97}},
      {"1,,2", {0x01, 0x00, 0x02}},
      {"123", {0x23}},
      {"ab, cD ,x9", {0xAB, 0xCD, 0x09}},
      {"1,2,", {0x01, 0x02}},
      {",5", {0x00, 0x05}},
      {"", {}},
      {"xyz", {}},
      {",,", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexBlock(c.text), c.bytes) << c.text;

  std::string many;
  for (int i = 0; i < 300; ++i) many += "1,";
  // 300 fields are cut to 254 bytes.
  EXPECT_EQ(ParseHexBlock(many).size(), 254u);
  std::string digits(300, 'F');
  EXPECT_EQ(ParseHexBlock(digits), std::vector<std::uint8_t>{0xFF});
}

TEST(TestTerminal, CommaText) {
  struct Case {
    Lines lines;
    const char* text;
  };
  // A line with a space, comma, quote or CR is quoted, with inner quotes doubled; plain lines and
  // empty ones are left bare.
  const Case cases[] = {
      {{}, ""},
      {{"abc", "", "d"}, "abc,,d"},
      {{"Ответ 0: 55", "x,y", "say \"hi\"", "\r"},
       "\"Ответ 0: 55\",\"x,y\",\"say \"\"hi\"\"\",\"\r\""},
      {{"4F4B"}, "4F4B"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommaText(c.lines), c.text);

  Terminal t;
  t.links.tcpIn = {'x'};
  t.Tick();
  EXPECT_EQ(t.terminal.CopyText(), "x");
  t.terminal.Clear();
  EXPECT_TRUE(t.terminal.Lines().empty());
  // After Clear there is no current line, so the index is −1.
  EXPECT_EQ(t.terminal.CurrentLine(), -1);
}
