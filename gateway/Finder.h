// The gateway finder without its window: the device table, the search driven by a 50 ms tick,
// search by IP and refresh, the table's row state, the availability check.
//
// The window (or the command-line tool) calls it with plain inputs (a tick, a row, the texts
// typed) and shows what it holds: the rows with their cells and flags, status panels 0 and 1 and
// which buttons are enabled. Messages go out at once, in order, through the report given.
//
// A search collects answers on each tick until its 101st: every answer waiting at a tick is
// handled, in the order it arrived, so that all gateways answering within the search time are
// listed however many there are.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "gateway/FinderRow.h"
#include "gateway/ZelvorChannel.h"

inline constexpr const char* kDeviceName = "ГКСЛ-Е";
// The last tick of a search: it ends on the next one, about 5 s after it started.
inline constexpr int kSearchTicks = 100;
// The grid starts with 256 gateway rows under its header row.
inline constexpr int kInitialGridRows = 257;

// Which of the finder's buttons the selected row enables.
struct TFinderButtons {
  bool setup = false;  // "Настройка"
  bool test = false;   // "Тестирование"
  bool check = false;  // "Проверить доступность"

  friend bool operator==(const TFinderButtons&, const TFinderButtons&) = default;
};

class TFinder {
public:
  TFinder(TZelvorReport& report, TZelvorOptions options);
  TFinder(const TFinder&) = delete;
  TFinder& operator=(const TFinder&) = delete;

  TZelvorChannel& Channel() { return channel_; }
  TZelvorOptions& Options() { return channel_.Options(); }

  // The rows 1..count holding a gateway (index 0 is row 1).
  const std::vector<TFinderRow>& Rows() const { return rows_; }
  // Row 1..count, or nothing.
  const TFinderRow* Row(int row) const;
  int GridRows() const { return gridRows_; }
  bool Idle() const { return idle_; }
  const std::string& Status0() const { return status0_; }
  const std::string& Status1() const { return status1_; }
  TFinderButtons Buttons() const { return buttons_; }
  IpAddress LastSearchAddress() const { return lastSearch_; }
  void SetLastSearchAddress(const IpAddress& address) { lastSearch_ = address; }
  int SelectedRow() const { return selected_; }

  // What unknown answers leave in the message list: a line each, and their bytes dumped.
  bool showUnknown = false;
  bool showBlocks = false;

  // A new search of the whole network: the table is cleared first.
  void StartBroadcastSearch();
  // A search at the typed address, which is kept as the last search address; nothing is sent when
  // its first byte is 0. The table is kept: answers update or extend it.
  void SearchByIp(const std::string& text);
  // The selected gateway searched again at its IP address.
  void RefreshSelected();
  // One tick of the 50 ms search timer.
  void Tick();
  // Ends the running search as its last tick does: "Поиск завершен...", the endpoint closed, idle.
  void EndSearch();
  // One answer of the running search, as the tick reads it.
  void HandleAnswer(std::span<const std::uint8_t> answer);

  void ClearTable();
  // The row becomes the selected one (a click on the table): status panel 1 and the buttons follow.
  void SelectRow(int row);
  // The selected row's addressing mode.
  void SetSelectedByIp(bool byIp);
  // The availability check of every row, in order; a stop request ends it before the next row
  // (the rows not checked keep their flags, the row being checked gets its flag back).
  void CheckAvailability(std::stop_token stop = {});

  // The same check in steps, for a window that runs the exchanges off its own thread: the steps
  // that touch the table run on the window's thread, CheckExchange (the channel only) on the
  // thread of the exchange; the report must then deliver the channel's messages in order.
  struct TCheckStep {
    std::size_t index;  // of the row in Rows()
    TRowTarget target;
    std::size_t answerSize;  // 132, or 102 for a DIN row
    bool flagBefore = false;
  };
  // The search goes idle; one step per row.
  std::vector<TCheckStep> BeginCheck();
  // The row is marked not answering until it answers; its address is reported.
  void BeginRowCheck(TCheckStep& step);
  enum class TCheckResult { Answered, Silent, NoChannel, Cancelled };
  TCheckResult CheckExchange(const TCheckStep& step, std::stop_token stop);
  // The row's flag and the result's message (a cancelled row gets its flag back).
  void EndRowCheck(const TCheckStep& step, TCheckResult result);
  // A row loaded from a list file (or gathered by a tool): added as a search adds one, with its own
  // addressing mode.
  void AddLoadedRow(const TGatewayRecord& record, bool byIp);

  // An operation on one row takes the endpoint: the search goes idle and the endpoint is closed.
  void TakeEndpoint();
  // The row after a write: its record is the gateway's answer and columns 1 to 4 show it; column 5
  // and the old-firmware flag stay as they were.
  void FollowWriteAnswer(int row, const ZEL_FIND_INFO_GKSL& answer);
  // Column 5 of the row shown again from its record.
  void RefreshInterfaceCell(int row);

private:
  // What the channel reports goes through the finder (see the definitions).
  struct TChannelReport : TZelvorReport {
    explicit TChannelReport(TFinder& owner) : finder(owner) {}
    void AddMessage(const std::string& line) override;
    void ShowStatus(const std::string& text) override;
    void MarkIdle() override;
    void SelectLastMessage() override;
    void UnselectMessages() override;
    TFinder& finder;
  };

  void SetStatus0(const std::string& text);
  void StartSearchAt(const IpAddress& address);
  void SendDiscovery(const std::string& done);
  void AddRow(const TGatewayRecord& record, bool byIp, const std::string& status);
  void UpdateOrAdd(const TGatewayRecord& answer);
  void HandleUnknown(std::span<const std::uint8_t> answer);

  TZelvorReport& report_;
  TChannelReport channelReport_;
  TZelvorChannel channel_;
  std::vector<TFinderRow> rows_;
  int gridRows_ = kInitialGridRows;
  std::atomic<bool> idle_{false};  // also set by an exchange running on another thread
  bool newRowByIp_ = false;
  int ticks_ = 0;
  IpAddress lastSearch_{{192, 168, 1, 210}};
  int selected_ = 1;
  std::string status0_;
  std::string status1_;
  TFinderButtons buttons_;
};
