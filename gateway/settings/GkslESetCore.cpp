/*
 * Turns the "ГКСЛ-Е" settings dialog's control values into an edited copy of the gateway's record,
 * plus a change set that flags each setting that differs from the gateway. LoadDeviceRecord keeps
 * three snapshots. They are the gateway's record, the edited record that starts as a copy of it,
 * and the values loading showed. Those loaded values serve both as the revert values and as the
 * baseline for text and check box bytes. Every change handler goes through UpdateChanges, which
 * runs the Store steps over the whole edited record and change set from Values(). BitBtnOKClick
 * adjusts the access entries last, and Painted, RevertButtons and RowChanged read the change set
 * for the window.
 */
#include "gateway/settings/GkslESetCore.h"

#include <algorithm>

#include "gateway/settings/BaudDivisor.h"
#include "gateway/settings/DialogText.h"
#include "gateway/settings/GkslSettingsText.h"
#include "support/NumberText.h"

namespace {

namespace Flag = GkslSerialFlag;

// The minor versions from which the optional controls exist.
constexpr int kSymbolGapSince = 2;
constexpr int kDisable4001Since = 4;
constexpr int kEnableUdpSince = 6;
constexpr int kDhcpSince = 7;

bool EntryUsed(const IpAddress& address) { return address.bytes[0] != 0; }

std::uint8_t Bit(bool on, std::uint8_t bit) { return on ? bit : 0; }

// A check box's byte: the gateway's own byte while the box shows what loading showed, so that a
// byte other than 0 or 1 is never rewritten behind the user's back; 1 or 0 once it was toggled.
std::uint8_t CheckBoxByte(bool checked, bool loadedChecked, std::uint8_t deviceByte) {
  if (checked == loadedChecked) return deviceByte;
  return checked ? 1 : 0;
}

}  // namespace

void TGkslESetCore::LoadDeviceRecord(const ZEL_FIND_INFO_GKSL& record) {
  // loaded_ stays false until values_ and loadedValues_ are both set, and UpdateChanges returns at
  // once while it is false.
  loaded_ = false;
  device_ = record;
  edited_ = record;
  // A reload starts from an empty change set, so no mark from a previous record survives.
  changes_ = {};
  TGkslESetValues v;
  v.EditText = record.Text();
  v.EditLogin = record.Login();
  v.EditPassword = record.Password();
  v.EditIP = IpToStr(record.Ip());
  v.EditSubNetMask = IpToStr(record.SubNetMask());
  v.EditGateway = IpToStr(record.GateWay());
  v.EditMAC = MacToStr(record.Mac());
  // The access list is chosen when entry 1 is used, while all four grid rows are filled either
  // way, so an unused entry still shows its stored address.
  v.RadioGroupNet = EntryUsed(record.NetIp(1)) ? 1 : 0;
  for (int entry = 1; entry <= kAccessEntries; ++entry) {
    v.StringGrid1[entry - 1] = {IpToStr(record.NetIp(entry)), IpToStr(record.NetMask(entry))};
  }
  v.CheckBoxNet2 = EntryUsed(record.NetIp(2));
  v.CheckBoxNet3 = EntryUsed(record.NetIp(3));
  v.CheckBoxNet4 = EntryUsed(record.NetIp(4));
  v.EditTcpActivity = std::to_string(record.TcpActivity());
  // EditBaudVal and RadioGroupBaud both come from the gateway's divisor, and StoreBaud later
  // compares the typed rate against RateOfDivisor of that same divisor.
  v.EditBaudVal = std::to_string(RateOfDivisor(record.BaudVal()));
  v.RadioGroupBaud = BaudItemOfDivisor(record.BaudVal());
  v.RGParity = record.Parity();
  v.CheckBoxAddStop = record.TwoStopBits();
  v.RGKind = record.Rs485() ? 1 : 0;
  v.CheckBoxBroadCast = record.BroadcastSearch();
  v.CheckBoxTelnet = record.TelnetConfig();
  v.CheckBoxDebug = record.DebugMode();
  v.CheckBoxRtsCts = record.RtsCts();
  const int minor = record.VersionL();
  // Minor version 5, for example, shows the symbol gap and the port 4001 box (5 >= 2, 5 >= 4) but
  // hides the UDP and DHCP boxes (5 < 6, 5 < 7).
  shown_.GroupBoxSymbolGap = minor >= kSymbolGapSince;
  shown_.CheckBoxDisable4001 = minor >= kDisable4001Since;
  shown_.CheckBoxEnableUDP = minor >= kEnableUdpSince;
  shown_.CheckBoxDHCP = minor >= kDhcpSince;
  // A hidden box loads unchecked whatever the record holds, and StoreSmallSettings then leaves its
  // byte untouched.
  v.CheckBoxEnableUDP = shown_.CheckBoxEnableUDP && record.UdpSerialAllowed();
  v.CheckBoxDHCP = shown_.CheckBoxDHCP && record.DhcpAllowed();
  v.EditSymbolGap = std::to_string(record.SymbolGap());
  // Unlike the UDP and DHCP boxes, this box takes the record's value even when hidden, and its
  // byte is rebuilt on every update.
  v.CheckBoxDisable4001 = record.Tcp4001Disabled();
  values_ = v;
  // loadedValues_ is the baseline for the revert buttons, for StoreTexts and for CheckBoxByte.
  loadedValues_ = v;
  loaded_ = true;
}

std::string TGkslESetCore::Caption() const {
  return std::string(GkslSettingsText::CaptionStart) + std::string(GkslSettingsText::ModelName) +
         std::string(GkslSettingsText::CaptionVersion) + device_.VersionText();
}

// Each Store step rewrites its part of edited_ from values_ and then sets its change flags by
// comparing with device_, so a setting edited back to the gateway's value loses its mark.
void TGkslESetCore::UpdateChanges() {
  if (!loaded_) return;
  StoreTexts();
  StoreAddresses();
  StoreAccessList();
  StoreBaud();
  // The cast keeps the low 16 bits: a typed 70000 is stored as 4464 (70000 - 65536).
  edited_.SetTcpActivity(static_cast<std::uint16_t>(TextToInt(values_.EditTcpActivity)));
  changes_.TcpActivity = edited_.TcpActivity() != device_.TcpActivity();
  StoreSerialFlags();
  StoreSmallSettings();
}

void TGkslESetCore::StoreTexts() {
  // A text that fills its whole field is shown whole but could only be stored back cut: while
  // its edit still holds it, the gateway's bytes stay as they are.
  const auto store = [this](TFieldPlace field, const std::string& text, const std::string& loaded,
                            const std::string& deviceText) {
    // All three conditions must hold: the edit still shows what loading showed, the gateway's
    // field is full, and its text is not empty. Then the field's bytes are copied whole and the
    // setting counts as unchanged.
    if (text == loaded && FillsField(device_.bytes, field) && !deviceText.empty()) {
      std::copy_n(device_.bytes.begin() + field.offset, field.size,
                  edited_.bytes.begin() + field.offset);
      return false;
    }
    StoreDialogText(edited_.bytes, field, text);
    // The comparison uses the text read back from the stored bytes, so a text that storing alters
    // is judged by what will actually be written.
    return GetText(edited_.bytes, field) != deviceText;
  };
  changes_.Text = store(GkslField::Text, values_.EditText, loadedValues_.EditText, device_.Text());
  changes_.Login =
      store(GkslField::Login, values_.EditLogin, loadedValues_.EditLogin, device_.Login());
  changes_.Password = store(GkslField::Password, values_.EditPassword, loadedValues_.EditPassword,
                            device_.Password());
}

void TGkslESetCore::StoreAddresses() {
  edited_.SetIp(StrToIp(values_.EditIP));
  edited_.SetSubNetMask(StrToIp(values_.EditSubNetMask));
  edited_.SetGateWay(StrToIp(values_.EditGateway));
  edited_.SetMac(StrToMac(values_.EditMAC));
  changes_.Ip = edited_.Ip() != device_.Ip();
  changes_.SubNetMask = edited_.SubNetMask() != device_.SubNetMask();
  changes_.GateWay = edited_.GateWay() != device_.GateWay();
  changes_.Mac = edited_.Mac() != device_.Mac();
}

void TGkslESetCore::StoreAccessList() {
  for (int entry = 1; entry <= kAccessEntries; ++entry) {
    const auto& cells = values_.StringGrid1[entry - 1];
    edited_.SetNetIp(entry, StrToIp(cells[0]));
    edited_.SetNetMask(entry, StrToIp(cells[1]));
    // Address and mask are flagged separately, and RowChanged marks a grid row when either of them
    // differs.
    changes_.NetIp[entry - 1] = edited_.NetIp(entry) != device_.NetIp(entry);
    changes_.NetMask[entry - 1] = edited_.NetMask(entry) != device_.NetMask(entry);
  }
}

void TGkslESetCore::StoreBaud() {
  const int item = values_.RadioGroupBaud;
  // A listed item overwrites EditBaudVal with its own text, so item 7 puts "9600" there.
  // kBaudOtherItem and any out-of-range index keep the typed text.
  if (item >= 0 && item < kBaudOtherItem) {
    values_.EditBaudVal = std::string(GkslSettingsText::BaudItems[static_cast<std::size_t>(item)]);
  }
  // The rate the gateway's own divisor shows keeps that divisor: a divisor that no rate gives
  // back exactly (65535 shows as 95) is not rewritten unless another rate is chosen.
  const int rate = TextToInt(values_.EditBaudVal);
  // Example: the gateway's divisor shows 9600 and 9600 is picked again, so the gateway's own
  // divisor is kept. Picking 19200 stores DivisorOfRate(19200).
  const std::uint16_t divisor =
      rate == RateOfDivisor(device_.BaudVal()) ? device_.BaudVal() : DivisorOfRate(rate);
  edited_.SetBaudVal(divisor);
  changes_.BaudVal = divisor != device_.BaudVal();
}

void TGkslESetCore::StoreSerialFlags() {
  const TGkslESetValues& v = values_;
  // The byte is built from zero out of the controls alone. The parity index is shifted into its
  // field and masked, so bits beyond the mask's width are dropped.
  const auto flags = static_cast<std::uint8_t>(
      Bit(v.RGKind == 1, Flag::Rs485) | Bit(v.CheckBoxAddStop, Flag::TwoStopBits) |
      ((v.RGParity << Flag::ParityShift) & Flag::ParityMask) |
      Bit(v.CheckBoxTelnet, Flag::TelnetConfig) | Bit(v.CheckBoxBroadCast, Flag::BroadcastSearch) |
      Bit(v.CheckBoxDebug, Flag::DebugMode) | Bit(v.CheckBoxRtsCts, Flag::RtsCts));
  edited_.SetFlags(flags);
  // XOR leaves a bit set exactly where the new byte and the gateway's differ, so each mark below
  // follows one control; parity's mark covers its whole field.
  const std::uint8_t diff = flags ^ device_.Flags();
  changes_.Flags = diff != 0;
  changes_.FlagKind = (diff & Flag::Rs485) != 0;
  changes_.FlagStopBits = (diff & Flag::TwoStopBits) != 0;
  changes_.FlagParity = (diff & Flag::ParityMask) != 0;
  changes_.FlagTelnet = (diff & Flag::TelnetConfig) != 0;
  changes_.FlagBroadcast = (diff & Flag::BroadcastSearch) != 0;
  changes_.FlagDebug = (diff & Flag::DebugMode) != 0;
  changes_.FlagRtsCts = (diff & Flag::RtsCts) != 0;
}

void TGkslESetCore::StoreSmallSettings() {
  // The cast keeps the low 8 bits, so a typed 300 is stored as 44. The symbol gap is stored even
  // when its group box is hidden.
  edited_.SetSymbolGap(static_cast<std::uint8_t>(TextToInt(values_.EditSymbolGap)));
  changes_.SymbolGap = edited_.SymbolGap() != device_.SymbolGap();
  edited_.SetDisable4001(CheckBoxByte(values_.CheckBoxDisable4001,
                                      loadedValues_.CheckBoxDisable4001, device_.Disable4001()));
  changes_.Disable4001 = edited_.Disable4001() != device_.Disable4001();
  // While a box is hidden, edited_ keeps the gateway's byte from loading and its change flag stays
  // false from the reset.
  if (shown_.CheckBoxEnableUDP) {
    edited_.SetEnableUDP(CheckBoxByte(values_.CheckBoxEnableUDP, loadedValues_.CheckBoxEnableUDP,
                                      device_.EnableUDP()));
    changes_.EnableUDP = edited_.EnableUDP() != device_.EnableUDP();
  }
  if (shown_.CheckBoxDHCP) {
    edited_.SetNetFlag(
        CheckBoxByte(values_.CheckBoxDHCP, loadedValues_.CheckBoxDHCP, device_.NetFlag()));
    changes_.NetFlag = edited_.NetFlag() != device_.NetFlag();
  }
}

void TGkslESetCore::StringGrid1SetEditText(int row, int column, const std::string& text) {
  // Rows and columns are 1-based, as TAccessGrid's SetEditText signal sends them. Column 0 (the
  // network names) and anything outside the grid are ignored.
  if (row < 1 || row > kAccessEntries || column < 1 || column > 2) return;
  values_.StringGrid1[row - 1][column - 1] = text;
  UpdateChanges();
}

std::optional<std::string> TGkslESetCore::CheckBoxTelnetClick() {
  // The record is recomputed before the check, so the flag change is recorded whether or not a
  // warning is returned. The warning comes only when the box was just cleared.
  UpdateChanges();
  if (!loaded_ || values_.CheckBoxTelnet) return std::nullopt;
  return std::string(GkslSettingsText::TelnetOff);
}

std::optional<std::string> TGkslESetCore::CheckBoxBroadCastClick() {
  UpdateChanges();
  if (!loaded_ || values_.CheckBoxBroadCast) return std::nullopt;
  return std::string(GkslSettingsText::BroadcastOff);
}

void TGkslESetCore::CheckBoxNet2Click() {
  // Clearing Net2 also clears Net3 and Net4, and clearing Net3 clears Net4, so clearing a box
  // never leaves a later one checked. Checking a box changes nothing else.
  if (values_.CheckBoxNet2) return;
  values_.CheckBoxNet3 = false;
  values_.CheckBoxNet4 = false;
}

void TGkslESetCore::CheckBoxNet3Click() {
  if (!values_.CheckBoxNet3) values_.CheckBoxNet4 = false;
}

void TGkslESetCore::SpeedButtonIPClick() {
  // Puts back the text loading showed; UpdateChanges then recomputes the edited record and the
  // marks from it.
  values_.EditIP = loadedValues_.EditIP;
  UpdateChanges();
}

void TGkslESetCore::SpeedButtonSubNetClick() {
  values_.EditSubNetMask = loadedValues_.EditSubNetMask;
  UpdateChanges();
}

void TGkslESetCore::SpeedButtonGatewayClick() {
  values_.EditGateway = loadedValues_.EditGateway;
  UpdateChanges();
}

void TGkslESetCore::SpeedButtonMacClick() {
  values_.EditMAC = loadedValues_.EditMAC;
  UpdateChanges();
}

void TGkslESetCore::SpeedButtonTextClick() {
  values_.EditText = loadedValues_.EditText;
  UpdateChanges();
}

void TGkslESetCore::SpeedButtonLoginClick() {
  values_.EditLogin = loadedValues_.EditLogin;
  UpdateChanges();
}

void TGkslESetCore::SpeedButtonPasswordClick() {
  values_.EditPassword = loadedValues_.EditPassword;
  UpdateChanges();
}

void TGkslESetCore::SwitchOffEntry(int entry) {
  // Zeroes only the first byte of the entry's place in the edited record. It refreshes only that
  // entry's NetIp flag instead of running UpdateChanges.
  edited_.bytes[GkslField::NetEntry(entry).offset] = 0;
  changes_.NetIp[entry - 1] = edited_.NetIp(entry) != device_.NetIp(entry);
}

TGkslESetOk TGkslESetCore::BitBtnOKClick() {
  // entry1Set is read from the edited record before any entry is switched off.
  const bool restricted = values_.RadioGroupNet == 1;
  const bool entry1Set = EntryUsed(edited_.NetIp(1));
  if (!restricted) {
    // With access from any address, entry 1 is switched off, and that is how loading reads option
    // 0 back on the next load.
    if (entry1Set) SwitchOffEntry(1);
    return {true, {}};
  }
  const bool used[] = {values_.CheckBoxNet2, values_.CheckBoxNet3, values_.CheckBoxNet4};
  // The first cleared "Использовать" box, counting from Net2, marks where the used entries end.
  // Only that entry is switched off, and none is when all three boxes are checked.
  for (int entry = 2; entry <= kAccessEntries; ++entry) {
    if (used[entry - 2]) continue;
    SwitchOffEntry(entry);
    break;
  }
  // With the access list chosen, entry 1 must hold an address; otherwise OK is refused with the
  // warning and the dialog stays open.
  if (entry1Set) return {true, {}};
  return {false, std::string(GkslSettingsText::NoFirstNetwork)};
}

std::vector<TControlMark> TGkslESetCore::Painted() const {
  const TGkslChangeSet& c = changes_;
  // Grid rows are not listed here, since they are painted through RowChanged.
  return {{"GroupBoxText", c.Text},
          {"GroupBoxLogin", c.Login},
          {"GroupBoxPassword", c.Password},
          {"GroupBoxIp", c.Ip},
          {"GroupSubNetMask", c.SubNetMask},
          {"GroupBoxGateway", c.GateWay},
          {"RadioGroupBaud", c.BaudVal},
          {"GroupBoxTCPAct", c.TcpActivity},
          {"CheckBoxDHCP", c.NetFlag},
          {"RGKind", c.FlagKind},
          {"CheckBoxAddStop", c.FlagStopBits},
          {"RGParity", c.FlagParity},
          {"CheckBoxTelnet", c.FlagTelnet},
          {"CheckBoxBroadCast", c.FlagBroadcast},
          {"CheckBoxDebug", c.FlagDebug},
          {"CheckBoxRtsCts", c.FlagRtsCts},
          {"GroupBoxSymbolGap", c.SymbolGap},
          {"CheckBoxDisable4001", c.Disable4001},
          {"CheckBoxEnableUDP", c.EnableUDP},
          {"GroupBoxMac", c.Mac}};
}

std::vector<TControlMark> TGkslESetCore::RevertButtons() const {
  const TGkslChangeSet& c = changes_;
  return {{"SpeedButtonText", c.Text},
          {"SpeedButtonLogin", c.Login},
          {"SpeedButtonPassword", c.Password},
          {"SpeedButtonIP", c.Ip},
          {"SpeedButtonSubNet", c.SubNetMask},
          {"SpeedButtonGateway", c.GateWay},
          {"SpeedButtonMac", c.Mac}};
}

bool TGkslESetCore::RowChanged(int row) const {
  if (row < 1 || row > kAccessEntries) return false;
  return changes_.NetIp[row - 1] || changes_.NetMask[row - 1];
}
