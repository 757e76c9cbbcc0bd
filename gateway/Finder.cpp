/*
 * Keeps the finder's table of gateways and drives its UDP search and availability check over one
 * channel. A search opens the channel and sends a discovery request. Each Tick then drains the
 * waiting answers into HandleAnswer, which parses them into records and either refreshes the row
 * of the same gateway or appends a new row; the 101st tick ends the search. The channel's own
 * report goes through TChannelReport, so its status text and idle mark land in the finder's state.
 * The availability check is split into per-row steps so the table steps and the blocking exchange
 * can run on different threads.
 */
#include "gateway/Finder.h"

#include <algorithm>

namespace {

// The answer belongs to the row when both are of one kind and agree in MAC, IP address and default
// gateway; a gateway that changed its IP address gets a row of its own.
bool SameGateway(const TGatewayRecord& row, const TGatewayRecord& answer) {
  // A GKSL record and a DIN record never match, even with equal bytes in the compared range.
  if (IsDin(row) != IsDin(answer)) return false;
  const auto a = RecordBytes(row);
  const auto b = RecordBytes(answer);
  // Bytes 2 up to 19 of both records are compared; both kinds are longer than that (132 or 102
  // bytes).
  return std::equal(a.begin() + 2, a.begin() + 20, b.begin() + 2);
}

std::optional<TGatewayRecord> RecordOf(std::span<const std::uint8_t> answer) {
  // The GKSL parse is tried first, and only an answer it rejects gets the DIN parse; one rejected
  // by both gives nothing.
  if (const auto gksl = ZEL_FIND_INFO_GKSL::FromAnswer(answer)) return *gksl;
  if (const auto din = ZEL_FIND_INFO_GKSL_DIN::FromAnswer(answer)) return *din;
  return std::nullopt;
}

}  // namespace

// The channel reports through the finder, so that an operation taking the endpoint for one row
// stops the search and status panel 0 keeps what the channel shows there.
void TFinder::TChannelReport::AddMessage(const std::string& line) {
  finder.report_.AddMessage(line);
}
void TFinder::TChannelReport::ShowStatus(const std::string& text) { finder.SetStatus0(text); }
void TFinder::TChannelReport::MarkIdle() { finder.idle_ = true; }
void TFinder::TChannelReport::SelectLastMessage() { finder.report_.SelectLastMessage(); }
void TFinder::TChannelReport::UnselectMessages() { finder.report_.UnselectMessages(); }

// channelReport_ is declared before channel_, so it is built first and the channel gets a
// reference to a constructed report; reordering these members would break that.
TFinder::TFinder(TZelvorReport& report, TZelvorOptions options)
    : report_(report), channelReport_{*this}, channel_(channelReport_, std::move(options)) {}

const TFinderRow* TFinder::Row(int row) const {
  // Rows are numbered from 1 as the grid shows them: with 3 rows, Row(3) is rows_[2], while Row(0)
  // and Row(4) are null.
  if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<std::size_t>(row - 1)];
}

void TFinder::SetStatus0(const std::string& text) {
  status0_ = text;
  report_.ShowStatus(text);
}

void TFinder::StartBroadcastSearch() {
  ClearTable();
  ticks_ = 0;
  idle_ = false;
  newRowByIp_ = false;
  // When the channel does not open, nothing is sent but the search stays running: each tick
  // returns early on the closed endpoint until the count runs out and EndSearch reports the end.
  if (!channel_.OpenChannel(kEveryGateway)) return;
  SendDiscovery("Выполняется поиск...");
}

void TFinder::SearchByIp(const std::string& text) {
  lastSearch_ = StrToIp(text);
  // Only a zero first byte stops the search, and the text's address is kept as the last search
  // address even then.
  if (lastSearch_.bytes[0] == 0) return;
  StartSearchAt(lastSearch_);
}

void TFinder::RefreshSelected() {
  const TFinderRow* row = Row(selected_);
  if (row == nullptr) return;
  lastSearch_ = RecordIp(row->record);
  StartSearchAt(lastSearch_);
}

void TFinder::StartSearchAt(const IpAddress& address) {
  ticks_ = 0;
  idle_ = false;
  newRowByIp_ = true;
  // The table is kept here, so the channel is closed explicitly before it is reopened at the new
  // address.
  channel_.Close();
  if (!channel_.OpenChannel(address)) return;
  SendDiscovery("Выполняется поиск по адресу " + IpToStr(address) + " ...");
}

void TFinder::SendDiscovery(const std::string& done) {
  report_.AddMessage(channel_.Send(DiscoveryRequest()) ? done : "Не удалось послать данные...");
}

void TFinder::Tick() {
  if (idle_) return;
  // ticks_ counts up from 0, so ticks 1 to 100 read answers and tick 101 ends the search.
  if (++ticks_ > kSearchTicks) return EndSearch();
  if (!channel_.Endpoint().Opened) return;
  // Every answer waiting now, oldest first; those arriving meanwhile wait for the next tick, so a
  // flood cannot keep the tick from ending.
  std::size_t budget = channel_.Endpoint().Available();
  std::vector<std::uint8_t> answer;
  while (budget > 0 && channel_.ReceiveWaiting(answer)) {
    // Each answer uses up its own size of the budget, at least 1 so an empty datagram still
    // shrinks it; with 300 bytes waiting and 132-byte answers the budget goes 300, 168, 36, 0 and
    // three answers are handled.
    budget -= std::min(budget, std::max<std::size_t>(answer.size(), 1));
    HandleAnswer(answer);
  }
}

void TFinder::EndSearch() {
  report_.AddMessage("Поиск завершен...");
  channel_.Close();
  idle_ = true;
}

void TFinder::HandleAnswer(std::span<const std::uint8_t> answer) {
  // Only the two record sizes are parsed; any other length goes to HandleUnknown, while a
  // right-sized answer neither kind accepts gets its own message.
  if (answer.size() != ZEL_FIND_INFO_GKSL::kSize && answer.size() != ZEL_FIND_INFO_GKSL_DIN::kSize)
    return HandleUnknown(answer);
  const auto record = RecordOf(answer);
  if (!record) {
    report_.AddMessage(std::string("Данные непонятного содержания...(не ") + kDeviceName + ")...");
    return;
  }
  UpdateOrAdd(*record);
}

void TFinder::UpdateOrAdd(const TGatewayRecord& answer) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TFinderRow& row = rows_[i];
    // The first row of the same gateway takes the answer and is redrawn under its own number.
    if (!SameGateway(row.record, answer)) continue;
    report_.AddMessage("Блок уже в списке ... Данные обновлены...");
    row.record = answer;
    FillRow(row, static_cast<int>(i + 1));
    return;
  }
  report_.AddMessage(std::string(kDeviceName) + ": " + MacToStr(RecordMac(answer)) +
                     " добавлен в таблицу...");
  // Only a gateway matching no row gets a new row, marked with the addressing mode of the search
  // that found it.
  AddRow(answer, newRowByIp_, "Найдено  блоков: ");
}

void TFinder::AddLoadedRow(const TGatewayRecord& record, bool byIp) {
  AddRow(record, byIp, std::string("Найдено ") + kDeviceName + ": ");
}

void TFinder::AddRow(const TGatewayRecord& record, bool byIp, const std::string& status) {
  TFinderRow row;
  row.record = record;
  row.byIp = byIp;
  rows_.push_back(row);
  const int count = static_cast<int>(rows_.size());
  SetStatus0(status + std::to_string(count));
  // The grid keeps one free row past the last gateway: with the initial 257 grid rows, the 257th
  // gateway raises it to 258.
  if (count >= gridRows_) ++gridRows_;
  FillRow(rows_.back(), count);
  // The first row of a table is selected as it is added, so the buttons and status panel 1 follow
  // it.
  if (count == 1) SelectRow(1);
}

void TFinder::HandleUnknown(std::span<const std::uint8_t> answer) {
  if (!showUnknown) return;
  report_.AddMessage("Ответило неизвестное устройство ... Байтов=" + std::to_string(answer.size()) +
                     "  Ждали=" + std::to_string(ZEL_FIND_INFO_GKSL::kSize));
  // The hex dump needs showUnknown as well, since the return above comes first.
  if (!showBlocks) return;
  for (const std::string& line : HexDumpLines(answer)) report_.AddMessage(line);
}

void TFinder::ClearTable() {
  channel_.Close();
  rows_.clear();
  SetStatus0("Найдено блоков: 0");
  report_.UnselectMessages();
}

void TFinder::SelectRow(int row) {
  selected_ = row;
  const TFinderRow* gateway = Row(row);
  if (gateway == nullptr) {
    status1_.clear();
    // With no row under the selection, only the check button can be enabled, and only while the
    // table holds rows.
    buttons_ = {false, false, !rows_.empty()};
    return;
  }
  buttons_ = {true, true, true};
  status1_ = VersionLine(gateway->record);
}

void TFinder::SetSelectedByIp(bool byIp) {
  if (Row(selected_) == nullptr) return;
  rows_[static_cast<std::size_t>(selected_ - 1)].byIp = byIp;
}

void TFinder::CheckAvailability(std::stop_token stop) {
  for (TCheckStep& step : BeginCheck()) {
    // The stop request is checked before each row, so the rows after it keep their flags
    // untouched.
    if (stop.stop_requested()) break;
    BeginRowCheck(step);
    const TCheckResult result = CheckExchange(step, stop);
    EndRowCheck(step, result);
    if (result == TCheckResult::Cancelled) break;
  }
  channel_.Close();
}

std::vector<TFinder::TCheckStep> TFinder::BeginCheck() {
  // The search goes idle first, so ticks stop reading the channel that the check is about to use.
  idle_ = true;
  std::vector<TCheckStep> steps;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const TFinderRow& row = rows_[i];
    // Each step copies the row's address, mode and record length, so CheckExchange needs no access
    // to the table.
    steps.push_back({i, {RecordIp(row.record), row.byIp}, RecordBytes(row.record).size()});
  }
  return steps;
}

void TFinder::BeginRowCheck(TCheckStep& step) {
  TFinderRow& row = rows_[step.index];
  // The old flag is kept so that a cancelled check can put it back.
  step.flagBefore = row.notAnswering;
  row.notAnswering = true;
  report_.AddMessage("IP:" + IpToStr(step.target.ip) +
                     (step.target.byIp ? " - По адресу" : " - Широковещательный"));
}

TFinder::TCheckResult TFinder::CheckExchange(const TCheckStep& step, std::stop_token stop) {
  if (!channel_.OpenRowChannel(&step.target)) {
    report_.AddMessage("       Не удалось подсоединиться...");
    return TCheckResult::NoChannel;
  }
  if (!channel_.Send(DiscoveryRequest())) report_.AddMessage("       Не удалось послать данные...");
  // The token lets a stop request end the wait; it is cleared afterwards so later use of the
  // channel does not inherit it.
  channel_.SetStopToken(stop);
  const bool answered = channel_.PollAny(Options().timeOutUdp, [&](auto datagram) {
    // Any datagram of the row's record length counts as the answer; other lengths are reported and
    // the wait goes on.
    if (datagram.size() == step.answerSize) return true;
    report_.AddMessage("Непонятные данные...");
    return false;
  });
  channel_.SetStopToken({});
  if (answered) return TCheckResult::Answered;
  // A wait that ended without an answer is Cancelled only when a stop was requested, otherwise
  // Silent.
  return stop.stop_requested() ? TCheckResult::Cancelled : TCheckResult::Silent;
}

void TFinder::EndRowCheck(const TCheckStep& step, TCheckResult result) {
  TFinderRow& row = rows_[step.index];
  switch (result) {
    case TCheckResult::Answered:
      row.notAnswering = false;
      report_.AddMessage("       OK...");
      return;
    case TCheckResult::Silent:
      report_.AddMessage("       Не отвечает...");
      return;
    case TCheckResult::NoChannel:
      // The flag set by BeginRowCheck stays, so a row that could not be reached shows as not
      // answering.
      return;
    case TCheckResult::Cancelled:
      row.notAnswering = step.flagBefore;
      return;
  }
}

void TFinder::TakeEndpoint() {
  idle_ = true;
  channel_.Close();
}

void TFinder::FollowWriteAnswer(int row, const ZEL_FIND_INFO_GKSL& answer) {
  if (Row(row) == nullptr) return;
  TFinderRow& target = rows_[static_cast<std::size_t>(row - 1)];
  // The record is replaced without FillRow, so the number cell, column 5 and oldFirmware keep
  // their values.
  target.record = answer;
  const TRowCells cells = RowCells(target.record, row);
  for (int column = 1; column <= 4; ++column) target.cells[column] = cells[column];
}

void TFinder::RefreshInterfaceCell(int row) {
  if (Row(row) == nullptr) return;
  TFinderRow& target = rows_[static_cast<std::size_t>(row - 1)];
  target.cells[5] = RowCells(target.record, row)[5];
}
