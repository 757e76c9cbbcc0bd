// The main window's wiring, offscreen: start-up and closing with the settings file, the registers
// following the controls, the link restarted and stopped without hanging, the shaft click, and
// settings files written by hand.
//
// Every test works in a folder of its own, and every link goes to 127.0.0.1 only.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LinkControl.h"
#include "app/LiftBreakFile.h"
#include "app/LiftRegisters.h"
#include "app/Presets.h"
#include "app/ui/FormTrevolkMain.h"
#include "app/ui/LiftBreakPage.h"
#include "app/ui/MainMenu.h"
#include "app/ui/ShaftView.h"
#include "support/ui/QuitRequest.h"
#include "app/ui/StatusPanel.h"
#include "modbus/LinkTexts.h"
#include "modbus/MainThread.h"
#include "support/Codec1251.h"
#include "support/Func.h"
#include "test/support/ui/ModalDriver.h"
#include "test/support/ui/QtTestApp.h"
#include "test/LoopbackListener.h"

namespace {

// A TCP socket on 127.0.0.1 at a port of the system's choice: listening (a gateway that takes the
// connection) or only bound (a port where connecting is refused).
class TLoopbackPort {
public:
  // With listen true, the socket accepts connections like a gateway; with false, it is only bound,
  // so connecting to it is refused.
  explicit TLoopbackPort(bool listen) : listener_(listen) {}
  ~TLoopbackPort() {
    // Only the connections taken here are closed; the listener's own socket belongs to
    // LoopbackListener.
    for (int fd : accepted_) ::close(fd);
  }

  int Port() const { return listener_.Port(); }

  // Takes a waiting connection, if any.
  bool AcceptPending() {
    // A negative descriptor means no connection was taken.
    const int fd = listener_.Accept(0);
    if (fd < 0) return false;
    // The connection is kept open until the port object is destroyed, so the link stays connected
    // for the whole test.
    accepted_.push_back(fd);
    return true;
  }
  int Accepted() const { return static_cast<int>(accepted_.size()); }

private:
  LoopbackListener listener_;
  std::vector<int> accepted_;
};

// Serves the event loop (and the loopback port) until done() holds or the time is up.
bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 5000,
                TLoopbackPort* port = nullptr) {
  QElapsedTimer clock;
  clock.start();
  // done() is checked before the deadline, so a condition that already holds returns true at once,
  // even with a zero timeout.
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    // Pending connections are accepted on every turn; otherwise a listening gateway would never
    // complete the link's connection.
    if (port) port->AcceptPending();
    // Events are served for at most 5 ms per turn, and the short sleep after that keeps the loop
    // from spinning at full speed.
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    ::usleep(1000);
  }
  return true;
}

// A text of the link as the status panels show it.
QString LinkText(std::string_view text) {
  // The size is passed explicitly because a string_view need not end with a zero byte.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Collects, in order, every text that status panel `index` of the window shows from now on.
void RecordPanel(TFormTrevolkMain& window, int index, std::vector<QString>& texts) {
  // texts is captured by reference and gets every emission of TextChanged, including repeats of
  // the same text.
  QObject::connect(&window.Panel(index), &TStatusPanel::TextChanged,
                   [&texts](const QString& text) { texts.push_back(text); });
}

// The state of every control of a window by name: ticks, texts, positions and the active tab.
std::map<std::string, std::string> ControlSnapshot(const QWidget& window) {
  // Checkable buttons and line edits without a name are skipped, and every other control is keyed
  // by its object name, so equal snapshots mean equal states for each named control.
  std::map<std::string, std::string> shot;
  const auto key = [](const QObject* object) { return object->objectName().toStdString(); };
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isCheckable() && !button->objectName().isEmpty())
      shot[key(button)] = button->isChecked() ? "1" : "0";
  for (const QListWidget* list : window.findChildren<QListWidget*>()) {
    std::string ticks;
    // A list is stored as one character per row, so a list with rows 1 and 3 ticked out of four
    // reads "0101".
    for (int i = 0; i < list->count(); ++i)
      ticks += list->item(i)->checkState() == Qt::Checked ? '1' : '0';
    shot[key(list)] = ticks;
  }
  for (const QComboBox* combo : window.findChildren<QComboBox*>())
    shot[key(combo)] = std::to_string(combo->count()) + ":" +
                       std::to_string(combo->currentIndex()) + ":" +
                       combo->currentText().toStdString();
  for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (!edit->objectName().isEmpty()) shot[key(edit)] = edit->text().toStdString();
  for (const QSpinBox* spin : window.findChildren<QSpinBox*>())
    shot[key(spin)] = std::to_string(spin->value());
  for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
    shot[key(tabs)] = std::to_string(tabs->currentIndex());
  return shot;
}

std::vector<std::uint16_t> Values(const RegisterImage& image) {
  std::vector<std::uint16_t> values;
  // The register elements are atomic, so each one is read with load().
  for (const auto& value : image) values.push_back(value.load());
  return values;
}

// The registers the window's controls must give, computed afresh.
std::vector<std::uint16_t> ExpectedRegisters(const TSimulatorState& state) {
  // The image starts at all zeros and is built from identity and controls alone, so a comparison
  // with the window proves that no register holds a stale value.
  RegisterImage image{};
  SetLiftIdentity(image, state.Identity);
  RefreshRegisters(image, state.Controls);
  return Values(image);
}

template <typename T>
T& Child(const QWidget& window, const char* name) {
  T* child = window.findChild<T*>(name);
  // A missing control throws, which fails the test with the control's name instead of
  // dereferencing null.
  if (!child) throw std::runtime_error(std::string("no control ") + name);
  return *child;
}

void Tick(QListWidget& list, int row, bool on) {
  // The check state is set directly, without a mouse event, which tests the list's item-changed
  // path.
  list.item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// A click in the middle of a check list item, where its text is.
void ClickItem(QListWidget& list, int row) {
  const QPointF point = list.visualItemRect(list.item(row)).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The press has the left button held and the release has none, as a real click does; both go
    // to the viewport, where the list handles the mouse.
    QMouseEvent event(type, point, list.viewport()->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &event);
  }
}

void ClickShaft(TShaftView& shaft, int y) {
  // Only a press is sent, at x 10 and y pixels from the top of the shaft.
  const QPointF point(10, y);
  QMouseEvent press(QEvent::MouseButtonPress, point, shaft.mapToGlobal(point), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&shaft, &press);
}

// Runs action once on the modal window of that name as soon as it is the active one; waits
// through other modal windows that come first.
void WhenModalNamed(const char* name, std::function<void(QWidget&)> action) {
  // The timer has no parent and deletes itself after its single run. It polls every 2 ms so that
  // it catches the modal window once it is active.
  auto* poll = new QTimer;
  poll->setInterval(2);
  QObject::connect(poll, &QTimer::timeout, [poll, name, action] {
    QWidget* modal = QApplication::activeModalWidget();
    // Any other modal window that is active first, such as a question shown before the wanted
    // dialog, is passed over until the named one is on top.
    if (!modal || modal->objectName() != name) return;
    // The timer is stopped before the action runs, so a modal window that the action opens cannot
    // trigger a second run.
    poll->stop();
    poll->deleteLater();
    action(*modal);
  });
  poll->start();
}

// Answers the yes/no question that comes next, after checking its caption and text.
void AnswerQuestion(const char* question, bool yes, bool* asked) {
  // The question box is named "FOkDialog"; its OK button means yes, and asked lets the caller
  // check that the question appeared at all.
  WhenModalNamed("FOkDialog", [question, yes, asked](QWidget& dialog) {
    *asked = true;
    EXPECT_EQ(dialog.windowTitle(), "Внимание");
    EXPECT_EQ(Child<QLabel>(dialog, "sPanel1").text(), QString::fromUtf8(question));
    Child<QPushButton>(dialog, yes ? "sBitBtnOk" : "sBitBtnCancel").click();
  });
}

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApp();
    ASSERT_TRUE(folder_.isValid());
    // Each test uses its own temporary folder as the work folder, so the settings file starts
    // absent or hand-written and is removed with the folder.
    SetWorkFolder(folder_.path().toStdString());
  }
  // The settings are closed after every test, even when the window has already closed them.
  void TearDown() override { CloseSettings(); }

  QString IniPath() const { return folder_.filePath("Trevolk.ini"); }

  // Lines in UTF-8, stored as the program stores them: Windows-1251 with CR LF.
  void WriteIni(const std::vector<std::string>& lines) {
    std::string text;
    // Each line is converted separately and ended with CR LF, so hand-written files match what
    // ReadIni finds after the program saves.
    for (const std::string& line : lines) text += Utf8ToCp1251(line) + "\r\n";
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  // A settings file whose link goes to a loopback port.
  void WriteLoopbackIni(int port, std::vector<std::string> more = {}) {
    // More lines go after the link keys and may open other sections, such as "[LIFT]" or
    // "[LiftBreak]".
    std::vector<std::string> lines = {"[SETUP]", "TcpAdr=127.0.0.1",
                                      "TcpPort=" + std::to_string(port)};
    lines.insert(lines.end(), more.begin(), more.end());
    WriteIni(lines);
  }

  std::string ReadIni() const {
    QFile file(IniPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Converting back to UTF-8 lets the tests search with UTF-8 literals; a missing file reads as
    // an empty string.
    return Cp1251ToUtf8(file.readAll().toStdString());
  }

  QTemporaryDir folder_;
};

TEST_F(MainWindowTest, FirstStartGivesTheDefaultRegistersAndControls) {
  // The folder is fresh, so the window starts with no settings file and every value comes from the
  // defaults.
  ASSERT_FALSE(QFile::exists(IniPath()));
  TFormTrevolkMain window;  // never shown: the default link address is not for tests

  const std::vector<std::uint16_t> registers = Values(window.Registers());
  const std::vector<std::uint16_t> first = {1, 1, 0x614E, 0x00BC, 0, 1, 1, 1, 1};
  EXPECT_EQ(std::vector<std::uint16_t>(registers.begin(), registers.begin() + 9), first);
  // Every register from the tenth one on must be zero on a first start.
  for (std::size_t i = 9; i < registers.size(); ++i) EXPECT_EQ(registers[i], 0) << "register " << i;

  EXPECT_TRUE(Child<QAbstractButton>(window, "RadioButtonRegim0").isChecked());
  // Of the state boxes, only "CheckBoxTO" is ticked by default.
  for (const TStateBox& box : kStateBoxes)
    EXPECT_EQ(Child<QCheckBox>(window, box.Name).isChecked(), std::string(box.Name) == "CheckBoxTO")
        << box.Name;
  EXPECT_TRUE(Child<QCheckBox>(window, "CheckBoxNoAlarm").isChecked());
  EXPECT_TRUE(Child<QCheckBox>(window, "CheckBoxNoLiftBreak").isChecked());
  EXPECT_EQ(Child<QSpinBox>(window, "UpDownFloor").value(), 1);
  EXPECT_EQ(Child<QComboBox>(window, "ComboBoxFloorCount").currentText(), "12");
  EXPECT_EQ(Child<QComboBox>(window, "ComboBoxVelocity").currentText(), "3.0");
  for (const TDispBox& box : kDispBoxes)
    EXPECT_TRUE(Child<QCheckBox>(window, box.Name).isChecked()) << box.Name;
  EXPECT_FALSE(Child<QCheckBox>(window, "CheckBoxImitEnable").isChecked());
  EXPECT_EQ(window.PanelText(2), "Имитатор выключен ...");

  const TLinkSettings link = ReadLinkSettings(Settings);
  EXPECT_EQ(link.TcpAdr, "192.168.1.200");
  EXPECT_EQ(link.TcpPort, 4001);
  EXPECT_EQ(link.SlaveAdr, 1);
  // No link thread exists, because the window was never shown.
  EXPECT_EQ(window.Link().Thread(), nullptr);

  window.close();
  EXPECT_TRUE(window.SettingsClosed());
  // Closing writes the settings file, with the page index as the first key of "[SETUP]".
  EXPECT_NE(ReadIni().find("[SETUP]\r\nPage=0\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, MenuTabsAndStatusPanels) {
  // The link goes to a refused loopback port, so showing the window never reaches a real address.
  TLoopbackPort refused(false);
  WriteLoopbackIni(refused.Port());
  TFormTrevolkMain window;
  EXPECT_EQ(window.windowTitle(), "Лифт по последовательному каналу (протокол MODBUS-LIFT)");

  // Every item of the window's menu table stands in its menu, with its caption and shortcut.
  QStringList menus;
  for (const QAction* action : window.menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, (QStringList{"Файл", "Помощь"}));
  for (const TMainMenuItem& item : kMainMenuItems) {
    const QAction& action = Child<QAction>(window, item.Name);
    EXPECT_EQ(action.text(), item.Caption) << item.Name;
    // Key_unknown in the table means the item has no shortcut.
    const QKeySequence shortcut =
        item.Shortcut == Qt::Key_unknown ? QKeySequence() : QKeySequence(item.Shortcut);
    EXPECT_EQ(action.shortcut(), shortcut) << item.Name;
    // The first associated object of each action must be the menu that holds it; the menu's object
    // name and title must match the table.
    ASSERT_NE(action.associatedObjects().value(0), nullptr) << item.Name;
    const auto* menu = qobject_cast<const QMenu*>(action.associatedObjects().value(0));
    ASSERT_NE(menu, nullptr) << item.Name;
    EXPECT_EQ(menu->objectName(), item.MenuName) << item.Name;
    EXPECT_EQ(menu->title(), item.Menu) << item.Name;
  }
  EXPECT_EQ(Child<QMenu>(window, "MenuFile").actions().size(), 4);  // "Выход" after a separator

  const auto& pages = Child<QTabWidget>(window, "PageControl1");
  QStringList tabs;
  for (int i = 0; i < pages.count(); ++i) tabs << pages.tabText(i);
  EXPECT_EQ(tabs, (QStringList{" Аварии ", " Неисправность ", " Имитатор ", " Регистры "}));

  // 200, 200 and 50 pixels; the last one also takes the rest of the bar.
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.statusBar()->objectName(), "StatusBar1");
  EXPECT_EQ(window.Panel(0).width(), 200);
  EXPECT_EQ(window.Panel(1).width(), 200);
  EXPECT_EQ(window.Panel(2).minimumWidth(), 50);
  EXPECT_EQ(window.Panel(2).minimumSizeHint().width(), 50);
  EXPECT_GT(window.Panel(2).width(), 50);
  window.close();
}

TEST_F(MainWindowTest, CustomFaultButtons) {
  TFormTrevolkMain window;
  struct Button {
    const char* name;
    const char* hint;
    const char* caption;  // empty: a glyph only
  };
  const Button buttons[] = {
      {"SpeedButtonAddLiftBreak", "Добавить неисправность", ""},
      {"SpeedButtonDeleteLiftBreak", "Удалить неисправность", ""},
      {"SpeedButtonSaveLiftBreak", "Сохранить все неисправности в файл...", ""},
      {"SpeedButtonOpenLiftBreak", "Прочитать неисправности из файла...", ""},
      {"SpeedButtonVug", "", "Лифт ВУГ"},
      {"SpeedButtonTays", "", "Лифт НКУ-ТАЙС"},
      {"SpeedButtonRyx40", "", "Лифт РЫХ-40"},
  };
  for (const Button& button : buttons) {
    const auto& shown = Child<QAbstractButton>(window, button.name);
    EXPECT_EQ(shown.toolTip(), button.hint) << button.name;
    EXPECT_EQ(shown.text(), button.caption) << button.name;
    // A button shows a glyph exactly when it has no caption, so captioned buttons must have no
    // icon.
    EXPECT_EQ(shown.icon().isNull(), *button.caption != '\0') << button.name;
  }
  const auto& combo = Child<QComboBox>(window, "ComboBoxLiftBreak");
  EXPECT_FALSE(combo.isEditable());
  // A fresh folder has no custom faults, so the combo box has nothing selected.
  EXPECT_EQ(combo.currentIndex(), -1);
  window.close();
}

// Each preset button asks first; "Нет" keeps the list, "Да" loads the table and selects its entry.
TEST_F(MainWindowTest, PresetButtonsAskBeforeReplacingTheList) {
  // The list starts with one entry of its own, so a "Нет" answer has something to keep.
  WriteIni({"[LiftBreak]", "Text0=Своя", "Code0=3", "Cur=0"});
  TFormTrevolkMain window;
  const auto& combo = Child<QComboBox>(window, "ComboBoxLiftBreak");
  struct Case {
    const char* button;
    TPreset preset;
    int count;
    int selected;
    const char* selectedText;
  };
  const Case cases[] = {
      {"SpeedButtonVug", TPreset::Vug, 80, 5,
       "Одновременное наличие сигналов от датчиков ДТО и ДЗ"},
      {"SpeedButtonTays", TPreset::Tays, 303, 0, "0001 Отсутствие потребления ГД на МС"},
      {"SpeedButtonRyx40", TPreset::Ryx40, 48, 0,
       "Несанкционированное открытие дверей шахты этаж 1"},
  };
  for (const Case& c : cases) {
    const int countBefore = combo.count();
    const QString textBefore = combo.currentText();
    // Each button is answered "no" first and then "yes". After the "yes" answer, the next case's
    // starting list is the preset just loaded.
    for (const bool yes : {false, true}) {
      bool asked = false;
      AnswerQuestion(PresetQuestion(c.preset), yes, &asked);
      Child<QAbstractButton>(window, c.button).click();
      EXPECT_TRUE(asked) << c.button;
      EXPECT_EQ(combo.count(), yes ? c.count : countBefore) << c.button << yes;
      EXPECT_EQ(combo.currentText(), yes ? QString::fromUtf8(c.selectedText) : textBefore)
          << c.button << yes;
    }
    // The selection index is checked on the list itself: for VUG it is entry 5, for the other two
    // presets it is entry 0.
    EXPECT_EQ(window.State().Controls.CustomLiftBreaks.Selected(), c.selected) << c.button;
  }
  window.close();
}

// Save and open go through file dialogs for "*.alarms" files; opening asks before it replaces.
TEST_F(MainWindowTest, FaultFileDialogsSaveAndReadTheList) {
  WriteIni({"[LiftBreak]", "Text0=Первая", "Code0=3", "Text1=Вторая", "Code1=4", "Cur=1"});
  TFormTrevolkMain window;
  const TLiftBreakList saved = window.State().Controls.CustomLiftBreaks;
  // The typed name has no extension. The dialog's default suffix adds ".alarms", which is why the
  // file is looked for under that name.
  const QString typed = folder_.filePath("list");  // the extension comes from the dialog
  const auto checkDialog = [](QWidget& modal, QFileDialog::AcceptMode mode,
                              QFileDialog::FileMode files) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    EXPECT_NE(dialog, nullptr);
    // If the modal window is not a file dialog, the caller closes it, so the blocking click can
    // return and the test does not hang.
    if (!dialog) return dialog;
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Файл неисправностей (*.alarms)"});
    EXPECT_EQ(dialog->defaultSuffix(), "alarms");
    EXPECT_EQ(dialog->acceptMode(), mode);
    EXPECT_EQ(dialog->fileMode(), files);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    return dialog;
  };

  WhenModalNamed("SaveDialogLiftBreak", [&](QWidget& modal) {
    QFileDialog* dialog = checkDialog(modal, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    if (!dialog) {
      modal.close();
      return;
    }
    dialog->selectFile(typed);
    // QFileDialog declares accept() as protected, so it is called through QDialog's public slot;
    // the virtual call still reaches the file dialog's own accept.
    static_cast<QDialog*>(dialog)->accept();
  });
  Child<QAbstractButton>(window, "SpeedButtonSaveLiftBreak").click();
  ASSERT_TRUE(QFile::exists(typed + ".alarms"));

  // Two deletes empty the two-entry list, so the open steps have an empty list to replace.
  Child<QAbstractButton>(window, "SpeedButtonDeleteLiftBreak").click();
  Child<QAbstractButton>(window, "SpeedButtonDeleteLiftBreak").click();
  ASSERT_TRUE(window.State().Controls.CustomLiftBreaks.Empty());

  // With "no", the list read from the file is dropped and stays empty; with "yes", the file
  // replaces the list and equals the saved one, including its selection.
  for (const bool yes : {false, true}) {
    bool asked = false;
    WhenModalNamed("OpenDialogLiftBreak", [&](QWidget& modal) {
      QFileDialog* dialog = checkDialog(modal, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
      if (!dialog) {
        modal.close();
        return;
      }
      dialog->selectFile(typed + ".alarms");
      static_cast<QDialog*>(dialog)->accept();
    });
    AnswerQuestion(kLoadFaultFileQuestion, yes, &asked);
    Child<QAbstractButton>(window, "SpeedButtonOpenLiftBreak").click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(window.State().Controls.CustomLiftBreaks, yes ? saved : TLiftBreakList()) << yes;
  }
  // The file keeps the selection: "Cur=1" was the second entry, "Вторая".
  EXPECT_EQ(Child<QComboBox>(window, "ComboBoxLiftBreak").currentText(), "Вторая");
  window.close();
}

TEST_F(MainWindowTest, ClosingAndStartingAgainRestoresEveryControlAndTheCab) {
  TLoopbackPort refused(false);
  // The "[LIFT]" lines place the cab at Y 9.6 on floor 4, so the second window must restore the
  // cab position from the file.
  WriteLoopbackIni(refused.Port(), {"[LIFT]", "Y=9.6", "Floor=4"});
  std::map<std::string, std::string> before;
  std::vector<std::uint16_t> registersBefore;
  TSimulatorState stateBefore;
  {
    TFormTrevolkMain window;
    window.show();
    Child<QAbstractButton>(window, "RadioButtonRegim3").click();
    Child<QCheckBox>(window, "CheckBoxMoveDown").click();
    Child<QCheckBox>(window, "CheckBoxOverload").click();
    Child<QSpinBox>(window, "UpDownFloor").setValue(-3);
    Child<QCheckBox>(window, "CheckBoxNoAlarm").click();
    Tick(Child<QListWidget>(window, "CheckListBoxAlarm"), 1, true);
    Tick(Child<QListWidget>(window, "CheckListBoxAlarm"), 3, true);
    Child<QCheckBox>(window, "CheckBoxNoLiftBreak").click();
    Tick(Child<QListWidget>(window, "CheckListBoxLiftBreak"), kOtherLiftBreakItem, true);
    // The question asked before the VUG preset loads is answered yes.
    WhenModal([](QWidget& question) { Child<QPushButton>(question, "sBitBtnOk").click(); });
    Child<QAbstractButton>(window, "SpeedButtonVug").click();
    Child<QCheckBox>(window, "CheckBoxDispPass").click();
    // The decimal comma is accepted: "2,0" comes back as a velocity of 2.0.
    Child<QComboBox>(window, "ComboBoxVelocity").setEditText("2,0");
    Child<QComboBox>(window, "ComboBoxFloorCount").setEditText("16");
    Child<QLineEdit>(window, "EditLiftMoveTo").setText("30");
    // The typed lift values take effect only through the apply button; the floor count of 16 is
    // checked next.
    Child<QPushButton>(window, "ButtonApplyLiftSetup").click();
    Child<QTabWidget>(window, "PageControl1").setCurrentIndex(kPageImitator);
    // The timer handler is called directly so that the registers follow the new controls without
    // waiting for a tick.
    window.Timer1Timer();

    EXPECT_EQ(window.Registers()[kRegMode], 3);
    // Floor -3 is stored as its 16-bit two's complement, 0xFFFD.
    EXPECT_EQ(window.Registers()[kRegFloor], 0xFFFD);
    EXPECT_EQ(window.Registers()[kRegAlarm], 0x0014);
    EXPECT_EQ(window.Registers()[kRegLiftBreak], 0x4000);
    EXPECT_EQ(window.Registers()[kRegOtherCode], 42);  // the sixth entry of the preset
    EXPECT_EQ(window.State().Lift.FloorCount, 16);
    EXPECT_EQ(Values(window.Registers()), ExpectedRegisters(window.State()));

    before = ControlSnapshot(window);
    registersBefore = Values(window.Registers());
    stateBefore = window.State();
    window.close();
  }
  const std::string saved = ReadIni();
  EXPECT_NE(saved.find("[FormTrevolkMain]\r\nLeft="), std::string::npos);
  // The settings file keeps the window's position under "[FormTrevolkMain]" and the imitator tab
  // as "Page=2".
  EXPECT_NE(saved.find("Page=2\r\n"), std::string::npos);

  TFormTrevolkMain again;
  // The new window must show every named control exactly as the first one left it, and give the
  // same registers.
  EXPECT_EQ(ControlSnapshot(again), before);
  EXPECT_EQ(Values(again.Registers()), registersBefore);
  EXPECT_EQ(again.State().Controls, stateBefore.Controls);
  EXPECT_EQ(again.State().Disp, stateBefore.Disp);
  EXPECT_EQ(again.State().Lift.Y, 9.6);
  EXPECT_EQ(again.State().Lift.Floor, 4);
  EXPECT_EQ(again.State().Lift.Velocity, 2.0);
  EXPECT_EQ(again.State().Lift.MoveTo, 30);
  again.show();
  // 16 floors of 32 pixels make 512. Y 9.6 at 3.2 per floor is 3 floors, or 96 pixels up from the
  // bottom. A further 32 is taken off, which gives 384.
  EXPECT_EQ(again.findChild<TShaftView*>()->Cab().Top, 16 * 32 - 96 - 32);
  again.close();
}

TEST_F(MainWindowTest, NoAlarmForcesOneWhateverTheListShows) {
  TLoopbackPort refused(false);
  WriteLoopbackIni(refused.Port());
  TFormTrevolkMain window;
  window.show();
  QApplication::processEvents();
  auto& noAlarm = Child<QCheckBox>(window, "CheckBoxNoAlarm");
  auto& alarms = Child<QListWidget>(window, "CheckListBoxAlarm");
  // Real mouse clicks on the rows go through the list's own click handling, not just through
  // setCheckState.
  ClickItem(alarms, 0);
  ClickItem(alarms, 2);
  // NoAlarm is ticked by default, so the register holds 1 whatever rows are ticked.
  EXPECT_EQ(window.Registers()[kRegAlarm], 1);
  noAlarm.click();
  // With NoAlarm cleared, the register follows the ticked rows.
  EXPECT_EQ(window.Registers()[kRegAlarm], 0x000A);
  noAlarm.click();
  EXPECT_EQ(window.Registers()[kRegAlarm], 1);
  // Ticking NoAlarm again only overrides the register: the rows keep their ticks.
  EXPECT_EQ(alarms.item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(alarms.item(2)->checkState(), Qt::Checked);
  window.close();
}

TEST_F(MainWindowTest, OtherFaultSendsTheSelectedCustomFault) {
  WriteIni({"[SETUP]", "NoLiftBreak=0", "[LiftBreak]", "13=1", "Text0=ABCD", "Code0=7",
            "Text1=Тест", "Code1=9", "Cur=0"});
  TFormTrevolkMain window;
  EXPECT_EQ(window.Registers()[kRegLiftBreak], 0x4000);
  EXPECT_EQ(window.Registers()[kRegOtherCode], 7);
  // The text is packed two characters to a register, first character in the low byte: "AB" gives
  // 0x4241 and "CD" gives 0x4443.
  EXPECT_EQ(window.Registers()[kRegOtherText], 0x4241);
  EXPECT_EQ(window.Registers()[kRegOtherText + 1], 0x4443);

  auto& combo = Child<QComboBox>(window, "ComboBoxLiftBreak");
  EXPECT_EQ(combo.currentText(), "ABCD");
  combo.setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so the signal is raised by hand, as a user's choice
  // would raise it.
  emit combo.activated(1);
  EXPECT_EQ(window.Registers()[kRegOtherCode], 9);

  Child<QAbstractButton>(window, "SpeedButtonDeleteLiftBreak").click();
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(window.Registers()[kRegOtherCode], 7);
  Child<QAbstractButton>(window, "SpeedButtonDeleteLiftBreak").click();
  EXPECT_EQ(combo.count(), 0);
  EXPECT_EQ(window.Registers()[kRegOtherCode], 0);  // no deleted fault stays on the line
  window.close();
}

TEST_F(MainWindowTest, F5WhileConnectedShowsNotConnectedThenConnectsAgain) {
  TLoopbackPort gateway(true);
  WriteLoopbackIni(gateway.Port());
  TFormTrevolkMain window;
  std::vector<QString> info;
  RecordPanel(window, 1, info);
  window.show();
  const QString connected = LinkText(TextConnected);
  // The gateway accepts on every turn of the wait, so the link reaches the connected state.
  ASSERT_TRUE(ServeUntil([&] { return window.PanelText(0) == connected; }, 5000, &gateway));

  QAction& connect = Child<QAction>(window, "MenuConnect");
  EXPECT_EQ(connect.shortcut(), QKeySequence(Qt::Key_F5));
  // Five presses in a row check that each restart first reports "not connected" at once and then
  // starts connecting again, without hanging.
  for (int press = 0; press < 5; ++press) {
    info.clear();
    connect.trigger();
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.front(), LinkText(TextNotConnected));
    const QString connecting = LinkText(TextConnecting);
    EXPECT_TRUE(
        ServeUntil([&] { return std::find(info.begin(), info.end(), connecting) != info.end(); },
                   5000, &gateway));
  }
  EXPECT_TRUE(ServeUntil([&] { return window.PanelText(0) == connected; }, 5000, &gateway));
  window.close();
  // Closing stops the link thread and drops it.
  EXPECT_EQ(window.Link().Thread(), nullptr);
}

// "Настройки...": OK reloads registers 0..3 at once and restarts the link only for a link setting.
TEST_F(MainWindowTest, SettingsOkReloadsTheIdentityAndRestartsTheLinkWhenNeeded) {
  TLoopbackPort gateway(true);
  WriteLoopbackIni(gateway.Port());
  TFormTrevolkMain window;
  std::vector<QString> info;
  RecordPanel(window, 1, info);
  window.show();
  const QString connected = LinkText(TextConnected);
  const QString notConnected = LinkText(TextNotConnected);
  ASSERT_TRUE(ServeUntil([&] { return window.PanelText(0) == connected; }, 5000, &gateway));
  QAction& setup = Child<QAction>(window, "MenuSetup");

  struct Step {
    const char* what;
    std::function<void(QWidget&)> change;
    std::uint16_t serialLow;
    std::uint16_t serialHigh;
    bool restarted;
    std::uint32_t timeout;
  };
  const Step steps[] = {
      {"serial number only", [](QWidget& w) { Child<QLineEdit>(w, "EditSerNum").setText("abc"); },
       0, 0, false, 60},
      {"timeout",
       [](QWidget& w) {
         Child<QLineEdit>(w, "EditSerNum").setText("70000");
         Child<QSpinBox>(w, "UpDownTimeout").setValue(45);
       },
       0x1170, 1, true, 45},
  };
  for (const Step& step : steps) {
    info.clear();
    WhenModalNamed("FormSetup", [&step](QWidget& dialog) {
      step.change(dialog);
      Child<QPushButton>(dialog, "ButtonOk").click();
    });
    setup.trigger();
    EXPECT_EQ(window.Registers()[kRegSerNumLow].load(), step.serialLow) << step.what;
    EXPECT_EQ(window.Registers()[kRegSerNumHigh].load(), step.serialHigh) << step.what;
    // A restart is detected by the "not connected" text appearing on the info panel during this
    // step.
    EXPECT_EQ(std::find(info.begin(), info.end(), notConnected) != info.end(), step.restarted)
        << step.what;
    ASSERT_NE(window.Link().Thread(), nullptr) << step.what;
    EXPECT_EQ(window.Link().Thread()->Timeout, step.timeout) << step.what;
  }
  window.close();
}

// Closing in every phase of the link ends at once and saves.
TEST_F(MainWindowTest, ClosingNeverWaitsForTheLink) {
  enum class TPhase { Idle, Connecting, Connected };
  // Idle never shows the window, so no link is started. Connecting uses a refused port and waits
  // for the connecting text; Connected uses a listening port and waits for the connection.
  for (const TPhase phase : {TPhase::Idle, TPhase::Connecting, TPhase::Connected}) {
    SCOPED_TRACE(static_cast<int>(phase));
    // The settings file is removed first, so finding "ImitEnable=0" proves that this close wrote
    // it.
    QFile::remove(IniPath());
    TLoopbackPort gateway(phase == TPhase::Connected);
    WriteLoopbackIni(gateway.Port());
    TFormTrevolkMain window;
    std::vector<QString> info;
    RecordPanel(window, 1, info);
    if (phase != TPhase::Idle) {
      window.show();
      const QString connected = LinkText(TextConnected);
      const QString connecting = LinkText(TextConnecting);
      if (phase == TPhase::Connected)
        ASSERT_TRUE(ServeUntil([&] { return window.PanelText(0) == connected; }, 5000, &gateway));
      else
        ASSERT_TRUE(ServeUntil(
            [&] { return std::find(info.begin(), info.end(), connecting) != info.end(); }));
    }
    QElapsedTimer clock;
    clock.start();
    window.close();
    // Closing must return within 2 seconds in every phase.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(window.SettingsClosed());
    EXPECT_EQ(Settings, nullptr);
    EXPECT_NE(ReadIni().find("ImitEnable=0"), std::string::npos);
  }
}

TEST_F(MainWindowTest, ShaftClickSendsTheCabOnlyWhileTheImitationIsOff) {
  TLoopbackPort refused(false);
  WriteLoopbackIni(refused.Port());
  TFormTrevolkMain window;
  window.show();
  TShaftView& shaft = *window.findChild<TShaftView*>();
  // A 12-floor lift at 32 pixels per floor makes the shaft 384 pixels high.
  ASSERT_EQ(shaft.height(), 12 * 32);

  // A click 5 pixels from the top lands in floor 12's cell. Its target height is 11 floors above
  // floor 1 at 3.2 per floor, so 35.2.
  ClickShaft(shaft, 5);  // the top cell
  EXPECT_EQ(window.State().Lift.TargetFloor, 12);
  EXPECT_DOUBLE_EQ(window.State().Lift.TargetY, 11 * 3.2);
  window.Timer1Timer();
  EXPECT_TRUE(shaft.TargetMark().Visible);
  EXPECT_EQ(shaft.TargetMark().Floor, 12);

  // Turning the imitation on sets the target to the cab's current floor, and after that shaft
  // clicks change neither the target floor nor the target height.
  Child<QCheckBox>(window, "CheckBoxImitEnable").click();  // stops the cab where it is
  const LIFT_INFO stopped = window.State().Lift;
  EXPECT_EQ(stopped.TargetFloor, stopped.Floor);
  ClickShaft(shaft, 5);
  EXPECT_EQ(window.State().Lift.TargetFloor, stopped.Floor);
  EXPECT_EQ(window.State().Lift.TargetY, stopped.TargetY);
  window.close();
}

// Timer1 sleeps while the imitation is off and the cab stands: a click on the shaft wakes it, the
// running imitation keeps it awake, and once the cab stands again it sleeps.
TEST_F(MainWindowTest, Timer1SleepsWhileNothingCanChange) {
  TLoopbackPort refused(false);
  WriteLoopbackIni(refused.Port());
  TFormTrevolkMain window;
  window.show();
  // The window is shown, the imitation is off and the cab stands, so the timer is not running.
  EXPECT_FALSE(window.Timer1Running());

  ClickShaft(*window.findChild<TShaftView*>(), 5);  // the top cell
  EXPECT_TRUE(window.Timer1Running());
  window.Timer1Timer();
  // The cab now has a target to move to, so a tick keeps the timer running.
  EXPECT_TRUE(window.Timer1Running());

  auto& imitEnable = Child<QCheckBox>(window, "CheckBoxImitEnable");
  imitEnable.click();  // the cab stops where it is
  window.Timer1Timer();
  EXPECT_TRUE(window.Timer1Running());
  imitEnable.click();
  window.Timer1Timer();  // the cab is put on its floor's level
  // With the imitation off again and the cab set on its floor, one tick is enough for the timer to
  // stop.
  EXPECT_FALSE(window.Timer1Running());
  window.close();
  EXPECT_FALSE(window.Timer1Running());
}

TEST_F(MainWindowTest, JunkSettingsLoadWithoutCrashOrHang) {
  TLoopbackPort refused(false);
  // Every value here is out of range or not a number, and the link still goes only to the refused
  // loopback port.
  std::vector<std::string> lines = {
      "[SETUP]",      "TcpAdr=127.0.0.1", "TcpPort=" + std::to_string(refused.Port()),
      "Regim=99",     "Floor=-50",        "Page=17",
      "ImitEnable=1", "NoLiftBreak=0",    "SerNum=abc",
      "[LIFT]",       "FloorCount=0",     "Velocity=abc",
      "Floor=77",     "Y=-1e300",         "MoveFrom=-5",
      "MoveTo=x",     "[LiftBreak]",      "13=1"};
  const std::string longText(100, 'Z');
  for (int i = 0; i < 500; ++i) {
    // There are 500 entries. Entry i has the text i, then 100 'Z', then 'Ж', and the code i times
    // 1000. "Cur=499" selects the last entry.
    lines.push_back("Text" + std::to_string(i) + "=" + std::to_string(i) + longText + "Ж");
    lines.push_back("Code" + std::to_string(i) + "=" + std::to_string(i * 1000));
  }
  lines.push_back("Cur=499");
  WriteIni(lines);

  {
    TFormTrevolkMain window;
    // The code is cut to 16 bits, so 499000 gives 499000 - 7 * 65536 = 40248.
    EXPECT_EQ(window.Registers()[kRegOtherCode], static_cast<std::uint16_t>(499000));
    EXPECT_EQ(window.Registers()[kRegLastData], ('Z' << 8) | 'Z');  // 64 bytes of the text at most
    window.show();
    // Forty ticks with events served let the imitation run with the junk lift values and check
    // that nothing hangs.
    for (int i = 0; i < 40; ++i) {
      window.Timer1Timer();
      QApplication::processEvents();
      ::usleep(2000);
    }
    EXPECT_EQ(Child<QComboBox>(window, "ComboBoxLiftBreak").count(), 500);
    // A floor count of 0 ends as 5 floors, and the junk floor 77 ends within floors 1 to 5.
    EXPECT_EQ(window.State().Lift.FloorCount, 5);
    EXPECT_GE(window.State().Lift.Floor, 1);
    EXPECT_LE(window.State().Lift.Floor, 5);
    EXPECT_EQ(Values(window.Registers()), ExpectedRegisters(window.State()));
    window.close();
  }
  TFormTrevolkMain again;
  EXPECT_EQ(Child<QComboBox>(again, "ComboBoxLiftBreak").count(), 500);
  // The 64-byte register limit does not cut the stored list: entry 7 comes back whole after
  // saving, including its last letter.
  EXPECT_EQ(again.State().Controls.CustomLiftBreaks.Items()[7].Text, "7" + longText + "Ж");
  again.close();
}

// SIGTERM, SIGINT and the desktop's logout go through RequestClose: a question that is open is
// answered "no" first, then the window closes and saves as on "Выход".
TEST_F(MainWindowTest, SignalsCloseTheWindowAfterAnOpenQuestion) {
  TFormTrevolkMain window;
  // TQuitRequest runs the callback for the quit signals; the window's RequestClose does the
  // closing.
  TQuitRequest quitRequest([&window] { window.RequestClose(); });
  ASSERT_TRUE(quitRequest.Installed());
  bool questionOpen = false;
  // As soon as the question box opens, SIGTERM is raised from inside its modal loop.
  WhenModal([&](QWidget&) {
    questionOpen = true;
    std::raise(SIGTERM);
  });
  // The click returns only after the question is gone, so the signal's "no" answer and the close
  // have been handled by then.
  Child<QAbstractButton>(window, "SpeedButtonVug").click();  // returns once the question is gone
  EXPECT_TRUE(questionOpen);
  // The question was answered "no", so the preset was not loaded and the list is still empty.
  EXPECT_EQ(Child<QComboBox>(window, "ComboBoxLiftBreak").count(), 0);
  EXPECT_TRUE(ServeUntil([&] { return window.SettingsClosed(); }));
  // The close saved the settings as on "Выход", including the "[LIFT]" section.
  EXPECT_NE(ReadIni().find("[LIFT]"), std::string::npos);

  std::raise(SIGINT);  // closing again asks nothing and changes nothing
  QApplication::processEvents();
  EXPECT_TRUE(window.SettingsClosed());
}

}  // namespace
