// Remote configuration of a gateway listed in the finder: the settings its dialog changed, written
// one by one with "W" in a fixed order and each reported; the restart of either model; the whole
// configuration block of the DIN model written with "w" and its access password.
//
// The exchanges run on whatever thread calls (the finder window runs them on its exchange runner,
// a program without windows on its own thread). Every step that reads or changes the finder's
// table goes through the TUiCall given, so it runs on the thread that owns the table; messages go
// out in order through the report. A stop request ends the waits, and a stopped operation ends at
// once without a failure message.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

#include "gateway/Finder.h"
#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "gateway/settings/GkslChangeSet.h"

class TUiCall;

// The DIN model's access password: asked with this caption and prompt, shown in clear, and kept
// as typed under this key of the finder's settings section.
inline constexpr const char* kDinPasswordKey = "Pass";
inline constexpr const char* kDinPasswordCaption = "Пароль";
inline constexpr const char* kDinPasswordPrompt = "Введите пароль доступа (задан в ГКСЛ-Е)";

// Asks for the DIN access password and keeps what was typed as the one last used; nothing when
// the user cancels. Called on the thread of the operation.
using TAskPassword = std::function<std::optional<std::string>()>;

class TRemoteConfig {
public:
  // `table` runs the steps that touch the finder's rows (TDirectUiCall where the caller owns them).
  TRemoteConfig(TFinder& finder, TZelvorReport& report, TUiCall& table, std::stop_token stop = {});

  // The settings of the "ГКСЛ-Е" in `row`: each setting flagged in `changes` written from `edited`
  // in the fixed order, the first failure ending the sequence; then the restart when a setting
  // written needs one. True when every flagged setting was written and a restart that was needed
  // was acknowledged; nothing flagged sends nothing and is true. False for a DIN row.
  bool WriteSettings(int row, const ZEL_FIND_INFO_GKSL& edited, const TGkslChangeSet& changes);

  // One "W" of `bytes` (cut to 64) at the configuration offset to the "ГКСЛ-Е" in `row`, sent
  // again up to Attempts times while unanswered; the answer becomes the row's record.
  bool WriteItem(int row, std::span<const std::uint8_t> bytes, std::uint16_t configOffset);

  // Restarts the gateway in `row`, either model; a DIN gateway's password is asked first (a
  // cancel ends the restart silently). True when the restart was acknowledged.
  bool RestartGateway(int row, const TAskPassword& askPassword);

  // The DIN gateway in `row` gets bytes 2 to 99 of `edited` with its password, sent again up to
  // Attempts times while unacknowledged. No restart follows, and the row stays as it was.
  bool WriteDinConfig(int row, const ZEL_FIND_INFO_GKSL_DIN& edited, const std::string& password);

private:
  // What an exchange needs of its row, read on the table's thread.
  struct TRowView {
    TRowTarget target;
    MacAddress mac;
    bool din = false;
    bool oldFirmware = false;
  };

  std::optional<TRowView> ViewRow(int row);
  bool OnTable(const std::function<void()>& step);
  void Say(const std::string& line);
  bool Stopped() const { return stop_.stop_requested(); }
  bool SendWrite(const TRowView& view, std::span<const std::uint8_t> bytes,
                 std::uint16_t configOffset);
  bool RestartDin(const TRowView& view, const TAskPassword& askPassword);
  bool RestartGksl(const TRowView& view);
  void WriteSerialNumber(int row, ZEL_FIND_INFO_GKSL& edited);
  void ReportSerialFlags(int row, const ZEL_FIND_INFO_GKSL& edited, const TGkslChangeSet& changes);
  // Attempts as the writes use it: a value below 1 becomes 1, and stays so.
  int Attempts();

  TFinder& finder_;
  TZelvorChannel& channel_;
  TZelvorReport& report_;
  TUiCall& table_;
  std::stop_token stop_;
};
