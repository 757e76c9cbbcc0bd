/*
 * Registers one screenshot per tab page of both gateway settings dialogs. Each entry is a factory
 * that builds the dialog and loads a sample device record. For the Ethernet dialog, it then mimics
 * user edits by finding controls by object name. Type and Click do nothing when a name is not
 * found, so a renamed control only drops that edit from the picture.
 */
#include "gateway/settings/ui/SettingsScreenshots.h"

#include "gateway/settings/ui/FormGkslEDin.h"
#include "gateway/settings/ui/FormGkslESet.h"
#include "support/ui/Screenshots.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <string>

namespace {

ZEL_FIND_INFO_GKSL EthernetRecord() {
  ZEL_FIND_INFO_GKSL record;
  // The record's first byte holds its kind, set before the other fields are filled in.
  record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  record.SetIp(StrToIp("192.168.1.200"));
  record.SetMac(StrToMac("00-1A-2B-3C-4D-5E"));
  record.SetSubNetMask(StrToIp("255.255.255.0"));
  record.SetGateWay(StrToIp("192.168.1.1"));
  record.SetText("Подъезд 1");
  record.SetLogin("admin");
  record.SetPassword("lift");
  record.SetNetIp(1, StrToIp("192.168.1.0"));
  record.SetNetMask(1, StrToIp("255.255.255.0"));
  record.SetNetIp(2, StrToIp("10.0.0.0"));
  record.SetNetMask(2, StrToIp("255.0.0.0"));
  record.SetTcpActivity(10);
  record.SetBaudVal(650);  // 9600 bit/s
  record.SetFlags(GkslSerialFlag::TelnetConfig | GkslSerialFlag::BroadcastSearch);
  record.SetSymbolGap(4);
  record.SetVersion(1, 7);
  return record;
}

ZEL_FIND_INFO_GKSL_DIN DinRecord() {
  ZEL_FIND_INFO_GKSL_DIN record;
  record.bytes[0] = ZEL_FIND_INFO_GKSL_DIN::kKind;
  record.SetIp(StrToIp("192.168.1.210"));
  record.SetMac(StrToMac("00-1A-2B-3C-4D-60"));
  record.SetSubNetMask(StrToIp("255.255.255.0"));
  record.SetGateWay(StrToIp("192.168.1.1"));
  record.SetSerialNumber("DIN000123");
  record.SetText("Щит 2");
  // Only access entry 1 is marked in use here, so entry 1 is the only one given an address and
  // mask.
  record.SetNetFlags(GkslDinNetFlag::EntryInUse(1) | GkslDinNetFlag::Discovery);
  record.SetNetIp(1, StrToIp("192.168.1.0"));
  record.SetNetMask(1, StrToIp("255.255.255.0"));
  record.SetRelayOn(true);
  record.SetChannel(TDinChannel::Rs232, {0, 9600, 4001, 0x00, 10});
  record.SetChannel(TDinChannel::Rs485, {2, 19200, 4002, 0x92, 0});
  record.SetVersion(2, 3);
  return record;
}

void Type(QWidget& form, const char* edit, const char* text) {
  // setText changes the text from code rather than through key presses.
  if (auto* found = form.findChild<QLineEdit*>(edit)) found->setText(text);
}

void Click(QWidget& form, const char* control) {
  // click() acts like a user click and emits the usual signals, so the dialog reacts as it would
  // to the user.
  if (auto* found = form.findChild<QAbstractButton*>(control)) found->click();
}

// A gateway whose address, identifier, login, second access entry, rate, parity and debug mode
// were changed by the user.
std::unique_ptr<QWidget> MakeEthernetDialog(int page) {
  auto form = std::make_unique<TGkslESet>();
  form->LoadDeviceRecord(EthernetRecord());
  Type(*form, "EditIP", "192.168.1.201");
  Type(*form, "EditText", "Подъезд 2");
  Type(*form, "EditLogin", "service");
  Click(*form, "CheckBoxDebug");
  // These names follow TRadioGroup's "<name>Item<i>" scheme: item 9 of RadioGroupBaud and item 2
  // of RGParity.
  Click(*form, "RadioGroupBaudItem9");
  Click(*form, "RGParityItem2");
  auto* grid = form->findChild<QTableWidget*>("StringGrid1");
  // Cell (1, 1) of the access grid gets a new address, so its row differs from the loaded record.
  grid->item(1, 1)->setText("10.1.0.0");
  grid->setCurrentCell(2, 1);
  // The page is chosen last, after every edit, so the edits are in place whichever page is shown.
  form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(page);
  return form;
}

std::unique_ptr<QWidget> MakeDinDialog(int page) {
  auto form = std::make_unique<TFormGkslEDin>();
  form->LoadDeviceRecord(DinRecord());
  form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(page);
  return form;
}

}  // namespace

void AddSettingsDialogs(TScreenshotList& list) {
  // The names follow the tab order by index; the loop bounds 3 and 5 must match these array
  // lengths.
  const char* ethernetPages[] = {"network", "access", "serial"};
  for (int page = 0; page < 3; ++page)
    list.Add(std::string("GkslESet-") + ethernetPages[page],
             [page] { return MakeEthernetDialog(page); });
  const char* dinPages[] = {"main", "access", "rs232", "rs485", "relay"};
  for (int page = 0; page < 5; ++page)
    list.Add(std::string("FormGkslEDin-") + dinPages[page], [page] { return MakeDinDialog(page); });
}
