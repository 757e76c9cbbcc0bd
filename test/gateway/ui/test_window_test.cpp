// The gateway test window: its pages per model, status bar, settings and closing, then live
// against virtual gateways on loopback: state, the Ethernet loop, the serial loop over TCP and
// over the serial channel, the terminal, the DIN relay, and gateways that fail under it.
#include <gtest/gtest.h>

#include "test/gateway/ui/TestWindowRig.h"

#include "support/Tcp.h"

#include <QCheckBox>
#include <QAction>
#include <QThread>
#include <QTimer>

namespace {

// Ports of these tests: 42110 to 42129 and 42134 to 42137.
constexpr int kIdlePort = 42129;

// A page counts as shown when its tab in "PageControl1" is visible. Pages are looked up by object
// name.
bool TabShown(TGksleTst& window, const char* page) {
  auto* tabs = Child<QTabWidget>(window, "PageControl1");
  return tabs->isTabVisible(tabs->indexOf(Child<QWidget>(window, page)));
}

QString TabText(TGksleTst& window, const char* page) {
  auto* tabs = Child<QTabWidget>(window, "PageControl1");
  return tabs->tabText(tabs->indexOf(Child<QWidget>(window, page)));
}

// The helper waits up to 10 s by default for the label to read exactly the given text.
bool WaitForLabel(TGksleTst& window, const char* name, const QString& text,
                  int milliseconds = 10000) {
  return ServeUntil([&] { return LabelText(window, name) == text; }, milliseconds);
}

// A label that is not a number reads as 0, because QString::toInt returns 0 on failure.
int Number(TGksleTst& window, const char* name) { return LabelText(window, name).toInt(); }

}  // namespace

TEST(TestWindow, PagesPerModel) {
  TTestWindowSettings settings;
  struct Case {
    TTestGateway gateway;
    std::uint8_t versionL;
    std::uint8_t flags;
    const char* shownState;
    const char* hiddenState;
    const char* loopCaption;
    bool viaShown;
  };
  // The three records differ only in model data. They show which state page appears, how the loop
  // page is captioned, and whether the via choices show.
  const Case cases[] = {
      {{"127.0.0.121", kIdlePort, kIdlePort},
       7,
       0,
       "TabSheetState",
       "TabSheetDinState",
       "Тест-петля RS-232",
       true},
      {{"127.0.0.121", kIdlePort, kIdlePort},
       3,
       1,
       "TabSheetState",
       "TabSheetDinState",
       "Тест-петля RS-485",
       false},
      {{"127.0.0.121", kIdlePort, kIdlePort, true},
       0,
       0,
       "TabSheetDinState",
       "TabSheetState",
       "Тест-петля RS-232",
       true},
  };
  for (const Case& c : cases) {
    TGatewayRecord record = GatewayRecord(c.gateway, c.versionL);
    // Flags apply only when the record holds the ZEL_FIND_INFO_GKSL alternative. For the DIN
    // record, get_if gives null and the record stays as built.
    if (auto* gksl = std::get_if<ZEL_FIND_INFO_GKSL>(&record)) gksl->SetFlags(c.flags);
    TGksleTst window(record, false, LoopbackOptions(kIdlePort));
    EXPECT_EQ(window.windowTitle(), "Тесты ГКСЛ-Е");
    EXPECT_TRUE(TabShown(window, c.shownState));
    EXPECT_FALSE(TabShown(window, c.hiddenState));
    EXPECT_EQ(TabText(window, "TabSheetLoop"), c.loopCaption);
    EXPECT_EQ(TabText(window, "TabSheetDinState"), " Состояние ");
    // isHidden is used because the window is never shown. isVisible would be false for every
    // control, while isHidden reflects only an explicit hide.
    EXPECT_EQ(!Child<QGroupBox>(window, "RadioGroupLoop")->isHidden(), c.viaShown);
    EXPECT_EQ(!Child<QGroupBox>(window, "RadioGroupTerminal")->isHidden(), c.viaShown);
    EXPECT_EQ(Panel(window, 0), "127.0.0.121");
    EXPECT_EQ(LabelText(window, "LabelLocal"), "127.0.0.1");
    // Before any answer, the state, RS-485 and RS-232 labels show dashes.
    EXPECT_EQ(LabelText(window, "LabelState0"), "---");
    EXPECT_EQ(LabelText(window, "LabelRs485_5"), "--");
    EXPECT_EQ(LabelText(window, "LabelRS232"), "-----");
    EXPECT_EQ(Background(window, "LabelState2"), QColor(255, 255, 168));
    EXPECT_EQ(Background(window, "LabelState6"), QColor(255, 94, 94));
    EXPECT_EQ(Background(window, "Led_JUMPER"), QColor(255, 255, 0));
    EXPECT_EQ(Child<QWidget>(window, "Led_RTS")->size(), QSize(32, 17));
    // The windows in this loop are never shown, so no worker runs and no gateway on kIdlePort is
    // asked.
    EXPECT_FALSE(window.WorkersRunning()) << "the workers start when the window is shown";
  }
}

TEST(TestWindow, StatusBarProportions) {
  TTestWindowSettings settings;
  TGksleTst window(GatewayRecord({"127.0.0.121", kIdlePort, kIdlePort}), false,
                   LoopbackOptions(kIdlePort));
  window.show();
  // A width of 700 gives four panels with a 2-pixel gap after each. Panel 0 spans 0 to 68, panel 1
  // spans 70 to 278, panel 2 spans 280 to 488, and panel 3 spans 490 to 698.
  window.resize(700, 500);
  QApplication::processEvents();
  // Each panel sits 1 pixel below the top of the status bar and ends 1 pixel above its bottom,
  // hence the height minus 2.
  const int height = Child<QWidget>(window, "StatusBar1")->height() - 2;
  EXPECT_EQ(Child<QLabel>(window, "StatusPanel0")->geometry(), QRect(0, 1, 68, height));
  EXPECT_EQ(Child<QLabel>(window, "StatusPanel1")->geometry(), QRect(70, 1, 208, height));
  EXPECT_EQ(Child<QLabel>(window, "StatusPanel2")->geometry(), QRect(280, 1, 208, height));
  EXPECT_EQ(Child<QLabel>(window, "StatusPanel3")->geometry(), QRect(490, 1, 208, height));
  // done closes the window, which stops its workers before the window is destroyed.
  window.done(0);
}

TEST(TestWindow, EscClosesAndKeepsPacketAndBounds) {
  TTestWindowSettings settings;
  {
    TGksleTst window(GatewayRecord({"127.0.0.121", kIdlePort, kIdlePort}), false,
                     LoopbackOptions(kIdlePort));
    window.show();
    window.move(40, 30);
    window.resize(710, 480);
    // The test waits for the workers to run, so that Escape has running workers to stop.
    ASSERT_TRUE(ServeUntil([&] { return window.WorkersRunning(); }));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers Escape synchronously, so the window has already closed when the checks
    // below run.
    QApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.WorkersRunning());
  }
  // This is the terminal packet the window kept on closing, with no other packet set in this test.
  EXPECT_EQ(Settings->ReadString("GksleTst", "Packet", ""), "55,01,FE,0F,01,03,00,00,01,97");
  // A different packet is written, so the second window must show it is read from the settings.
  Settings->WriteString("GksleTst", "Packet", "01,02");
  TGksleTst again(GatewayRecord({"127.0.0.121", kIdlePort, kIdlePort}), false,
                  LoopbackOptions(kIdlePort));
  EXPECT_EQ(again.Logic().Terminal().packet, "01,02");
  // The second window takes the size the first one kept. Its position is not checked.
  EXPECT_EQ(again.size(), QSize(710, 480));
}

// Keys typed anywhere in the window go to the terminal while its page shows; only one waits.
TEST(TestWindow, TerminalPagePreviewsKeys) {
  TTestWindowSettings settings;
  TGksleTst window(GatewayRecord({"127.0.0.121", kIdlePort, kIdlePort}), false,
                   LoopbackOptions(kIdlePort));
  const auto press = [&](const char* control, QChar key) {
    // Each key event carries key code 0 and only its text, so the window goes by the text.
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QApplication::sendEvent(Child<QWidget>(window, control), &event);
  };
  press("LabelState0", 'a');
  // A pending key of 0 means none is waiting. Keys are taken only while the terminal page shows.
  EXPECT_EQ(window.Logic().Terminal().PendingKey(), 0) << "not on the state page";
  ShowPage(window, "TabSheetTerminal");
  press("ButtonSend", 'b');
  press("PageControl1", QChar(0x44F));  // "я", Windows-1251 0xFF, sign-extended
  EXPECT_EQ(window.Logic().Terminal().PendingKey(), 0xFFFF);
  press("CheckBoxHex", '\r');
  // Each new key replaces the one waiting: after 'b' and 'я', the carriage return is the only key
  // left.
  EXPECT_EQ(window.Logic().Terminal().PendingKey(), 13);
}

// A worker waiting for this thread to show its status is given up when the window closes, so the
// close cannot hang on it.
TEST(TestWindow, ClosesWhileNotificationsWait) {
  TTestWindowSettings settings;
  // Five rounds with sleeps from 50 to 210 ms close the window at different points in the workers'
  // start-up.
  for (int round = 0; round < 5; ++round) {
    TGksleTst window(GatewayRecord({"127.0.0.121", kIdlePort, kIdlePort}), false,
                     LoopbackOptions(kIdlePort));
    window.show();
    ShowPage(window, "TabSheetLoop");
    // The sleep blocks this thread, so statuses posted by the workers pile up unserved until done.
    QThread::msleep(50 + 40 * round);  // the workers post their first statuses meanwhile
    window.done(0);
    EXPECT_FALSE(window.WorkersRunning());
  }
}

TEST(TestWindow, StatePageLiveWithRtsToggled) {
  TTestWindowRig rig({"127.0.0.122", 42110, 42111});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  // The state page fills in only after the first answer, and the UDP port panel is checked against
  // it.
  ASSERT_TRUE(ServeUntil([&] { return Panel(window, 3).startsWith("Состояние получено..."); }));
  EXPECT_EQ(Panel(window, 1), "UDP порт 1030 открыт...");
  EXPECT_EQ(LabelText(window, "LabelState2"), "1024");
  EXPECT_EQ(LabelText(window, "Led_OPENLabel"), "Крышка закрыта");
  EXPECT_EQ(Background(window, "Led_OPEN"), QColor(0, 255, 0));

  // A click on the RTS indicator switches RTS over, and the loop plug takes CTS along.
  struct Line {
    const char* rts;
    const char* cts;
    QColor colour;
  };
  const Line passive{"Сигнал RTS - пассивный", "Сигнал CTS - пассивный", QColor(128, 128, 128)};
  const Line active{"Сигнал RTS - активный", "Сигнал CTS - активный", QColor(0, 255, 0)};
  // The gateway's starting RTS state is not fixed here. The order is chosen to switch away from
  // the current state and then back to it.
  const bool wasPassive = LabelText(window, "Led_RTSLabel") == passive.rts;
  for (const Line& line :
       wasPassive ? std::vector<Line>{active, passive} : std::vector<Line>{passive, active}) {
    // The press lands at (5, 5), inside the 32 by 17 indicator.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Child<QWidget>(window, "Led_RTS"), &press);
    // The wait is an assertion because the CTS check and the colour only hold once RTS has
    // changed.
    ASSERT_TRUE(WaitForLabel(window, "Led_RTSLabel", line.rts));
    EXPECT_TRUE(WaitForLabel(window, "Led_CTSLabel", line.cts));
    EXPECT_EQ(Background(window, "Led_RTS"), line.colour);
  }
}

TEST(TestWindow, EthernetLoopLive) {
  TTestWindowRig rig({"127.0.0.123", 42112, 42113});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetEthernet");
  // Three good blocks are enough to judge the counters while the gateway answers.
  ASSERT_TRUE(ServeUntil([&] { return Number(window, "LabelGoodBlock") >= 3; }));
  EXPECT_EQ(LabelText(window, "LabelErrBlock"), "0");
  // Lost blocks show grey while their count is zero and red once any are lost.
  EXPECT_EQ(Background(window, "LabelErrBlock"), QColor(192, 192, 192));
  EXPECT_EQ(Background(window, "LabelGoodBlock"), QColor(0, 255, 0));
  EXPECT_EQ(LabelText(window, "LabelEthProc"), "100 %");
  EXPECT_EQ(Panel(window, 3), "Качество связи: 100 %");

  // The gateway goes away: the window goes on counting, now lost blocks, and still closes at once.
  rig.StopGateway();
  // Once the gateway is stopped, the window keeps sending, and the waits time out as lost blocks.
  ASSERT_TRUE(ServeUntil([&] { return Number(window, "LabelErrBlock") >= 2; }));
  EXPECT_EQ(Background(window, "LabelErrBlock"), QColor(255, 0, 0));
  EXPECT_LT(LabelText(window, "LabelEthProc").toInt(), 100);
  // The workers must stop when the window closes, even though a block is waiting for a gateway
  // that no longer answers.
  window.done(0);
  EXPECT_FALSE(window.WorkersRunning());
}

TEST(TestWindow, SerialLoopOverTcpThenOverTheChannel) {
  TTestWindowRig rig({"127.0.0.124", 42114, 42115});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetLoop");
  ASSERT_TRUE(WaitForLabel(window, "LabelRS232", "OK"));
  EXPECT_EQ(Background(window, "LabelRS232"), QColor(0, 255, 0));
  EXPECT_TRUE(Child<QWidget>(window, "ImageTXD_OK")->isVisible());
  EXPECT_FALSE(Child<QWidget>(window, "ImageTXD_ERROR")->isVisible());
  // The RTS image is set after the RS-232 verdict, so the test waits for it.
  EXPECT_TRUE(ServeUntil([&] { return Child<QWidget>(window, "ImageRTS_OK")->isVisible(); }));
  EXPECT_EQ(Panel(window, 2), "Подключены TCP (127.0.0.124 : 42115)");
  EXPECT_TRUE(ServeUntil([&] { return Panel(window, 3).startsWith("Послано в RS-232 байтов: "); }));

  // Switching the loop to the serial channel drops the TCP connection, as panel 2 reports.
  ChooseVia(window, "RadioGroupLoop", 1);
  ASSERT_TRUE(
      ServeUntil([&] { return Panel(window, 2) == "Нет подключения TCP (127.0.0.124 : 42115)"; }));
  // Good answers are counted from the switch, so the three required come over the channel.
  const int before = window.Logic().GoodAnswers();
  ASSERT_TRUE(
      ServeUntil([&] { return static_cast<int>(window.Logic().GoodAnswers()) >= before + 3; }));
  EXPECT_EQ(LabelText(window, "LabelRS232"), "OK");
}

TEST(TestWindow, TerminalEchoesTypedKeys) {
  TTestWindowRig rig({"127.0.0.125", 42116, 42117});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetTerminal");
  auto* list = Child<QListWidget>(window, "ListBoxTerminal");
  const auto lastLine = [&] {
    return list->count() == 0 ? QString() : list->item(list->count() - 1)->text();
  };
  // The test waits for the TCP connection, because keys typed before it would have nowhere to go.
  ASSERT_TRUE(ServeUntil([&] { return Panel(window, 2).startsWith("Подключены TCP ("); }));
  TypeKey(window, 'h');
  // The line holds each typed character followed by its echo, so "h" gives "hh" and then "i" gives
  // "hhii".
  ASSERT_TRUE(ServeUntil([&] { return lastLine() == "hh"; })) << lastLine().toStdString();
  TypeKey(window, 'i');
  ASSERT_TRUE(ServeUntil([&] { return lastLine() == "hhii"; })) << lastLine().toStdString();
  // 0x69 is the code of the echoed "i".
  EXPECT_EQ(Panel(window, 3), "Получен символ: 0x69");

  // Over the serial channel, in hex.
  Child<QCheckBox>(window, "CheckBoxHex")->setChecked(true);
  ChooseVia(window, "RadioGroupTerminal", 1);
  TypeKey(window, '\r');
  // The carriage return sent ends its line; its echo goes to the line then current, and ends it too.
  const auto lineFromEnd = [&](int back) {
    return list->count() > back ? list->item(list->count() - 1 - back)->text() : QString();
  };
  ASSERT_TRUE(ServeUntil([&] {
    // With hex on, the sent 0D ends "hhii0D ". Its echo fills the next line and ends that one too,
    // leaving an empty last line.
    return lineFromEnd(2) == "hhii0D " && lineFromEnd(1) == "0D " && lineFromEnd(0).isEmpty();
  })) << lineFromEnd(2).toStdString()
      << "|" << lineFromEnd(1).toStdString();
}

TEST(TestWindow, DinStateAndRelay) {
  TTestWindowRig rig({"127.0.0.126", 42118, 42119, true});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ASSERT_TRUE(ServeUntil([&] { return Panel(window, 3).startsWith("Состояние получено..."); }));
  // Both DIN state labels have left their "--" placeholders after the first answer.
  EXPECT_NE(LabelText(window, "LabelRs232_2"), "--");
  EXPECT_NE(LabelText(window, "LabelEthernet"), "--");
  // The relay label follows each button: on, then off.
  Child<QAbstractButton>(window, "ButtonReleOn")->click();
  ASSERT_TRUE(WaitForLabel(window, "LabelRele", "Включено"));
  Child<QAbstractButton>(window, "ButtonReleOf")->click();
  ASSERT_TRUE(WaitForLabel(window, "LabelRele", "ВЫКЛЮЧЕНО"));
}

TEST(TestWindow, DinLoopWithoutRtsBridge) {
  TTestWindowRig rig({"127.0.0.127", 42120, 42121, true});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetLoop");
  // Eight good answers give a run long enough for the count check below.
  ASSERT_TRUE(ServeUntil([&] { return window.Logic().GoodAnswers() >= 8; }));
  EXPECT_EQ(LabelText(window, "LabelRS232"), "OK");
  // A flawless run: only the first character sent found nothing to check.
  EXPECT_EQ(window.Logic().BytesSent() - window.Logic().GoodAnswers(), 1u);
  EXPECT_TRUE(Child<QWidget>(window, "ImageTXD_OK")->isVisible());
  // The DIN loop has no RTS bridge, so neither RTS image is shown.
  EXPECT_FALSE(Child<QWidget>(window, "ImageRTS_OK")->isVisible());
  EXPECT_FALSE(Child<QWidget>(window, "ImageRTS_ERROR")->isVisible());
}

TEST(TestWindow, RefusedSerialPortKeepsTheWindowTicking) {
  // Nothing listens on the serial port the window is given.
  TTestWindowRig rig({"127.0.0.128", 42122, 42123}, {}, 42124);
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetLoop");
  // While the connection is refused, the RS-232 label keeps showing the attempt, in red.
  ASSERT_TRUE(WaitForLabel(window, "LabelRS232", "Выполняется TCP подключение..."));
  EXPECT_EQ(Background(window, "LabelRS232"), QColor(255, 0, 0));
  EXPECT_TRUE(Panel(window, 2).startsWith("Подключение TCP (127.0.0.128 : 42124)"));
  // The state queries go on meanwhile.
  ASSERT_TRUE(ServeUntil([&] { return Panel(window, 3).startsWith("Состояние получено..."); }));
  window.done(0);
  EXPECT_FALSE(window.WorkersRunning());
}

TEST(TestWindow, SerialPortTakenByAnotherClient) {
  TTestWindowRig rig({"127.0.0.129", 42125, 42126});
  ASSERT_TRUE(rig.Ready());
  // The other client takes the gateway's serial TCP port first, so the window's own connection is
  // met with an error.
  TTCPClient other(false);
  ASSERT_TRUE(other.Connect("127.0.0.1", 0, "127.0.0.129", 42126));
  ASSERT_TRUE(other.WaitConnected(2000));
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetLoop");
  ASSERT_TRUE(ServeUntil([&] { return LabelText(window, "LabelRS232").startsWith("Ошибка"); }));
  EXPECT_EQ(Background(window, "LabelRS232"), QColor(255, 0, 0));
  // The other client holds the port, so no character ever comes back to the window.
  EXPECT_EQ(window.Logic().GoodAnswers(), 0u);
  window.done(0);
  EXPECT_FALSE(window.WorkersRunning());
}

TEST(TestWindow, LoopPlugRemoved) {
  // With this option the characters sent are never returned, and the loop reports no answer.
  TTestWindowRig rig({"127.0.0.130", 42127, 42128}, {"--serial", "pty"});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetLoop");
  ASSERT_TRUE(WaitForLabel(window, "LabelRS232", "Ошибка ... Нет ответа по RS-232 ..."));
  EXPECT_TRUE(Child<QWidget>(window, "ImageTXD_ERROR")->isVisible());
  EXPECT_TRUE(ServeUntil([&] { return Child<QWidget>(window, "ImageRTS_ERROR")->isVisible(); }))
      << "nothing drives CTS without the plug";
  // The RS-232 quality drops to 0 %, as no sent character came back.
  EXPECT_EQ(LabelText(window, "LabelRpocRS"), "0 %");
}

TEST(TestWindow, DinTerminalOverTheChannel) {
  TTestWindowRig rig({"127.0.0.131", 42134, 42135, true});
  ASSERT_TRUE(rig.Ready());
  TGksleTst& window = rig.Window();
  ShowPage(window, "TabSheetTerminal");
  ChooseVia(window, "RadioGroupTerminal", 1);
  auto* list = Child<QListWidget>(window, "ListBoxTerminal");
  // The DIN terminal writes everything to its first line here, so the check reads item 0.
  const auto firstLine = [&] { return list->count() == 0 ? QString() : list->item(0)->text(); };
  TypeKey(window, 'A');
  ASSERT_TRUE(ServeUntil([&] { return firstLine() == "AA"; }))
      << firstLine().toStdString() << " " << Panel(window, 3).toStdString();
  TypeKey(window, 'T');
  ASSERT_TRUE(ServeUntil([&] { return firstLine() == "AATT"; }))
      << firstLine().toStdString() << " " << Panel(window, 3).toStdString();
}

// "Тестирование" (F5) opens the window for the selected row, addressed as the row is: a row found by
// the search is reached through the broadcast address.
TEST(TestWindow, OpenedFromTheFinderForTheSelectedRow) {
  // A 300 ms UDP time-out ends the search soon after the one gateway answers.
  TLoopbackFinderSettings settings(42136, 300);
  TVirtualGateways gateway(42136, 42137,
                           {"--address", "127.0.0.132", "--mac", "00-1A-2B-3C-7E-32"});
  ASSERT_TRUE(gateway.Ready());
  TCountingFlush flush;
  TFindGKSL finder(nullptr, &flush);
  finder.show();
  // Testing is enabled only when a row is listed and the search is idle, so both are awaited.
  ASSERT_TRUE(
      ServeUntil([&] { return finder.Finder().Rows().size() == 1 && finder.Finder().Idle(); }));
  SelectGridRow(finder, 1);
  auto* test = Child<QAction>(finder, "pmTest");
  EXPECT_EQ(test->shortcut(), QKeySequence(Qt::Key_F5));
  ASSERT_TRUE(test->isEnabled());
  EXPECT_TRUE(Child<QWidget>(finder, "SpeedButtonTest")->isEnabled());

  bool opened = false;
  bool answered = false;
  bool broadcast = false;
  QString address;
  // A zero-delay timer fires inside the modal loop that trigger starts. It inspects the window,
  // serves its events until the state answer arrives, then closes it.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<TGksleTst*>(QApplication::activeModalWidget());
    // If no test window is modal, nothing is recorded, and the checks after trigger fail.
    if (window == nullptr) return;
    opened = true;
    broadcast = window->Broadcast();
    address = Panel(*window, 0);
    answered = ServeUntil([&] { return Panel(*window, 3).startsWith("Состояние получено..."); });
    // Closing the window ends its modal loop, so trigger returns and the checks run.
    window->done(0);
  });
  test->trigger();
  EXPECT_TRUE(opened);
  // The row was found by the broadcast search, so the window reaches it through the broadcast
  // address.
  EXPECT_TRUE(broadcast);
  EXPECT_EQ(address, "127.0.0.132");
  EXPECT_TRUE(answered);
}
