// The "ГКСЛ-Е-DIN" settings dialog's wiring: the record shown on its pages, OK building the whole
// settings block from the controls, Esc cancelling.
#include "DialogRig.h"
#include "TestSettings.h"

#include "gateway/settings/ui/FormGkslEDin.h"
#include "gateway/settings/ui/FrameAllowedNet.h"
#include "test/gateway/SampleRecords.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The sample gateway with bits 6 and 7 of its network flags set, which OK keeps.
ZEL_FIND_INFO_GKSL_DIN DinGateway() {
  // The sample is copied, so each call gives a fresh record. Comparisons can call this again and
  // get the same bytes.
  ZEL_FIND_INFO_GKSL_DIN r = SampleDinGateway();
  // The OR keeps every flag the sample already carries and adds bits 6 and 7. The later tests
  // expect 0xC0 in the edited flags, so these bits must pass through the dialog untouched.
  r.SetNetFlags(r.NetFlags() | 0xC0);
  return r;
}

// Each test gets its own dialog, already loaded with the gateway's record before any exec or
// click.
class DinDialogTest : public ::testing::Test {
protected:
  DinDialogTest() { dialog.LoadDeviceRecord(DinGateway()); }

  // An edit box of a page: the access-list rows have edit boxes named as the first page's.
  QLineEdit& Edit(const char* name, const char* page = "TabSheetMain") {
    // Looking up the page first keeps an access-list row's edit box from being found instead of
    // the main page's box of the same name.
    return *Named<QWidget>(dialog, page)->findChild<QLineEdit*>(name);
  }
  // QAbstractButton::click emits clicked and checks a checkable button, so a radio button clicked
  // this way becomes the chosen item of its group.
  void Click(const char* name) { Named<QAbstractButton>(dialog, name)->click(); }
  // The frame name is built from the index, e.g. Row(2) looks for "FrameAllowedNet2".
  TFrameAllowedNet& Row(int k) {
    return *dialog.findChild<TFrameAllowedNet*>(QString("FrameAllowedNet%1").arg(k));
  }

  // Members are built in declaration order, so the application exists before the settings object
  // and the dialog are constructed.
  QApplication& app = TestApp();
  TTestSettings settings;
  TFormGkslEDin dialog;
};

TEST_F(DinDialogTest, ShowsTheGatewaysRecord) {
  EXPECT_EQ(dialog.windowTitle(), "Настройка ГКСЛ-E-DIN   Версия: 2.3");
  EXPECT_EQ(Edit("EditText").text(), "Шахта 2");
  EXPECT_EQ(Edit("EditSerNum").text(), "DIN-0042");
  EXPECT_EQ(Edit("EditMAC").text(), "00-1A-2B-3C-4D-60");
  EXPECT_TRUE(Named<QCheckBox>(dialog, "CheckBoxZelFind")->isChecked());
  // Row 1 is shown as an enabled entry with its mask, while row 2 is not in use in the sample.
  EXPECT_TRUE(Row(1).IsEnabled());
  EXPECT_EQ(IpToStr(Row(1).GetEntry().mask), "255.0.0.0");
  EXPECT_FALSE(Row(2).IsEnabled());
  EXPECT_EQ(Edit("EditBaud485", "TabSheet485").text(), "115200");
  EXPECT_TRUE(Named<QRadioButton>(dialog, "RadioGroupType485Item2")->isChecked());
  EXPECT_TRUE(Named<QRadioButton>(dialog, "RadioGroupParity485Item2")->isChecked());
  EXPECT_TRUE(Named<QRadioButton>(dialog, "RadioGroupFlow485Item1")->isChecked());
  EXPECT_TRUE(Named<QRadioButton>(dialog, "RadioGroupStop485Item1")->isChecked());
  EXPECT_EQ(Named<QPushButton>(dialog, "Button2")->text(), "Oтмена");
}

TEST_F(DinDialogTest, OkUntouchedGivesTheGatewaysBlock) {
  // The callback runs once the dialog's modal loop is running, so the click ends the exec below
  // instead of happening before it.
  WhenModal([this](QWidget&) { Click("Button1"); });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  const ZEL_FIND_INFO_GKSL_DIN device = DinGateway();
  // std::ranges::equal compares length and every byte. Nothing that OK rebuilds from the controls
  // may differ from the loaded block, including the 0xC0 bits.
  EXPECT_TRUE(std::ranges::equal(dialog.EditedRecord().ConfigBlock(), device.ConfigBlock()));
}

TEST_F(DinDialogTest, OkBuildsTheBlockFromTheControls) {
  WhenModal([this](QWidget&) {
    Edit("EditIP").setText("192.168.1.211");
    // Row 2 has its own EditIP, separate from the main page's box set just above.
    Row(2).findChild<QLineEdit*>("EditIP")->setText("172.16.0.0");
    Row(2).findChild<QCheckBox*>("CheckBoxEnable")->setChecked(true);
    Named<QCheckBox>(dialog, "CheckBoxRele")->setChecked(true);
    Click("RadioGroupType232Item3");
    Click("RadioGroupLen7_232Item1");
    Edit("EditBaud232", "TabSheet232").setText("57600");
    Click("Button1");
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  const ZEL_FIND_INFO_GKSL_DIN& edited = dialog.EditedRecord();
  EXPECT_EQ(IpToStr(edited.Ip()), "192.168.1.211");
  EXPECT_EQ(IpToStr(edited.NetIp(2)), "172.16.0.0");
  // The expected flags are the kept 0xC0 bits, entry 1 in use as loaded, entry 2 in use because
  // its box was just checked, and Discovery from CheckBoxZelFind, which was checked on load.
  EXPECT_EQ(edited.NetFlags(), 0xC0 | GkslDinNetFlag::EntryInUse(1) |
                                   GkslDinNetFlag::EntryInUse(2) | GkslDinNetFlag::Discovery);
  EXPECT_TRUE(edited.RelayOn());
  const TDinChannelSettings rs232 = edited.Channel(TDinChannel::Rs232);
  EXPECT_EQ(rs232.serverType, 3);
  EXPECT_EQ(rs232.baud, 57600u);
  EXPECT_EQ(rs232.line, 0x40);
  // No RS-485 control was touched, so that channel must come back exactly as the gateway sent it.
  EXPECT_EQ(edited.Channel(TDinChannel::Rs485), DinGateway().Channel(TDinChannel::Rs485));
}

// Radio values without an item select none, and OK then keeps the gateway's values.
TEST(DinDialogHostile, ValuesWithoutAnItemAreKept) {
  // A plain test has no fixture, so the application is ensured here before any widget is made.
  TestApp();
  ZEL_FIND_INFO_GKSL_DIN record = DinGateway();
  // The values are meant to have no matching item in the type, parity and flow groups, as the loop
  // below checks for each of them.
  record.SetChannel(TDinChannel::Rs485, {7, 9600, 4002, 0x3F, 0});
  TFormGkslEDin dialog;
  dialog.LoadDeviceRecord(record);
  for (const char* group : {"RadioGroupType485", "RadioGroupParity485", "RadioGroupFlow485"})
    for (QRadioButton* item : Named<QWidget>(dialog, group)->findChildren<QRadioButton*>())
      EXPECT_FALSE(item->isChecked()) << group;
  WhenModal([&dialog](QWidget&) { Named<QAbstractButton>(dialog, "Button1")->click(); });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  // The unmatched values must survive OK rather than being replaced by whatever the empty radio
  // groups would give.
  EXPECT_EQ(dialog.EditedRecord().Channel(TDinChannel::Rs485), record.Channel(TDinChannel::Rs485));
}

TEST_F(DinDialogTest, EscCancels) {
  // Esc is sent to an edit box, not to the dialog, so the dialog must still see the key while an
  // edit has focus.
  WhenModal([this](QWidget&) { PressKey(Edit("EditText"), Qt::Key_Escape); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(DinDialogTest, BoundsAreKeptUnderTheFormsName) {
  // The dialog is never shown; setting its geometry and then calling done is enough to store its
  // bounds.
  dialog.setGeometry(60, 70, 520, 400);
  dialog.done(QDialog::Rejected);
  // The bounds are stored under the form's name, and a second dialog reads the same key. That is
  // why the new instance opens at 520 by 400.
  EXPECT_EQ(Settings->ReadInteger("FormGkslEDin", "Height", 0), 400);
  TFormGkslEDin again;
  EXPECT_EQ(again.size(), QSize(520, 400));
}

}  // namespace
