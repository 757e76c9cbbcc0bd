/*
 * Drives the exchanges for the finder's rows. Each operation first copies what it needs of its row
 * into a TRowView on the table's thread, then opens the row's channel. It sends, waits for the
 * answer or acknowledgement with the stop token set on the channel, clears the token, and closes
 * the channel. WriteSettings walks GkslWriteItems in order, sending each flagged field with
 * WriteItem, and restarts once at the end if any field needs it. Messages go through Say, which
 * drops them once a stop was asked.
 */
#include "gateway/RemoteConfig.h"

#include <algorithm>

#include "gateway/GkslWriteItems.h"
#include "support/UiCall.h"

namespace {

const std::string kDinName = "ГКСЛ-Е-DIN";

}  // namespace

TRemoteConfig::TRemoteConfig(TFinder& finder, TZelvorReport& report, TUiCall& table,
                             std::stop_token stop)
    : finder_(finder),
      channel_(finder.Channel()),
      report_(report),
      table_(table),
      stop_(std::move(stop)) {}

// Returns what the table's Run returns for this step. WriteItem uses that as its own result once
// the answer has been applied.
bool TRemoteConfig::OnTable(const std::function<void()>& step) { return table_.Run(step, stop_); }

void TRemoteConfig::Say(const std::string& line) {
  // After a stop nothing more is reported, so a stopped operation ends without a failure message.
  if (!Stopped()) report_.AddMessage(line);
}

std::optional<TRemoteConfig::TRowView> TRemoteConfig::ViewRow(int row) {
  std::optional<TRowView> view;
  // The row is read on the table's thread and copied out, so the exchange never holds a pointer
  // into the table. A missing row leaves the view empty.
  OnTable([&] {
    const TFinderRow* found = finder_.Row(row);
    if (found == nullptr) return;
    view = TRowView{{RecordIp(found->record), found->byIp},
                    RecordMac(found->record),
                    IsDin(found->record),
                    found->oldFirmware};
  });
  return view;
}

int TRemoteConfig::Attempts() {
  // This is a reference into the channel's options, so a value below 1 is raised there and stays
  // raised for later calls. A setting of 0 still sends once.
  int& attempts = channel_.Options().attempts;
  if (attempts < 1) attempts = 1;
  return attempts;
}

bool TRemoteConfig::WriteSettings(int row, const ZEL_FIND_INFO_GKSL& edited,
                                  const TGkslChangeSet& changes) {
  const auto view = ViewRow(row);
  // A DIN row takes no "W" writes; its configuration goes through WriteDinConfig.
  if (!view || view->din) return false;
  OnTable([&] { finder_.TakeEndpoint(); });
  // A copy, because WriteSerialNumber changes its serial number before that field is sent.
  ZEL_FIND_INFO_GKSL record = edited;
  bool restart = false;
  for (const TGkslWriteItem& item : GkslWriteItems()) {
    // With nothing flagged the loop sends nothing and restart stays false, so the result is true
    // unless a stop was asked.
    if (!item.changed(changes)) continue;
    const auto bytes =
        std::span<const std::uint8_t>(record.bytes).subspan(item.place.offset, item.place.size);
    // The bytes come from the record at the item's place, while the "W" offset is one less: Flags
    // at record offset 35 is written at 34.
    if (!WriteItem(row, bytes, GkslField::ConfigOffset(item.place))) {
      Say(item.notWritten);
      channel_.Close();
      return false;
    }
    Say(item.WrittenMessage(record));
    // However many items need it, the restart is done once, after all writes succeeded.
    restart = restart || item.needsRestart(changes);
    if (item.followUp == TWriteFollowUp::FlagsReport) ReportSerialFlags(row, record, changes);
    if (item.followUp == TWriteFollowUp::SerialNumber) WriteSerialNumber(row, record);
  }
  // Without a needed restart, done is true and nothing more is sent. A stop still makes the result
  // false.
  const bool done = !restart || RestartGateway(row, {});
  channel_.Close();
  return done && !Stopped();
}

void TRemoteConfig::ReportSerialFlags(int row, const ZEL_FIND_INFO_GKSL& edited,
                                      const TGkslChangeSet& changes) {
  Say("Изменены:");
  const std::vector<std::string> lines = SerialFlagsReport(changes, edited.Flags());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Say(lines[i]);
    // The interface kind's line comes first; the table's interface column follows the gateway.
    if (i == 0 && changes.FlagKind) OnTable([&] { finder_.RefreshInterfaceCell(row); });
  }
}

// The serial number that goes with a new MAC address; what becomes of its write is not reported.
void TRemoteConfig::WriteSerialNumber(int row, ZEL_FIND_INFO_GKSL& edited) {
  // The new MAC's last two bytes set the serial number: 0xAB, 0xCD give 0xABCD.
  edited.SetSerNum(ZEL_FIND_INFO_GKSL::SerNumOfMac(edited.Mac()));
  const auto bytes = std::span<const std::uint8_t>(edited.bytes)
                         .subspan(GkslField::SerNum.offset, GkslField::SerNum.size);
  WriteItem(row, bytes, GkslField::ConfigOffset(GkslField::SerNum));
}

bool TRemoteConfig::WriteItem(int row, std::span<const std::uint8_t> bytes,
                              std::uint16_t configOffset) {
  const auto view = ViewRow(row);
  // Each item opens the row's channel afresh and closes it again before returning.
  if (!view || view->din || !channel_.OpenRowChannel(&view->target)) return false;
  const int attempts = Attempts();
  bytes = bytes.first(std::min(bytes.size(), TAddressedFrame::kMaxData));
  channel_.SetStopToken(stop_);
  bool answered = false;
  ZEL_FIND_INFO_GKSL answer;
  // Sends again while unanswered, up to Attempts times. A stop ends the loop, and a failed send
  // ends the whole write with the channel closed.
  for (int attempt = 0; attempt < attempts && !answered && !Stopped(); ++attempt) {
    if (!SendWrite(*view, bytes, configOffset)) {
      // The token is cleared before closing, so this operation's stop cannot end a later exchange
      // on the shared channel.
      channel_.SetStopToken({});
      channel_.Close();
      return false;
    }
    answered = channel_.WaitWriteAnswer(answer);
  }
  channel_.SetStopToken({});
  channel_.Close();
  // The answer is handed to the finder on the table's thread, and the result is what that step
  // returns.
  if (answered) return OnTable([&] { finder_.FollowWriteAnswer(row, answer); });
  // Also reached when a stop ended the loop, but Say prints nothing then.
  Say(std::string("Не удалось запиcать - не получен ответ от ") + kDeviceName + "...");
  return false;
}

// One "W": a short frame to the gateway's own address for old firmware, else an addressed frame
// through the endpoint the row opened. False, with its message, when it could not go.
bool TRemoteConfig::SendWrite(const TRowView& view, std::span<const std::uint8_t> bytes,
                              std::uint16_t configOffset) {
  if (view.oldFirmware) {
    // Old firmware is reached at its own IP address. The row's channel is closed and a channel to
    // that address is opened for each attempt.
    channel_.Close();
    if (!channel_.OpenChannel(view.target.ip)) return false;
    if (channel_.Send(ShortWriteFrame(configOffset, bytes))) return true;
  } else {
    TAddressedFrame frame(ZelvorCommand::Write, view.mac, configOffset, bytes);
    if (channel_.SendAddressed(frame)) return true;
  }
  Say("Не удалось послать данные для записи...");
  return false;
}

bool TRemoteConfig::RestartGateway(int row, const TAskPassword& askPassword) {
  const auto view = ViewRow(row);
  // Both models open the row's channel here; RestartDin and RestartGksl close it.
  if (!view || !channel_.OpenRowChannel(&view->target)) return false;
  channel_.SetStopToken(stop_);
  const bool done = view->din ? RestartDin(*view, askPassword) : RestartGksl(*view);
  channel_.SetStopToken({});
  return done;
}

bool TRemoteConfig::RestartDin(const TRowView& view, const TAskPassword& askPassword) {
  // Without a prompt function there is no password, and the restart ends as a cancelled one would.
  const std::optional<std::string> password = askPassword ? askPassword() : std::nullopt;
  // A cancelled prompt ends the restart as it stands.
  if (!password) return false;
  // A failed send skips the wait for the Restart acknowledgement.
  const bool done = channel_.Send(DinRestartFrame(view.mac, *password)) &&
                    channel_.WaitAck(ZelvorCommand::Restart);
  Say(done ? "Выполнен перезапуск " + kDinName + "..."
           : std::string("Не удалось перезапустить ") + kDeviceName + "...");
  channel_.Close();
  return done;
}

bool TRemoteConfig::RestartGksl(const TRowView& view) {
  bool sent = false;
  if (view.oldFirmware) {
    channel_.Close();
    if (!channel_.OpenChannel(view.target.ip)) return false;
    sent = channel_.Send(ShortRestartFrame());
  } else {
    TAddressedFrame frame(ZelvorCommand::Restart, view.mac);
    sent = channel_.SendAddressed(frame);
  }
  // A failed send and a missing acknowledgement give the same message.
  const bool done = sent && channel_.WaitAck(ZelvorCommand::Restart);
  Say(done ? std::string("Выполнен перезапуск ") + kDeviceName + " ..."
           : std::string("Не удалось перезапустить ") + kDeviceName + "...");
  channel_.Close();
  return done;
}

bool TRemoteConfig::WriteDinConfig(int row, const ZEL_FIND_INFO_GKSL_DIN& edited,
                                   const std::string& password) {
  const auto view = ViewRow(row);
  // Only a DIN row takes this write.
  if (!view || !view->din || !channel_.OpenRowChannel(&view->target)) return false;
  const int attempts = Attempts();
  // The frame is built once and resent unchanged on each attempt.
  const TZelvorBytes frame = DinWriteFrame(view->mac, password, edited);
  channel_.SetStopToken(stop_);
  bool acknowledged = false;
  bool sent = true;
  // `sent` starts true so the first try runs. The loop ends on an acknowledgement, a failed send,
  // a stop, or after Attempts tries.
  for (int attempt = 0; attempt < attempts && !acknowledged && sent && !Stopped(); ++attempt) {
    sent = channel_.Send(frame);
    acknowledged = sent && channel_.WaitAck(ZelvorCommand::DinWrite);
  }
  channel_.SetStopToken({});
  channel_.Close();
  // The three messages tell apart an acknowledged write, a send that failed, and a write sent but
  // never acknowledged. After a stop, none of them is shown.
  if (acknowledged)
    Say("Успешно записанов " + kDinName + "...");
  else if (!sent)
    Say("Не удалось послать данные для записи в " + kDinName + "....");
  else
    Say("Не удалось запиcать - не получен ответ от " + kDinName + "...");
  return acknowledged;
}
