// The "ГКСЛ-Е" settings dialog without its window: the controls' values, the change set and the
// edited record.
//
// How a dialog drives it:
//   - LoadDeviceRecord(record), then fill every widget from Values() (fields named after the
//     widgets' object names), the window title from Caption(), and show or hide the optional
//     controls by Shown();
//   - on every change event: copy the widget's new state into Values(), call the handler of the
//     same name (EditTcpActivityChange, CheckBoxTelnetClick, StringGrid1SetEditText, ...), copy
//     Values() back into the widgets with their signals blocked (a handler may change other
//     controls: EditBaudVal, CheckBoxNet3/4, a reverted edit), paint by Painted(),
//     RevertButtons() and RowChanged(), and show a returned warning under WarningTitle;
//   - OK: BitBtnOKClick(); close with OK when it accepts, else show its warning and stay open;
//   - after OK the caller writes ChangeSet() from EditedRecord().
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/settings/GkslChangeSet.h"

// RadioGroupBaud's last item: the rate typed into EditBaudVal.
inline constexpr int kBaudOtherItem = 12;

// What the controls hold, by control name. Radio groups hold their item index.
struct TGkslESetValues {
  std::string EditIP, EditSubNetMask, EditGateway, EditMAC;
  std::string EditText, EditLogin, EditPassword;
  std::string EditTcpActivity, EditBaudVal, EditSymbolGap;
  int RadioGroupBaud = kBaudOtherItem;  // 0 to 11 a listed rate, 12 "Другая"
  int RGKind = 0;                       // 0 RS-232, 1 RS-485
  int RGParity = 0;                     // 0 None, 1 Odd, 2 Even, 3 Space
  bool CheckBoxAddStop = false;
  bool CheckBoxTelnet = false;
  bool CheckBoxBroadCast = false;
  bool CheckBoxDebug = false;
  bool CheckBoxRtsCts = false;
  bool CheckBoxDisable4001 = false;
  bool CheckBoxEnableUDP = false;
  bool CheckBoxDHCP = false;
  int RadioGroupNet = 0;  // 0 access from any address, 1 only from the access list
  // StringGrid1's data cells, [row - 1][column - 1]: column 1 the network's IP address, 2 its mask.
  std::array<std::array<std::string, 2>, kAccessEntries> StringGrid1;
  bool CheckBoxNet2 = false, CheckBoxNet3 = false, CheckBoxNet4 = false;  // "Использовать"
};

// The controls the firmware's minor version decides on.
struct TGkslESetShown {
  bool GroupBoxSymbolGap = false;
  bool CheckBoxDisable4001 = false;
  bool CheckBoxEnableUDP = false;
  bool CheckBoxDHCP = false;
};

// A control by object name, and whether it is marked (painted, or a revert button shown).
struct TControlMark {
  std::string_view name;
  bool on = false;
};

struct TGkslESetOk {
  bool accepted = false;  // close with OK
  std::string warning;    // when not accepted: the message box's text
};

class TGkslESetCore {
public:
  void LoadDeviceRecord(const ZEL_FIND_INFO_GKSL& record);

  TGkslESetValues& Values() { return values_; }
  const TGkslESetValues& Values() const { return values_; }
  std::string Caption() const;
  TGkslESetShown Shown() const { return shown_; }

  // Recomputes the edited record and the change set from Values(); nothing before loading ends.
  void UpdateChanges();
  // The handlers: each runs after Values() took the control's new state.
  void EditTcpActivityChange() { UpdateChanges(); }
  void CheckBoxEnableUDPClick() { UpdateChanges(); }
  void StringGrid1SetEditText(int row, int column, const std::string& text);
  // The warning to show, if any.
  std::optional<std::string> CheckBoxTelnetClick();
  std::optional<std::string> CheckBoxBroadCastClick();  // also CheckBoxDisable4001's click
  void RadioGroupNetClick() {}
  bool GridPanelVisible() const { return values_.RadioGroupNet == 1; }
  void CheckBoxNet2Click();
  void CheckBoxNet3Click();
  // The revert buttons put the gateway's value back into their edit box.
  void SpeedButtonIPClick();
  void SpeedButtonSubNetClick();
  void SpeedButtonGatewayClick();
  void SpeedButtonMacClick();
  void SpeedButtonTextClick();
  void SpeedButtonLoginClick();
  void SpeedButtonPasswordClick();
  TGkslESetOk BitBtnOKClick();

  // Every control that takes the changed colour, in the order of the change set.
  std::vector<TControlMark> Painted() const;
  // The seven revert buttons, shown while their setting differs.
  std::vector<TControlMark> RevertButtons() const;
  // Grid row 1 to 4: its address or mask differs from the gateway's.
  bool RowChanged(int row) const;

  const ZEL_FIND_INFO_GKSL& DeviceRecord() const { return device_; }
  const ZEL_FIND_INFO_GKSL& EditedRecord() const { return edited_; }
  const TGkslChangeSet& ChangeSet() const { return changes_; }

private:
  void StoreTexts();
  void StoreAddresses();
  void StoreAccessList();
  void StoreBaud();
  void StoreSerialFlags();
  void StoreSmallSettings();
  void SwitchOffEntry(int entry);

  ZEL_FIND_INFO_GKSL device_;
  ZEL_FIND_INFO_GKSL edited_;
  TGkslChangeSet changes_;
  TGkslESetValues values_;
  TGkslESetValues loadedValues_;  // what loading showed: the revert values
  TGkslESetShown shown_;
  bool loaded_ = false;
};
