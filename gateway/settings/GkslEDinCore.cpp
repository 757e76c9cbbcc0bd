/*
 * Keeps a DIN gateway's settings dialog in step with its record. LoadDeviceRecord stores the
 * gateway's record twice, as the unchanged device_ and the working edited_. It also turns the
 * record into dialog values, kept twice as well: values_ for editing and loadedValues_ for
 * comparison. Button1Click writes the dialog values back into edited_, keeping the gateway's own
 * bytes where a value could not be shown or was left as loaded. It relies on LoadDeviceRecord
 * having run first.
 */
#include "gateway/settings/GkslEDinCore.h"

#include <algorithm>

#include "gateway/settings/DialogText.h"
#include "gateway/settings/GkslSettingsText.h"
#include "support/NumberText.h"

namespace {

// Nine characters are shown and stored; the tenth byte is the zero.
constexpr TFieldPlace kShownSerialNumber{GkslDinField::SerialNumber.offset, 9};
constexpr std::uint8_t kKeptNetFlags = 0xC0;  // bits 6 and 7

// A value at or past the item count is shown as kNoDinItem instead of an item.
int ItemOf(int value, int items) { return value < items ? value : kNoDinItem; }

// The chosen item, or the gateway's value when no item is chosen.
int Chosen(int item, int items, int deviceValue) {
  // Any item outside 0..items-1 keeps the gateway's value, so a setting the group could not show
  // survives a save.
  return item >= 0 && item < items ? item : deviceValue;
}

int ServerTypes(TDinChannel channel) {
  return channel == TDinChannel::Rs232 ? kDinServerTypes232 : kDinServerTypes485;
}

TDinChannelValues ChannelValues(const TDinChannelSettings& s, TDinChannel channel) {
  TDinChannelValues v;
  v.RadioGroupType = ItemOf(s.serverType, ServerTypes(channel));
  v.EditBaud = std::to_string(s.baud);
  v.EditPort = std::to_string(s.port);
  v.EditDelay = std::to_string(s.delay);
  v.RadioGroupParity = ItemOf(s.Parity(), kDinParityItems);
  v.RadioGroupFlow = ItemOf(s.FlowControl(), kDinFlowItems);
  v.RadioGroupLen7 = s.DataBits();
  v.RadioGroupStop = s.StopBits();
  return v;
}

void CopyField(const ZEL_FIND_INFO_GKSL_DIN& from, ZEL_FIND_INFO_GKSL_DIN& to, TFieldPlace field) {
  // Copies the gateway's bytes of the whole field unchanged, including any after its text.
  std::copy_n(from.bytes.begin() + field.offset, field.size, to.bytes.begin() + field.offset);
}

}  // namespace

void TGkslEDinCore::LoadDeviceRecord(const ZEL_FIND_INFO_GKSL_DIN& record) {
  // Both copies start equal; edited_ collects the changes while device_ stays the source of the
  // kept bytes.
  device_ = record;
  edited_ = record;
  TGkslEDinValues v;
  v.EditText = record.Text();
  v.EditSerNum = GetText(record.bytes, kShownSerialNumber);
  v.EditIP = IpToStr(record.Ip());
  v.EditSubNetMask = IpToStr(record.SubNetMask());
  v.EditGateway = IpToStr(record.GateWay());
  v.EditMAC = MacToStr(record.Mac());
  for (int entry = 1; entry <= 4; ++entry) {
    v.FrameAllowedNet[entry - 1] = {IpToStr(record.NetIp(entry)), IpToStr(record.NetMask(entry)),
                                    record.EntryInUse(entry)};
  }
  v.CheckBoxDHCP = record.DhcpAllowed();
  v.CheckBoxZelFind = record.DiscoveryAllowed();
  v.CheckBoxRele = record.RelayOn();
  v.Rs232 = ChannelValues(record.Channel(TDinChannel::Rs232), TDinChannel::Rs232);
  v.Rs485 = ChannelValues(record.Channel(TDinChannel::Rs485), TDinChannel::Rs485);
  values_ = v;
  // StoreTexts and the relay check compare against loadedValues_ to tell which edits were left
  // untouched.
  loadedValues_ = v;
}

std::string TGkslEDinCore::Caption() const {
  return std::string(GkslSettingsText::DinCaption) + device_.VersionText();
}

void TGkslEDinCore::Button1Click() {
  StoreTexts();
  StoreAddresses();
  for (int entry = 1; entry <= 4; ++entry) {
    const TAllowedNetValues& row = values_.FrameAllowedNet[entry - 1];
    edited_.SetNetIp(entry, StrToIp(row.EditIP));
    edited_.SetNetMask(entry, StrToIp(row.EditMask));
  }
  // Rebuilt from the entry boxes, the DHCP and discovery boxes, and the gateway's top two flag
  // bits.
  StoreNetFlags();
  // The gateway's own relay byte while the box shows what loading showed (any non-zero is on).
  if (values_.CheckBoxRele != loadedValues_.CheckBoxRele) edited_.SetRelayOn(values_.CheckBoxRele);
  StoreChannel(TDinChannel::Rs232, values_.Rs232);
  StoreChannel(TDinChannel::Rs485, values_.Rs485);
}

void TGkslEDinCore::StoreTexts() {
  // A name or serial number that fills its field is shown whole (or cut to nine characters) and
  // could only be stored back cut: while its edit holds what loading showed, the gateway's bytes
  // stay. An erased name (first byte 0xFF) is written back as an empty text.
  const bool erasedName = device_.bytes[GkslDinField::Text.offset] == 0xFF;
  if (values_.EditText == loadedValues_.EditText && !erasedName)
    CopyField(device_, edited_, GkslDinField::Text);
  else
    StoreDialogText(edited_.bytes, GkslDinField::Text, values_.EditText);
  // Only an unchanged edit keeps the gateway's bytes; unlike the name, there is no erased case
  // here.
  if (values_.EditSerNum == loadedValues_.EditSerNum)
    CopyField(device_, edited_, GkslDinField::SerialNumber);
  else
    StoreDialogText(edited_.bytes, GkslDinField::SerialNumber, values_.EditSerNum);
}

void TGkslEDinCore::StoreAddresses() {
  edited_.SetIp(StrToIp(values_.EditIP));
  edited_.SetSubNetMask(StrToIp(values_.EditSubNetMask));
  edited_.SetGateWay(StrToIp(values_.EditGateway));
  edited_.SetMac(StrToMac(values_.EditMAC));
}

void TGkslEDinCore::StoreNetFlags() {
  // Bits 6 and 7 come from the gateway whatever the dialog shows; for example, 0xC5 starts as 0xC0
  // before the boxes add their bits.
  auto flags = static_cast<std::uint8_t>(device_.NetFlags() & kKeptNetFlags);
  for (int entry = 1; entry <= 4; ++entry) {
    if (values_.FrameAllowedNet[entry - 1].CheckBoxEnable)
      flags |= GkslDinNetFlag::EntryInUse(entry);
  }
  if (values_.CheckBoxDHCP) flags |= GkslDinNetFlag::Dhcp;
  if (values_.CheckBoxZelFind) flags |= GkslDinNetFlag::Discovery;
  edited_.SetNetFlags(flags);
}

void TGkslEDinCore::StoreChannel(TDinChannel channel, const TDinChannelValues& v) {
  const TDinChannelSettings device = device_.Channel(channel);
  TDinChannelSettings s;
  s.serverType =
      static_cast<std::uint8_t>(Chosen(v.RadioGroupType, ServerTypes(channel), device.serverType));
  // Rate, port and delay are taken from their edits as typed, with no fallback to the gateway's
  // values.
  s.baud = static_cast<std::uint32_t>(TextToInt(v.EditBaud));
  s.port = static_cast<std::uint16_t>(TextToInt(v.EditPort));
  s.delay = static_cast<std::uint16_t>(TextToInt(v.EditDelay));
  const int parity = Chosen(v.RadioGroupParity, kDinParityItems, device.Parity());
  const int flow = Chosen(v.RadioGroupFlow, kDinFlowItems, device.FlowControl());
  // Data bits and stop bits have two items each.
  const int dataBits = Chosen(v.RadioGroupLen7, 2, device.DataBits());
  const int stopBits = Chosen(v.RadioGroupStop, 2, device.StopBits());
  // Parity fills bits 0 to 3, flow bits 4 and 5, data bits bit 6 and stop bits bit 7. For example,
  // parity 2, flow 1, data 1 and stop 0 give 0x02 | 0x10 | 0x40 = 0x52.
  s.line = static_cast<std::uint8_t>((parity & 0x0F) | (flow & 0x03) << 4 | (dataBits & 1) << 6 |
                                     (stopBits & 1) << 7);
  edited_.SetChannel(channel, s);
}
