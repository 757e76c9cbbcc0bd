// The finder without its window: answers handled as a search reads them, the table, the row
// state, the input rules, the search ticks.
#include "gateway/Finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gateway/FinderInput.h"
#include "test/gateway/RecordingReport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// The answer of a "ГКСЛ-Е" with the given MAC's last byte, IP and default gateway.
Bytes GkslAnswer(std::uint8_t macByte, const char* ip, const char* gateway = "10.0.0.1") {
  // The base MAC's last byte, index 11, is replaced by macByte, so macByte 1 gives
  // 00-1A-2B-3C-4D-01. Kind 'I' marks the Ethernet record.
  ZEL_FIND_INFO_GKSL record;
  record.bytes[0] = 'I';
  record.SetMac(StrToMac("00-1A-2B-3C-4D-00"));
  record.bytes[11] = macByte;
  record.SetIp(StrToIp(ip));
  record.SetGateWay(StrToIp(gateway));
  record.SetText("Лифт");
  record.SetFlag(GkslSerialFlag::Rs485, true);
  record.SetVersion(1, 7);
  // The processor byte sits in the FlashAdrH field; the status line shows it, as the selection
  // test checks.
  record.bytes[GkslField::FlashAdrH.offset] = kProcessorPic18f2620;
  return Bytes(record.bytes.begin(), record.bytes.end());
}

Bytes DinAnswer(const char* ip) {
  ZEL_FIND_INFO_GKSL_DIN record;
  record.bytes[0] = 'i';
  record.SetMac(StrToMac("00-1A-2B-3C-4D-99"));
  record.SetIp(StrToIp(ip));
  // A 0xFF first text byte yields an empty name cell in the row.
  record.bytes[GkslDinField::Text.offset] = 0xFF;
  record.SetVersion(2, 3);
  return Bytes(record.bytes.begin(), record.bytes.end());
}

class FinderTest : public ::testing::Test {
protected:
  FinderTest() : finder_(report_, LoopbackOptions()) {}

  static TZelvorOptions LoopbackOptions() {
    TZelvorOptions options;
    options.localAddress = "127.0.0.1";
    options.broadcastAddress = "127.255.255.255";
    options.servicePort = 41290;  // nobody there: the searches here are driven by hand
    return options;
  }

  RecordingReport report_;
  TFinder finder_;
};

TEST_F(FinderTest, AnswersAddRowsAndUpdateTheSameGateway) {
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.5"));
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.5"));
  // Same MAC and IP updates the row. A new IP, or the same IP with another default gateway, adds a
  // row, so rows are matched on MAC, IP and default gateway together.
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.6"));  // changed its IP address: a row of its own
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.6", "10.0.0.254"));  // another default gateway too
  EXPECT_EQ(report_.messages, (Texts{"ГКСЛ-Е: 00-1A-2B-3C-4D-01 добавлен в таблицу...",
                                     "Блок уже в списке ... Данные обновлены...",
                                     "ГКСЛ-Е: 00-1A-2B-3C-4D-01 добавлен в таблицу...",
                                     "ГКСЛ-Е: 00-1A-2B-3C-4D-01 добавлен в таблицу..."}));
  ASSERT_EQ(finder_.Rows().size(), 3u);
  EXPECT_EQ(finder_.Status0(), "Найдено  блоков: 3");
  // Cells are number (right-aligned to width 2), text, MAC, IP, version and serial kind.
  EXPECT_EQ(finder_.Rows()[0].cells,
            (TRowCells{" 1", "Лифт", "00-1A-2B-3C-4D-01", "10.0.0.5", "1.7", "RS-485"}));
  // Rows found by broadcast are not addressed by IP.
  EXPECT_FALSE(finder_.Rows()[0].byIp);
}

TEST_F(FinderTest, TheFirstRowIsSelectedAndTheButtonsFollowTheSelection) {
  EXPECT_EQ(finder_.Buttons(), (TFinderButtons{false, false, false}));
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.5"));
  // Row numbers start at 1, and the first answer selects its row.
  EXPECT_EQ(finder_.SelectedRow(), 1);
  EXPECT_EQ(finder_.Status1(), "Версия: 1.7   PIC18F2620 (26k22)");
  EXPECT_EQ(finder_.Buttons(), (TFinderButtons{true, true, true}));

  // Row 5 holds no gateway, so the status clears and only the last button stays enabled.
  finder_.SelectRow(5);
  EXPECT_EQ(finder_.Status1(), "");
  EXPECT_EQ(finder_.Buttons(), (TFinderButtons{false, false, true}));

  finder_.HandleAnswer(DinAnswer("10.0.0.7"));
  finder_.SelectRow(2);
  EXPECT_EQ(finder_.Status1(), "Версия: 2.3") << "a DIN gateway shows its own version";
  EXPECT_EQ(finder_.Rows()[1].cells,
            (TRowCells{" 2", "", "00-1A-2B-3C-4D-99", "10.0.0.7", "2.3", "ГКСЛ-E-DIN"}));
}

TEST_F(FinderTest, UnintelligibleAndUnknownAnswers) {
  // Swapping the kind letters between the two record kinds gives the unintelligible-data text and
  // adds no row.
  Bytes wrongKind = GkslAnswer(1, "10.0.0.5");
  wrongKind[0] = 'i';
  finder_.HandleAnswer(wrongKind);
  Bytes din = DinAnswer("10.0.0.7");
  din[0] = 'I';
  finder_.HandleAnswer(din);
  EXPECT_EQ(report_.messages, (Texts{"Данные непонятного содержания...(не ГКСЛ-Е)...",
                                     "Данные непонятного содержания...(не ГКСЛ-Е)..."}));
  report_.messages.clear();

  Bytes twenty(20);
  for (std::size_t i = 0; i < twenty.size(); ++i) twenty[i] = static_cast<std::uint8_t>(0xA0 + i);
  finder_.HandleAnswer(twenty);
  EXPECT_TRUE(report_.messages.empty()) << "unknown devices leave no trace by default";
  // showUnknown reports the size and the expected 132 bytes; showBlocks adds a hex dump of 16
  // bytes per line.
  finder_.showUnknown = true;
  finder_.HandleAnswer(twenty);
  finder_.showBlocks = true;
  finder_.HandleAnswer(twenty);
  finder_.HandleAnswer(Bytes(16, 0x0F));
  // The dump always ends with a line for the remainder. It is empty when the size is a multiple of
  // 16, so 16 bytes give a full line and then "".
  EXPECT_EQ(report_.messages,
            (Texts{"Ответило неизвестное устройство ... Байтов=20  Ждали=132",
                   "Ответило неизвестное устройство ... Байтов=20  Ждали=132",
                   "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF ", "B0 B1 B2 B3 ",
                   "Ответило неизвестное устройство ... Байтов=16  Ждали=132",
                   "0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F ", ""}));
  EXPECT_TRUE(finder_.Rows().empty());
}

TEST_F(FinderTest, The257thGatewayAddsAGridRow) {
  for (int i = 0; i < 256; ++i) {
    Bytes answer = GkslAnswer(static_cast<std::uint8_t>(i), "10.0.0.5");
    // Byte 10, the fifth MAC byte, becomes 0x4E, so none of these MACs equals the ...4D-01 added
    // later.
    answer[10] = 0x4E;  // MACs ...4E-00 to ...4E-FF
    finder_.HandleAnswer(answer);
  }
  // The grid count stays one above the number of rows.
  EXPECT_EQ(finder_.GridRows(), 257);
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.5"));
  EXPECT_EQ(finder_.Rows().size(), 257u);
  EXPECT_EQ(finder_.GridRows(), 258);

  finder_.ClearTable();
  EXPECT_TRUE(finder_.Rows().empty());
  // Clearing empties the rows and reports one unselection, but the grid count does not shrink.
  EXPECT_EQ(finder_.GridRows(), 258) << "the grid keeps its rows";
  EXPECT_EQ(finder_.Status0(), "Найдено блоков: 0");
  EXPECT_EQ(report_.unselections, 1);
}

TEST_F(FinderTest, ASearchByAnAddressStartingWithZeroSendsNothingButKeepsIt) {
  finder_.SearchByIp("0.0.0.0");
  EXPECT_TRUE(report_.messages.empty());
  EXPECT_EQ(IpToStr(finder_.LastSearchAddress()), "0.0.0.0");
  finder_.SearchByIp("abc");
  EXPECT_TRUE(report_.messages.empty());
  EXPECT_FALSE(finder_.Channel().Endpoint().Opened);
}

TEST_F(FinderTest, ASearchByIpKeepsTheTableAndAddsRowsAddressedByIp) {
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.5"));
  finder_.SearchByIp("127.0.0.1");
  EXPECT_EQ(report_.messages.back(), "Выполняется поиск по адресу 127.0.0.1 ...");
  finder_.HandleAnswer(GkslAnswer(2, "127.0.0.1"));
  ASSERT_EQ(finder_.Rows().size(), 2u);
  EXPECT_FALSE(finder_.Rows()[0].byIp);
  // Only rows found after a search by IP are marked byIp; earlier rows stay as they were.
  EXPECT_TRUE(finder_.Rows()[1].byIp);
}

TEST_F(FinderTest, ASearchEndsOnItsHundredAndFirstTick) {
  finder_.StartBroadcastSearch();
  EXPECT_EQ(report_.messages,
            (Texts{"Локальный сетевой интерфейс: 127.0.0.1", "Выполняется поиск..."}));
  // The search is still running after kSearchTicks ticks; the next tick ends it, reports the end
  // and closes the endpoint.
  for (int tick = 0; tick < kSearchTicks; ++tick) finder_.Tick();
  EXPECT_FALSE(finder_.Idle());
  EXPECT_TRUE(finder_.Channel().Endpoint().Opened);
  finder_.Tick();
  EXPECT_TRUE(finder_.Idle());
  EXPECT_EQ(report_.messages.back(), "Поиск завершен...");
  EXPECT_FALSE(finder_.Channel().Endpoint().Opened);
  finder_.Tick();
  EXPECT_EQ(report_.messages.size(), 3u) << "an idle finder does nothing on a tick";
}

TEST_F(FinderTest, RowAddressingFollowsTheSelectedRow) {
  finder_.HandleAnswer(GkslAnswer(1, "10.0.0.5"));
  finder_.SetSelectedByIp(true);
  EXPECT_TRUE(finder_.Rows()[0].byIp);
  // Row 3 holds no gateway, so clearing byIp there leaves row 1 unchanged.
  finder_.SelectRow(3);
  finder_.SetSelectedByIp(false);  // no gateway there: nothing
  EXPECT_TRUE(finder_.Rows()[0].byIp);
}

TEST_F(FinderTest, ALoadedRowIsCountedInItsOwnWords) {
  ZEL_FIND_INFO_GKSL record;
  record.bytes[0] = 'I';
  record.SetVersion(1, 0);
  // Version 1.0 marks old firmware, and the second argument sets byIp. The status counts loaded
  // rows with its own wording and reports nothing.
  finder_.AddLoadedRow(record, true);
  EXPECT_EQ(finder_.Status0(), "Найдено ГКСЛ-Е: 1");
  EXPECT_TRUE(finder_.Rows()[0].oldFirmware);
  EXPECT_TRUE(finder_.Rows()[0].byIp);
  EXPECT_TRUE(report_.messages.empty()) << "the list file reports the row itself";
}

TEST(FinderCheckFailures, ARowWhoseChannelCannotOpenStaysMarkedWithoutWaiting) {
  RecordingReport report;
  TZelvorOptions options;
  options.localAddress = "192.0.2.1";  // not this machine's: binding fails, nothing is sent
  TFinder finder(report, options);
  finder.HandleAnswer(GkslAnswer(1, "10.0.0.5"));
  report.messages.clear();
  // With the bind failing, the check reports each step, marks the row as not answering and is idle
  // at once, without waiting out a timeout.
  finder.CheckAvailability();
  EXPECT_EQ(report.messages,
            (Texts{"IP:10.0.0.5 - Широковещательный", "Локальный сетевой интерфейс: 192.0.2.1",
                   "Не удалось открыть UDP порт 1030 (192.0.2.1)...",
                   "       Не удалось подсоединиться..."}));
  EXPECT_TRUE(finder.Rows()[0].notAnswering);
  EXPECT_TRUE(finder.Idle());
}

TEST(FinderInput, AttemptsAndTimeOut) {
  struct Case {
    const char* text;
    int attempts;
    int timeOut;
  };
  const std::vector<Case> cases = {
      {"5", 5, 50},         {"0", 10, 50},  {"abc", 10, 50},
      {"250x", 250, 250},   {"10", 10, 50}, {"100000", 100000, 60000},
      {"3000", 3000, 3000}, {"-4", -4, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttemptsFromText(c.text), c.attempts) << c.text;
    EXPECT_EQ(TimeOutFromText(c.text), c.timeOut) << c.text;
  }
}

TEST(FinderRows, HexDumpLines) {
  // Line counts follow size / 16 + 1: 0 bytes give one empty line, and 32 bytes give three lines.
  EXPECT_EQ(HexDumpLines(Bytes{}), Texts{""});
  EXPECT_EQ(HexDumpLines(Bytes{0xAB}), Texts{"AB "});
  EXPECT_EQ(HexDumpLines(Bytes(32, 1)).size(), 3u);
}

}  // namespace
