// The "ГКСЛ-Е" settings dialog's wiring: a changed setting paints its control and shows its
// revert button, the revert button puts the gateway's value back, the grid marks its changed row,
// the warnings and the refusal come as message boxes, OK hands back the edited record and the
// change set, Esc cancels, and the window's bounds are kept.
#include "DialogRig.h"
#include "TestSettings.h"

#include "gateway/settings/ui/FormGkslESet.h"
#include "gateway/settings/ui/SettingsWidgets.h"
#include "test/gateway/SampleRecords.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Minor 7 gives the "1.7" in the title and, per the gating test, shows every optional control.
ZEL_FIND_INFO_GKSL Gateway(int minor = 7) { return SampleGateway(minor); }

class GkslESetTest : public ::testing::Test {
protected:
  // The record is loaded in the constructor, so each test starts from the gateway's values with an
  // empty change set.
  GkslESetTest() { dialog.LoadDeviceRecord(Gateway()); }

  // Unlike the DIN fixture, controls are looked up across the whole dialog without a page.
  QLineEdit& Edit(const char* name) { return *Named<QLineEdit>(dialog, name); }
  QWidget& Control(const char* name) { return *Named<QWidget>(dialog, name); }
  void Click(const char* name) { Named<QAbstractButton>(dialog, name)->click(); }

  QApplication& app = TestApp();
  TTestSettings settings;
  TGkslESet dialog;
};

TEST_F(GkslESetTest, ShowsTheGatewaysRecord) {
  EXPECT_EQ(dialog.windowTitle(), "Настройка ГКСЛ-Е   Версия: 1.7");
  EXPECT_EQ(Edit("EditIP").text(), "192.168.1.200");
  EXPECT_EQ(Edit("EditMAC").text(), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(Edit("EditText").text(), "Lift 7");
  EXPECT_EQ(Edit("EditBaudVal").text(), "9600");
  EXPECT_TRUE(Named<QRadioButton>(dialog, "RadioGroupBaudItem7")->isChecked());
  EXPECT_TRUE(Named<QRadioButton>(dialog, "RadioGroupNetItem1")->isChecked());
  EXPECT_FALSE(Control("PanelNet").isHidden());
  EXPECT_EQ(Named<QTableWidget>(dialog, "StringGrid1")->item(0, 1)->text(), "10.0.0.0");
  EXPECT_TRUE(Named<QCheckBox>(dialog, "CheckBoxTelnet")->isChecked());
  EXPECT_FALSE(Control("CheckBoxDHCP").isHidden());
  EXPECT_FALSE(dialog.ChangeSet().Any());
}

TEST(GkslESetGating, OptionalControlsFollowTheMinorVersion) {
  TestApp();
  struct Case {
    int minor;
    bool gap, disable4001, udp, dhcp;
  };
  // Each case is the first of the listed minors that shows a new control. The gap group and
  // Disable4001 appear from 4, UDP from 6 and DHCP at 7; minors between these are not checked.
  for (const Case& c : {Case{1, false, false, false, false}, Case{4, true, true, false, false},
                        Case{6, true, true, true, false}, Case{7, true, true, true, true}}) {
    // A new dialog per case keeps one load's hidden state from carrying into the next.
    TGkslESet dialog;
    dialog.LoadDeviceRecord(Gateway(c.minor));
    // isHidden is used rather than isVisible because the dialog is never shown. isVisible would be
    // false for every child of a window that is not shown.
    EXPECT_EQ(!Named<QWidget>(dialog, "GroupBoxSymbolGap")->isHidden(), c.gap) << c.minor;
    EXPECT_EQ(!Named<QWidget>(dialog, "CheckBoxDisable4001")->isHidden(), c.disable4001) << c.minor;
    EXPECT_EQ(!Named<QWidget>(dialog, "CheckBoxEnableUDP")->isHidden(), c.udp) << c.minor;
    EXPECT_EQ(!Named<QWidget>(dialog, "CheckBoxDHCP")->isHidden(), c.dhcp) << c.minor;
  }
}

// Each edit box with a revert button: typing paints its group and shows the button; the button
// puts the gateway's value back and both marks go.
TEST_F(GkslESetTest, ChangedEditIsMarkedAndRevertPutsTheValueBack) {
  struct Case {
    const char* edit;
    const char* group;
    const char* revert;
    const char* typed;
  };
  const Case cases[] = {{"EditIP", "GroupBoxIp", "SpeedButtonIP", "192.168.1.201"},
                        {"EditSubNetMask", "GroupSubNetMask", "SpeedButtonSubNet", "255.255.0.0"},
                        {"EditGateway", "GroupBoxGateway", "SpeedButtonGateway", "192.168.1.254"},
                        {"EditMAC", "GroupBoxMac", "SpeedButtonMac", "00-1A-2B-3C-4D-5F"},
                        {"EditText", "GroupBoxText", "SpeedButtonText", "Lift 8"},
                        {"EditLogin", "GroupBoxLogin", "SpeedButtonLogin", "root"},
                        {"EditPassword", "GroupBoxPassword", "SpeedButtonPassword", "4321"}};
  // Each case is reverted before the next one starts, so the change set's Any refers to that one
  // edit alone.
  for (const Case& c : cases) {
    const QString original = Edit(c.edit).text();
    // setText changes the text without any key press, so the dialog is expected to mark a change
    // made by code as well as one typed.
    Edit(c.edit).setText(c.typed);
    EXPECT_TRUE(PaintedChanged(Control(c.group))) << c.edit;
    EXPECT_FALSE(Control(c.revert).isHidden()) << c.edit;
    EXPECT_TRUE(dialog.ChangeSet().Any()) << c.edit;

    // The revert button must restore the exact loaded text and also drop both the painting and the
    // change-set entry.
    Click(c.revert);
    EXPECT_EQ(Edit(c.edit).text(), original) << c.edit;
    EXPECT_FALSE(PaintedChanged(Control(c.group))) << c.edit;
    EXPECT_TRUE(Control(c.revert).isHidden()) << c.edit;
    EXPECT_FALSE(dialog.ChangeSet().Any()) << c.edit;
  }
}

TEST_F(GkslESetTest, ClickedControlsArePaintedWhileTheyDiffer) {
  Click("CheckBoxDebug");
  Click("RGKindItem1");
  Click("RGParityItem2");
  for (const char* name : {"CheckBoxDebug", "RGKind", "RGParity"})
    EXPECT_TRUE(PaintedChanged(Control(name))) << name;
  EXPECT_TRUE(dialog.ChangeSet().Flags);
  EXPECT_TRUE(dialog.ChangeSet().FlagDebug);
  // An unclicked control next to the clicked ones stays unpainted, so painting is per control.
  EXPECT_FALSE(PaintedChanged(Control("CheckBoxAddStop")));

  // A second click returns the box to its loaded state, so its mark and FlagDebug go. RGKind and
  // RGParity still differ from the record.
  Click("CheckBoxDebug");
  EXPECT_FALSE(PaintedChanged(Control("CheckBoxDebug")));
  EXPECT_FALSE(dialog.ChangeSet().FlagDebug);
}

// While a listed rate is chosen the edit shows it, and whatever is typed gives way to it at once.
TEST_F(GkslESetTest, ListedRateRulesTheRateEdit) {
  Click("RadioGroupBaudItem11");
  EXPECT_EQ(Edit("EditBaudVal").text(), "115200");
  EXPECT_TRUE(PaintedChanged(Control("RadioGroupBaud")));
  // Choosing the listed item writes that item's code into the edited record at once, before OK.
  EXPECT_EQ(dialog.EditedRecord().BaudVal(), 53);
  Edit("EditBaudVal").setText("1234");
  EXPECT_EQ(Edit("EditBaudVal").text(), "115200");

  // Item 12 lets the typed value stand. Typing the loaded 9600 makes the rate equal the gateway's
  // again, so the group is unpainted although a different item is checked than on load.
  Click("RadioGroupBaudItem12");
  Edit("EditBaudVal").setText("9600");
  EXPECT_EQ(Edit("EditBaudVal").text(), "9600");
  EXPECT_FALSE(PaintedChanged(Control("RadioGroupBaud")));
}

// The grid's changed row is painted yellow from its first pixel row down, the others white.
TEST_F(GkslESetTest, EditedGridRowIsPaintedYellow) {
  auto* grid = Named<QTableWidget>(dialog, "StringGrid1");
  // The grid is shown so that the grab below renders real pixels.
  dialog.show();
  grid->item(1, 2)->setText("255.255.0.0");
  EXPECT_TRUE(dialog.ChangeSet().NetMask[1]);
  // The selection and current cell are cleared so that the highlight colour does not cover the
  // cells being sampled.
  grid->clearSelection();
  grid->setCurrentItem(nullptr);
  const QImage picture = grid->viewport()->grab().toImage();
  const auto topLeft = [&](int row, int column) {
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    // The sample is taken on the cell's top pixel row, one pixel in from its left edge.
    return QColor(picture.pixel(cell.left() + 1, cell.top()));
  };
  EXPECT_EQ(topLeft(1, 1), QColor(255, 255, 0));
  EXPECT_EQ(topLeft(1, 2), QColor(255, 255, 0));
  EXPECT_EQ(topLeft(0, 1), QColor(255, 255, 255));
  // Column 0 of the changed row keeps its grey; only the row's data cells are painted.
  EXPECT_EQ(topLeft(1, 0), QColor(239, 239, 239));
  // The gradient: each pixel row 3 darker.
  const QRect cell = grid->visualItemRect(grid->item(1, 1));
  // Ten pixel rows down at 3 darker each gives 255 − 10 × 3 = 225 for red and green, with blue
  // staying 0.
  EXPECT_EQ(QColor(picture.pixel(cell.left() + 1, cell.top() + 10)), QColor(225, 225, 0));
}

TEST_F(GkslESetTest, UncheckingTelnetWarnsAndKeepsTheBoxUnchecked) {
  TShownMessage shown;
  // The answer is registered before the click, because the warning box opens from inside the click
  // and runs its own loop.
  AnswerNextMessage(shown);
  Click("CheckBoxTelnet");
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(shown.title, "Внимание!");
  EXPECT_EQ(shown.text, "Удаленная конфигурация по сети \nпри помощи TELNET будет невозможна ...");
  // The box was checked on load; the click unchecks it, the warning does not undo that, and it is
  // painted as differing.
  EXPECT_FALSE(Named<QCheckBox>(dialog, "CheckBoxTelnet")->isChecked());
  EXPECT_TRUE(PaintedChanged(Control("CheckBoxTelnet")));
}

TEST_F(GkslESetTest, BroadcastWarningAlsoComesFromTheTcpBox) {
  TShownMessage shown;
  AnswerNextMessage(shown);
  Click("CheckBoxBroadCast");
  EXPECT_EQ(shown.text,
            "Удаленная конфигурация ГКСЛ-Е по сети \nпри помощи широковещательных пакетов будет "
            "невозможна ...");
  // Each answer covers one message box, so it is registered again for the second click. The same
  // record is reused, so the count reaches 2.
  AnswerNextMessage(shown);
  Click("CheckBoxDisable4001");
  EXPECT_EQ(shown.count, 2);
}

TEST_F(GkslESetTest, UncheckingUseUnchecksTheRowsBelow) {
  Named<QTableWidget>(dialog, "StringGrid1")->item(1, 1)->setText("10.1.0.0");
  // Net boxes 2, 3 and 4 are checked in that order, after row 2 has been given a network address.
  for (const char* name : {"CheckBoxNet2", "CheckBoxNet3", "CheckBoxNet4"}) Click(name);
  Click("CheckBoxNet2");
  for (const char* name : {"CheckBoxNet2", "CheckBoxNet3", "CheckBoxNet4"})
    EXPECT_FALSE(Named<QCheckBox>(dialog, name)->isChecked()) << name;
}

TEST_F(GkslESetTest, OkWithoutAFirstNetworkIsRefusedAndTheDialogStays) {
  Named<QTableWidget>(dialog, "StringGrid1")->item(0, 1)->setText("0.0.0.0");
  // show is used instead of exec so the click runs in the test itself. A refused OK must then
  // leave the window open.
  dialog.show();
  TShownMessage shown;
  AnswerNextMessage(shown);
  Click("BitBtnOK");
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(shown.title, "Внимание!");
  EXPECT_EQ(shown.text, "Не задан IP адрес Сети 1...");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(GkslESetTest, OkHandsBackTheEditedRecordAndTheChangeSet) {
  WhenModal([this](QWidget&) {
    Edit("EditText").setText("Lift 8");
    // Switching off entry 1 hides the network panel and flags the first network as changed, though
    // its address was not edited.
    Click("RadioGroupNetItem0");  // open to every address: entry 1 is switched off
    EXPECT_TRUE(Control("PanelNet").isHidden());
    Click("BitBtnOK");
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  const TGkslChangeSet& changes = dialog.ChangeSet();
  EXPECT_TRUE(changes.Text);
  EXPECT_TRUE(changes.NetIp[0]);
  EXPECT_FALSE(changes.Ip);
  EXPECT_EQ(dialog.EditedRecord().Text(), "Lift 8");
  // The in-use byte of entry 1 is written as 0 in the record handed back.
  EXPECT_EQ(dialog.EditedRecord().bytes[GkslField::NetEntry(1).offset], 0);
}

// Erased and empty records: something is shown, and OK without an edit changes nothing.
TEST(GkslESetHostile, OkUntouchedChangesNothing) {
  TestApp();
  // Both fills are tried because a record from an erased or empty device must load and pass OK
  // without producing a change.
  for (std::uint8_t fill : {0x00, 0xFF}) {
    ZEL_FIND_INFO_GKSL record;
    record.bytes.fill(fill);
    TGkslESet dialog;
    dialog.LoadDeviceRecord(record);
    WhenModal([&dialog](QWidget&) { Named<QAbstractButton>(dialog, "BitBtnOK")->click(); });
    // The fill is cast to int so that a failure prints the byte as a number.
    ASSERT_EQ(dialog.exec(), QDialog::Accepted) << int(fill);
    EXPECT_FALSE(dialog.ChangeSet().Any()) << int(fill);
  }
}

TEST_F(GkslESetTest, EscCancels) {
  WhenModal([this](QWidget&) {
    // A pending edit does not keep Esc from rejecting the dialog.
    Edit("EditIP").setText("10.0.0.1");
    PressKey(Edit("EditIP"), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

// Typing into a cell marks its row at once, while the cell is still open.
TEST_F(GkslESetTest, TypingInAGridCellMarksItsRowAtOnce) {
  auto* grid = Named<QTableWidget>(dialog, "StringGrid1");
  dialog.show();
  grid->setCurrentCell(1, 2);
  grid->editItem(grid->item(1, 2));
  // The cell's editor is a QLineEdit child of the viewport, found after editItem opens it.
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // end(false) puts the cursor after the last character without selecting, so the key appends
  // instead of replacing.
  editor->end(false);
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  // sendEvent delivers at once, so the checks below see the state while the cell is still open.
  QApplication::sendEvent(editor, &digit);
  EXPECT_EQ(editor->text(), "0.0.0.05");
  EXPECT_TRUE(dialog.ChangeSet().NetMask[1]);
  // The change set's NetMask is indexed from 0, while NetMask(2) numbers the entry from 1: both
  // mean row 1 of the grid.
  EXPECT_EQ(dialog.EditedRecord().NetMask(2).bytes[3], 5);
  // The cursor stays at 8, after the last of the eight characters, once the row has been marked.
  EXPECT_EQ(editor->cursorPosition(), 8);
}

// The form sees Esc first: an open cell of the grid does not keep the dialog open.
TEST_F(GkslESetTest, EscCancelsFromAnOpenGridCell) {
  WhenModal([this](QWidget&) {
    auto* grid = Named<QTableWidget>(dialog, "StringGrid1");
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    PressKey(*editor, Qt::Key_Escape);
    // Should the dialog stay open, the test ends with a result of its own.
    QTimer::singleShot(2000, &dialog, [this] { dialog.done(99); });
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(GkslESetTest, ButtonsAreCentred) {
  dialog.show();
  dialog.resize(700, 500);
  auto* ok = Named<QWidget>(dialog, "BitBtnOK");
  auto* cancel = Named<QWidget>(dialog, "BitBtnCancel");
  // With the dialog 700 wide, OK ends 4 pixels left of the centre at 350 and Cancel starts 4
  // pixels right of it at 354.
  EXPECT_EQ(ok->x(), 350 - ok->width() - 4);
  EXPECT_EQ(cancel->x(), 354);
  EXPECT_EQ(ok->y(), cancel->y());
  // The buttons sit on one row below the page control.
  EXPECT_GT(ok->y(), Named<QWidget>(dialog, "PageControl1")->geometry().bottom());
}

TEST_F(GkslESetTest, BoundsAreKeptUnderTheFormsName) {
  dialog.setGeometry(40, 50, 700, 520);
  dialog.done(QDialog::Rejected);
  // The width is stored under "GkslESet", and a second dialog opens at the stored size.
  EXPECT_EQ(Settings->ReadInteger("GkslESet", "Width", 0), 700);
  TGkslESet again;
  EXPECT_EQ(again.size(), QSize(700, 520));
}

}  // namespace
