// The "ГКСЛ-Е-DIN" settings dialog without its window: the controls' values and the settings
// block that OK builds.
//
// How a dialog drives it:
//   - LoadDeviceRecord(record), then fill every widget from Values() (fields named after the
//     widgets' object names; FrameAllowedNet[k] is FrameAllowedNet1 to 4, Rs232/Rs485 the
//     controls ending in 232/485) and the window title from Caption(); a radio value of
//     kNoDinItem selects no item;
//   - OK (Button1): copy every widget into Values(), call Button1Click() and close with OK; the
//     caller then writes EditedRecord().ConfigBlock().
#pragma once

#include <array>
#include <string>

#include "gateway/ZelFindInfoGkslDin.h"

// A record value that no radio item shows: the radio group selects nothing, and OK writes the
// gateway's value back unless an item was chosen.
inline constexpr int kNoDinItem = -1;

// Items of the radio groups.
inline constexpr int kDinServerTypes232 = 4;  // "TCP", "UDP", "Zelvor UDP", "Консоль"
inline constexpr int kDinServerTypes485 = 3;  // "TCP", "UDP", "Zelvor UDP"
inline constexpr int kDinParityItems = 5;     // "None", "Even", "Odd", "Space", "Mark"
inline constexpr int kDinFlowItems = 3;       // "None", "RTS/CTS", "XON-XOFF"

// One access-list row, TFrameAllowedNet.
struct TAllowedNetValues {
  std::string EditIP, EditMask;
  bool CheckBoxEnable = false;
};

// One serial channel's controls; radio groups hold their item index or kNoDinItem.
struct TDinChannelValues {
  int RadioGroupType = 0;
  std::string EditBaud, EditPort, EditDelay;
  int RadioGroupParity = 0;
  int RadioGroupFlow = 0;
  int RadioGroupLen7 = 0;  // 0 "8", 1 "7"
  int RadioGroupStop = 0;  // 0 "1", 1 "2"
};

struct TGkslEDinValues {
  std::string EditText, EditSerNum, EditIP, EditSubNetMask, EditGateway, EditMAC;
  bool CheckBoxDHCP = false;
  bool CheckBoxZelFind = false;
  std::array<TAllowedNetValues, 4> FrameAllowedNet;
  bool CheckBoxRele = false;
  TDinChannelValues Rs232, Rs485;
};

class TGkslEDinCore {
public:
  void LoadDeviceRecord(const ZEL_FIND_INFO_GKSL_DIN& record);

  TGkslEDinValues& Values() { return values_; }
  const TGkslEDinValues& Values() const { return values_; }
  std::string Caption() const;

  // Builds bytes 2 to 99 of the edited record from Values().
  void Button1Click();

  const ZEL_FIND_INFO_GKSL_DIN& DeviceRecord() const { return device_; }
  const ZEL_FIND_INFO_GKSL_DIN& EditedRecord() const { return edited_; }

private:
  void StoreTexts();
  void StoreAddresses();
  void StoreNetFlags();
  void StoreChannel(TDinChannel channel, const TDinChannelValues& values);

  ZEL_FIND_INFO_GKSL_DIN device_;
  ZEL_FIND_INFO_GKSL_DIN edited_;
  TGkslEDinValues values_;
  TGkslEDinValues loadedValues_;
};
