// The program settings dialog: what it opens with, what OK and cancel store, the log viewer.
#include "app/ui/FormSetup.h"

#include "app/LinkControl.h"
#include "support/Codec1251.h"
#include "support/Fastini.h"
#include "support/Func.h"
#include "support/LocalInterfaces.h"
#include "support/ui/TextView.h"

#include "ModalDriver.h"
#include "QtTestApp.h"
#include "TestSettings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Finds the descendant of type T with the given object name; when none matches, a failure naming
// the widget is recorded, the test goes on and the null pointer is returned.
template <typename T>
T* Child(QWidget& form, const char* name) {
  T* child = form.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// The keys of a section with their values, in file order.
std::vector<std::string> Keys(const TFastIniFile& ini, const char* sectionName) {
  std::vector<std::string> keys;
  // A section that does not exist yields an empty list, because the loop tests section before
  // asking for its ParamCount.
  const TIniSection* section = ini.FindSection(sectionName);
  for (std::size_t i = 0; section && i < section->ParamCount(); ++i)
    keys.push_back(section->ParamAt(i)->Name() + "=" + section->ParamAt(i)->Value());
  return keys;
}

// Section names in the order the file holds them, so a test can check which section was written
// first.
std::vector<std::string> SectionNames(TFastIniFile& ini) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < ini.SectionCount(); ++i) names.push_back(ini.SectionAt(i)->Name());
  return names;
}

class SetupDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // TestApp() runs before any dialog is built in the test.
    TestApp();
    LocalAddress = "0.0.0.0";
    DebugEnabled = false;
  }
  void TearDown() override {
    LocalAddress = "0.0.0.0";
    DebugEnabled = false;
  }

  // Stores the lines of section SETUP and reads the file back, as the next start would.
  void StoreSetup(std::initializer_list<std::pair<const char*, const char*>> keys) {
    for (const auto& [key, value] : keys) Settings->WriteString("SETUP", key, value);
    // One reread after all the writes, so the dialog built afterwards sees every stored key.
    settings.Reopen();
  }

  // Opens the dialog modally, lets action change it, then closes it with the button named.
  static bool RunDialog(const std::function<void(QWidget&)>& action, const char* button) {
    // The callback is registered before exec because exec blocks until the dialog closes; the
    // button click inside the callback is what ends exec, and RestartNeeded is then read from the
    // closed dialog.
    TFormSetup dialog;
    WhenModal([&](QWidget& modal) {
      action(modal);
      Child<QPushButton>(modal, button)->click();
    });
    dialog.exec();
    return dialog.RestartNeeded();
  }

  // Reopened by tests that check what closing the dialog wrote to the file.
  TTestSettings settings;
};

TEST_F(SetupDialogTest, OpensOnTheFirstTabWithTheStoredValues) {
  StoreSetup({{"TcpAdr", "10.0.0.7"},
              {"TcpPort", "5002"},
              {"SlaveAdr", "3"},
              {"EnableTimeout", "0"},
              {"Timeout", "45"},
              {"Prod", "7"},
              {"Type", "9"},
              {"SerNum", "555"},
              {"Debug", "0"}});
  DebugEnabled = true;  // the program-wide flag counts, not the key

  TFormSetup dialog;
  EXPECT_EQ(dialog.windowTitle(), "Настройки программы");
  auto* pages = Child<QTabWidget>(dialog, "PageControl1");
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(pages->tabText(0), " Основные ");
  EXPECT_EQ(pages->tabText(1), " Лифт ");
  EXPECT_EQ(pages->tabText(2), " Отладка ");

  EXPECT_EQ(Child<QLineEdit>(dialog, "EditTcpAdr")->text(), "10.0.0.7");
  EXPECT_EQ(Child<QLineEdit>(dialog, "EditTcpPort")->text(), "5002");
  EXPECT_EQ(Child<QLineEdit>(dialog, "EditSlaveAdr")->text(), "3");
  // EnableTimeout=0 clears the check box, yet the spin box still holds the stored Timeout of 45
  // and the edit beside it shows the same number.
  EXPECT_FALSE(Child<QCheckBox>(dialog, "CheckBoxTimeout")->isChecked());
  EXPECT_EQ(Child<QSpinBox>(dialog, "UpDownTimeout")->value(), 45);
  EXPECT_EQ(Child<QLineEdit>(dialog, "EditTimeout")->text(), "45");
  EXPECT_EQ(Child<QSpinBox>(dialog, "UpDownProd")->value(), 7);
  EXPECT_EQ(Child<QLineEdit>(dialog, "EditProd")->text(), "7");
  EXPECT_EQ(Child<QSpinBox>(dialog, "UpDownType")->value(), 9);
  EXPECT_EQ(Child<QLineEdit>(dialog, "EditSerNum")->text(), "555");
  EXPECT_TRUE(Child<QCheckBox>(dialog, "CheckBoxImitDebug")->isChecked());
  EXPECT_TRUE(Child<QPushButton>(dialog, "ButtonFind")->isEnabled());

  // Any interface first, then this machine's addresses without the loopback.
  auto* interfaces = Child<QComboBox>(dialog, "LocalNetInterfaceCB");
  EXPECT_EQ(interfaces->currentText(), "0.0.0.0");
  QStringList items;
  for (int i = 0; i < interfaces->count(); ++i) items << interfaces->itemText(i);
  QStringList expected;
  // The expected list is whatever LocalInterfaceList returns on this machine; the next two checks
  // pin its first entry and the absence of loopback.
  for (const std::string& address : LocalInterfaceList())
    expected << QString::fromStdString(address);
  EXPECT_EQ(items, expected);
  EXPECT_EQ(items.value(0), "0.0.0.0");
  EXPECT_FALSE(items.contains("127.0.0.1"));
}

// Enter in any field means OK. (The captions are the dialog's pictures' business:
// scripts/screenshots.sh shows every one of them.)
TEST_F(SetupDialogTest, OkIsTheDefaultButton) {
  TFormSetup dialog;
  EXPECT_TRUE(Child<QPushButton>(dialog, "ButtonOk")->isDefault());
  EXPECT_FALSE(Child<QPushButton>(dialog, "ButtonCancel")->isDefault());
}

TEST_F(SetupDialogTest, OkWithoutChangesWritesOnlyTheLiftIdentity) {
  EXPECT_FALSE(RunDialog([](QWidget&) {}, "ButtonOk"));
  settings.Reopen();
  // The placement comes first, then the keys.
  EXPECT_EQ(SectionNames(*Settings), (std::vector<std::string>{"FormSetup", "SETUP"}));
  // With an empty SETUP section the dialog shows Prod 1, Type 1 and serial 12345678, and OK writes
  // just these three keys; the untouched address, port and timeout write nothing.
  EXPECT_EQ(Keys(*Settings, "SETUP"),
            (std::vector<std::string>{"Prod=1", "Type=1", "SerNum=12345678"}));
  EXPECT_EQ(LocalAddress, "0.0.0.0");
  EXPECT_FALSE(DebugEnabled);
}

TEST_F(SetupDialogTest, OkStoresChangesAndTellsWhetherTheLinkRestarts) {
  struct Case {
    const char* what;
    std::function<void(QWidget&)> change;
    std::vector<std::string> setup;
    bool restart;
  };
  // Expected keys are in file order: a changed address, interface or debug key lands before the
  // identity keys, while Timeout lands after them.
  const Case cases[] = {
      {"address",
       [](QWidget& w) { Child<QLineEdit>(w, "EditTcpAdr")->setText("127.0.0.1"); },
       {"TcpAdr=127.0.0.1", "Prod=1", "Type=1", "SerNum=12345678"},
       true},
      {"timeout",
       [](QWidget& w) { Child<QSpinBox>(w, "UpDownTimeout")->setValue(45); },
       {"Prod=1", "Type=1", "SerNum=12345678", "Timeout=45"},
       true},
      {"interface",
       [](QWidget& w) { Child<QComboBox>(w, "LocalNetInterfaceCB")->setCurrentText("10.1.2.3"); },
       {"LocalNetInterface=10.1.2.3", "Prod=1", "Type=1", "SerNum=12345678"},
       true},
      {"debugging",
       [](QWidget& w) { Child<QCheckBox>(w, "CheckBoxImitDebug")->setChecked(true); },
       {"Debug=1", "Prod=1", "Type=1", "SerNum=12345678"},
       true},
      {"identity",
       [](QWidget& w) {
         Child<QSpinBox>(w, "UpDownProd")->setValue(12);
         Child<QSpinBox>(w, "UpDownType")->setValue(34);
         // A serial that is not a number is stored as 0, and an identity change alone needs no
         // link restart.
         Child<QLineEdit>(w, "EditSerNum")->setText("abc");
       },
       {"Prod=12", "Type=34", "SerNum=0"},
       false},
  };
  for (const Case& c : cases) {
    // Each case runs a whole dialog against the same file and globals, so both are cleared first
    // and only the case's own change shows.
    Settings->EraseSection("SETUP");
    LocalAddress = "0.0.0.0";
    DebugEnabled = false;
    EXPECT_EQ(RunDialog(c.change, "ButtonOk"), c.restart) << c.what;
    EXPECT_EQ(Keys(*Settings, "SETUP"), c.setup) << c.what;
  }
  // The identity case runs last, after the reset, so this shows that an OK touching only the
  // identity leaves the program's address alone.
  EXPECT_EQ(LocalAddress, "0.0.0.0");
}

TEST_F(SetupDialogTest, InterfaceAndDebugChangesReachTheProgram) {
  RunDialog(
      [](QWidget& w) {
        Child<QComboBox>(w, "LocalNetInterfaceCB")->setCurrentText("10.1.2.3");
        Child<QCheckBox>(w, "CheckBoxImitDebug")->setChecked(true);
      },
      "ButtonOk");
  // OK copies the chosen interface into LocalAddress and the check box into DebugEnabled.
  EXPECT_EQ(LocalAddress, "10.1.2.3");
  EXPECT_TRUE(DebugEnabled);
}

TEST_F(SetupDialogTest, UpDownsKeepTheirLimits) {
  // Every stored value lies outside its spin box's range: the dialog raises Timeout 10 to 30, cuts
  // Prod 70000 to 32767 and raises Type -3 to 0.
  StoreSetup({{"Timeout", "10"}, {"Prod", "70000"}, {"Type", "-3"}});
  TFormSetup dialog;
  auto* timeout = Child<QSpinBox>(dialog, "UpDownTimeout");
  auto* prod = Child<QSpinBox>(dialog, "UpDownProd");
  auto* type = Child<QSpinBox>(dialog, "UpDownType");
  EXPECT_EQ(timeout->value(), 30);
  EXPECT_EQ(prod->value(), 32767);
  EXPECT_EQ(type->value(), 0);
  EXPECT_EQ(timeout->minimum(), 30);
  EXPECT_EQ(timeout->maximum(), 32767);
  EXPECT_EQ(prod->minimum(), 0);
  EXPECT_EQ(type->maximum(), 32767);

  // QSpinBox clamps setValue to its range, so 40000 becomes 32767 and -1 becomes 0.
  timeout->setValue(40000);
  prod->setValue(-1);
  EXPECT_EQ(timeout->value(), 32767);
  EXPECT_EQ(prod->value(), 0);
}

TEST_F(SetupDialogTest, CancelStoresNothing) {
  StoreSetup({{"TcpAdr", "10.0.0.7"}});
  auto changeAll = [](QWidget& w) {
    Child<QLineEdit>(w, "EditTcpAdr")->setText("10.0.0.8");
    Child<QLineEdit>(w, "EditTcpPort")->setText("1");
    Child<QComboBox>(w, "LocalNetInterfaceCB")->setCurrentText("10.1.2.3");
    Child<QCheckBox>(w, "CheckBoxImitDebug")->setChecked(true);
    Child<QSpinBox>(w, "UpDownProd")->setValue(5);
    Child<QSpinBox>(w, "UpDownTimeout")->setValue(99);
  };
  // Cancel reports no restart although link fields were changed, and the file keeps only the key
  // stored beforehand.
  EXPECT_FALSE(RunDialog(changeAll, "ButtonCancel"));
  EXPECT_EQ(Keys(*Settings, "SETUP"), (std::vector<std::string>{"TcpAdr=10.0.0.7"}));
  EXPECT_EQ(LocalAddress, "0.0.0.0");
  EXPECT_FALSE(DebugEnabled);
  // Only the placement is kept.
  EXPECT_TRUE(Settings->ValueExists("FormSetup", "Left"));
}

TEST_F(SetupDialogTest, PlacementIsRestoredNextTime) {
  // The new size is set before OK; the next dialog reads it back from the FormSetup section.
  RunDialog([](QWidget& w) { w.resize(700, 460); }, "ButtonOk");
  TFormSetup dialog;
  EXPECT_EQ(dialog.size(), QSize(700, 460));
}

TEST_F(SetupDialogTest, ViewLogShowsTheProtocolLogAlsoWhenItIsMissing) {
  const std::string log = WorkFolder() + "Volktrev.log";
  // The title holds two spaces before the bracketed full path of the log file.
  const std::string title = "Протокол работы  [" + log + "]";
  const std::string line = "Нет подключения";
  // First with no log file, then with one holding a single line in Windows-1251 ended by CR LF.
  for (const bool exists : {false, true}) {
    if (exists) std::ofstream(log, std::ios::binary) << Utf8ToCp1251(line) << "\r\n";
    TFormSetup dialog;
    Child<QPushButton>(dialog, "ButtonViewLog")->click();
    // The click sets the global TextViewForm to the viewer it opens.
    ASSERT_NE(TextViewForm, nullptr) << exists;
    EXPECT_EQ(TextViewForm->windowTitle().toStdString(), title);
    EXPECT_TRUE(TextViewForm->isVisible());
    EXPECT_FALSE(TextViewForm->isModal());
    const QString shown = TextViewForm->findChild<QPlainTextEdit*>("Memo")->toPlainText();
    // trimmed drops the CR LF, so a missing file shows empty text and an existing one shows
    // exactly its line.
    EXPECT_EQ(shown.trimmed().toStdString(), exists ? line : "");
    // Deleting the viewer resets TextViewForm to null, as the next check shows, so the second pass
    // starts with no viewer open.
    delete TextViewForm;
    EXPECT_EQ(TextViewForm, nullptr);
  }
}

}  // namespace
