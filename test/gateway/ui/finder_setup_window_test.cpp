// Settings and restart from the finder window against virtual gateways (gksl-sim) on loopback: the
// table's double click, the button and F4 open the dialog of the row's model, OK writes through
// the exchange runner with the messages in order, "Перезапуск" restarts, and the window keeps
// serving its events while a sequence waits for the gateway.
#include "FinderRig.h"
#include "VirtualGateways.h"

#include "gateway/settings/ui/FormGkslEDin.h"
#include "gateway/settings/ui/FormGkslESet.h"
#include "support/ui/InpText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The transparent ports of every gateway here share one number: each listens on its own address.
constexpr int kTcpPort = 42079;
// The window writes this line before each exchange step, as the three-step sequence below shows
// with one copy ahead of each result. Said() drops every copy so that a test can compare the
// results alone.
const QString kLocalLine = "Локальный сетевой интерфейс: 127.0.0.1";

// Acts on the next modal window of type T once it is shown (the caller then opens it).
template <typename T>
void WhenModal(std::function<void(T&)> act) {
  // The timer has no parent and deletes itself once it has acted. It polls every 5 ms because the
  // caller opens the modal with a call that blocks until the modal closes. So the action has to
  // run from inside that modal's own event loop, not after the call returns.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    // Any other modal, or one not yet visible, is skipped. The timer keeps polling until a visible
    // modal of type T turns up.
    if (modal == nullptr || !modal->isVisible()) return;
    // The timer stops before the action runs. An action that arms a nested WhenModal, as the DIN
    // dialog does for its password prompt, then gets a timer of its own, and this one never fires
    // a second time.
    timer->stop();
    timer->deleteLater();
    // The action runs within the modal's exec loop. Clicking OK or Cancel here ends that loop, and
    // the call that opened the modal returns.
    act(*modal);
  });
  timer->start();
}

template <typename T>
void Click(QWidget& window, const char* name) {
  Child<T>(window, name)->click();
}

// Each test passes its own service port and loopback address to Open, so the gateways of different
// tests never answer each other's searches.
class FinderSetup : public ::testing::Test {
protected:
  // Gateways at `address` on the test's own service port, found by the window's first search.
  void Open(int port, std::vector<std::string> options, int timeOutUdp = 2000) {
    // The settings are made before the window, because the window reads them when it is
    // constructed.
    settings_ = std::make_unique<TLoopbackFinderSettings>(port, timeOutUdp);
    gateways_ = std::make_unique<TVirtualGateways>(port, kTcpPort, std::move(options));
    ASSERT_TRUE(gateways_->Ready());
    finder_ = std::make_unique<TFindGKSL>(nullptr, &flush_);
    finder_->show();
    // The helper waits for the window's first search to list exactly the one gateway started by
    // the line above.
    ASSERT_TRUE(ServeUntil([&] { return finder_->Finder().Rows().size() == 1; }));
    // Grid rows are counted from 1 here; DoubleClickRow turns that into the model's 0-based row.
    SelectGridRow(*finder_, 1);
    // The search's own messages are cleared, so a test compares only what its own actions write.
    Messages().clear();
  }

  QListWidget& Messages() { return *Child<QListWidget>(*finder_, "ListBox1"); }
  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < Messages().count(); ++i) lines << Messages().item(i)->text();
    return lines;
  }
  QStringList Said() {
    QStringList said = Lines();
    said.removeAll(kLocalLine);
    return said;
  }
  // The double click is emitted as a signal rather than as mouse events. The index is 0-based:
  // grid row 1 becomes model row 0, in column 1.
  void DoubleClickRow(int gridRow) {
    QTableView& grid = Grid(*finder_);
    emit grid.doubleClicked(grid.model()->index(gridRow - 1, 1));
  }
  bool WaitForEnd() {
    return ServeUntil([&] { return !finder_->Configuring(); });
  }
  // This is the first listed row. The tests read the text at cells[1] and the IP address at
  // cells[3].
  const TFinderRow& Row() { return *finder_->Finder().Row(1); }

  std::unique_ptr<TLoopbackFinderSettings> settings_;
  std::unique_ptr<TVirtualGateways> gateways_;
  // The window keeps a pointer to flush_. Because finder_ is declared after it, the window is
  // destroyed first.
  TCountingFlush flush_;
  std::unique_ptr<TFindGKSL> finder_;
};

TEST_F(FinderSetup, ADoubleClickOpensTheDialogAndOkWritesWhatChanged) {
  Open(42065, {"--address", "127.0.4.65"});
  // The action is armed before the double click, because the double click opens the dialog modally
  // and does not return until the dialog closes.
  WhenModal<TGkslESet>([](TGkslESet& dialog) {
    Child<QLineEdit>(dialog, "EditText")->setText("Лифт 9");
    Click<QPushButton>(dialog, "BitBtnOK");
  });
  DoubleClickRow(1);
  // Once the dialog's OK returns, the exchange has started but not finished: it runs while the
  // window keeps serving events.
  EXPECT_TRUE(finder_->Configuring());
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Lines(), (QStringList{kLocalLine, "Текст успешно записан..."}));
  EXPECT_EQ(Row().cells[1], "Лифт 9") << "the row holds the gateway's answer";
  // When the sequence ends, the window has closed its endpoint and the finder core is back to
  // idle.
  EXPECT_FALSE(finder_->EndpointOpen());
  EXPECT_TRUE(finder_->Finder().Idle());
}

TEST_F(FinderSetup, TheButtonAndF4OpenTheDialogAndCancelWritesNothing) {
  Open(42066, {"--address", "127.0.4.66"});
  // Both paths run in turn: first the tool button, then the menu action that F4 triggers. Each
  // path arms its own WhenModal.
  for (const bool button : {true, false}) {
    bool shown = false;
    WhenModal<TGkslESet>([&](TGkslESet& dialog) {
      shown = true;
      Child<QLineEdit>(dialog, "EditText")->setText("Не записывать");
      Click<QPushButton>(dialog, "BitBtnCancel");
    });
    if (button)
      Click<QToolButton>(*finder_, "SpeedButtonSetup");
    else
      Child<QAction>(*finder_, "mSetup")->trigger();
    // The dialog has already been shown and cancelled by the time click or trigger returns.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(finder_->Configuring());
  }
  EXPECT_EQ(Child<QAction>(*finder_, "mSetup")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_TRUE(Lines().isEmpty());
  // Cancel wrote nothing, so the row still holds the gateway's empty text.
  EXPECT_EQ(Row().cells[1], "");
}

TEST_F(FinderSetup, RestartRestartsTheSelectedGateway) {
  Open(42067, {"--address", "127.0.4.67"});
  // A restart needs no dialog. The action starts the exchange at once for the selected row.
  Child<QAction>(*finder_, "mRestart")->trigger();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Lines(), (QStringList{kLocalLine, "Выполнен перезапуск ГКСЛ-Е ..."}));
}

TEST_F(FinderSetup, TheWindowServesItsEventsWhileASequenceWaitsForTheGateway) {
  // Every answer comes 300 ms late: the text, the IP address and the restart take about a second.
  Open(42068, {"--address", "127.0.4.68", "--delay", "300"});
  WhenModal<TGkslESet>([](TGkslESet& dialog) {
    Child<QLineEdit>(dialog, "EditText")->setText("Медленный");
    Child<QLineEdit>(dialog, "EditIP")->setText("127.0.4.168");
    Click<QPushButton>(dialog, "BitBtnOK");
  });
  DoubleClickRow(1);
  ASSERT_TRUE(finder_->Configuring());

  // A 10 ms timer must fire well within 250 ms, which is less than the first delayed answer. This
  // shows the sequence waits without blocking the window's event loop.
  QElapsedTimer clock;
  clock.start();
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  ASSERT_TRUE(ServeUntil([&] { return fired; }, 2000));
  EXPECT_LT(clock.elapsed(), 250);
  EXPECT_TRUE(finder_->Configuring());
  // While a sequence runs, every action that could start another exchange or change the list is
  // disabled.
  for (const char* action : {"mFind", "mClearList", "pmCheck", "mSetup", "mRestart", "mLoadList"})
    EXPECT_FALSE(Child<QAction>(*finder_, action)->isEnabled()) << action;
  EXPECT_FALSE(Child<QToolButton>(*finder_, "SpeedButtonSetup")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(*finder_, "SpeedButtonReload")->isEnabled());

  ASSERT_TRUE(WaitForEnd());
  // The steps run in a fixed order: text, then IP address, then restart. Each step is preceded by
  // its own local-interface line.
  EXPECT_EQ(Lines(), (QStringList{kLocalLine, "Текст успешно записан...", kLocalLine,
                                  "IP адрес успешно записан...", kLocalLine,
                                  "Выполнен перезапуск ГКСЛ-Е ..."}));
  EXPECT_EQ(Row().cells[3], "127.0.4.168");
  // Once the sequence ends, the settings action and its button are enabled again.
  EXPECT_TRUE(Child<QAction>(*finder_, "mSetup")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(*finder_, "SpeedButtonSetup")->isEnabled());
}

TEST_F(FinderSetup, ClosingInTheMiddleOfASequenceEndsItWithoutDeadlock) {
  // A 20 s UDP time-out keeps the sequence waiting for the whole test.
  Open(42069, {"--address", "127.0.4.69"}, 20000);
  // The gateways stop before the dialog opens, so no step can ever be answered.
  gateways_->Stop();
  WhenModal<TGkslESet>([](TGkslESet& dialog) {
    Child<QLineEdit>(dialog, "EditText")->setText("Никому");
    Click<QPushButton>(dialog, "BitBtnOK");
  });
  DoubleClickRow(1);
  // The local-interface line shows that the first exchange has started and is waiting.
  ASSERT_TRUE(ServeUntil([&] { return Lines().contains(kLocalLine); }));
  QElapsedTimer clock;
  clock.start();
  finder_->reject();
  // Closing must cancel that wait and return in under 2 s, far less than the 20 s time-out.
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_FALSE(finder_->Configuring());
  EXPECT_FALSE(Said().contains("Текст не записан...")) << "a cancelled sequence reports no failure";
  // The window is destroyed here, while the fixture's settings, gateways and flush still exist.
  finder_.reset();
}

TEST_F(FinderSetup, TheDinDialogAsksForThePasswordWritesTheBlockAndRestartsAndACancelSendsNothing) {
  Open(42070, {"--address", "127.0.4.70", "--model", "din", "--password", "ключ"});
  WhenModal<TFormGkslEDin>([](TFormGkslEDin& dialog) {
    Child<QLineEdit>(dialog, "EditText")->setText("Подъезд 1");
    // The prompt opens from within Button1's handler, so its action is armed before the click and
    // nested inside the dialog's action.
    WhenModal<TFormInpText>([](TFormInpText& prompt) {
      EXPECT_EQ(prompt.windowTitle(), "Пароль");
      Child<QLineEdit>(prompt, "EditText")->setText("ключ");
      Click<QPushButton>(prompt, "ButtonOk");
    });
    Click<QPushButton>(dialog, "Button1");
  });
  DoubleClickRow(1);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Said(), (QStringList{"Успешно записанов ГКСЛ-Е-DIN..."}));
  // The password entered is kept in the settings under "FindGKSL", key "Pass".
  EXPECT_EQ(Settings->ReadString("FindGKSL", "Pass", ""), "ключ");

  // The restart asks again, starting from the password kept.
  Messages().clear();
  QString offered;
  // The prompt's text is captured before OK, to check that the restart offers the kept password.
  WhenModal<TFormInpText>([&](TFormInpText& prompt) {
    offered = Child<QLineEdit>(prompt, "EditText")->text();
    Click<QPushButton>(prompt, "ButtonOk");
  });
  Child<QAction>(*finder_, "mRestart")->trigger();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(offered, "ключ");
  EXPECT_EQ(Said(), (QStringList{"Выполнен перезапуск ГКСЛ-Е-DIN..."}));

  // A cancelled prompt ends either silently: after the dialog's OK, and in a restart.
  Messages().clear();
  WhenModal<TFormGkslEDin>([](TFormGkslEDin& dialog) {
    // Rejecting the prompt after the dialog's OK starts no exchange.
    WhenModal<TFormInpText>([](TFormInpText& prompt) { prompt.reject(); });
    Click<QPushButton>(dialog, "Button1");
  });
  DoubleClickRow(1);
  // The double click has returned and nothing is running, so no sequence was started.
  EXPECT_FALSE(finder_->Configuring());
  // A rejected prompt before a restart likewise sends nothing and writes no message.
  WhenModal<TFormInpText>([](TFormInpText& prompt) { prompt.reject(); });
  Child<QAction>(*finder_, "mRestart")->trigger();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_TRUE(Said().isEmpty());
}

}  // namespace
