// The finder window against virtual gateways (gksl-sim) on loopback: the table after a search,
// the colours of its rows, and the availability check through the exchange runner, with its
// cancel and a close in the middle of it.
#include "FinderRig.h"
#include "VirtualGateways.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace {

const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(239, 239, 239);
const QColor kBlue(0, 0, 255);

QString Cell(TFindGKSL& finder, int gridRow, int column) {
  QTableView& grid = Grid(finder);
  return grid.model()->index(gridRow - 1, column).data().toString();
}

TEST(FinderSearchWindow, ASearchListsEveryGatewayWithItsCells) {
  constexpr int kPort = 41620;
  TLoopbackFinderSettings settings(kPort, 3000);
  TVirtualGateways gateways(kPort, kPort + 1,
                            {"--address", "127.0.2.10", "--count", "3", "--text", "Шахта"});
  ASSERT_TRUE(gateways.Ready());
  TCountingFlush flush;
  TFindGKSL finder(nullptr, &flush);
  finder.show();
  ASSERT_TRUE(ServeUntil([&] { return finder.Finder().Rows().size() == 3; }));
  ServeUntil([] { return false; }, 100);  // a tick to show what came

  const int row = RowOf(finder, "127.0.2.11");
  ASSERT_GT(row, 0);
  EXPECT_EQ(Cell(finder, row, 0), QString(" %1").arg(row));
  EXPECT_EQ(Cell(finder, row, 1), "Шахта");
  EXPECT_EQ(Cell(finder, row, 2), "00-1A-2B-3C-4D-5F");
  EXPECT_EQ(Cell(finder, row, 3), "127.0.2.11");
  EXPECT_EQ(Cell(finder, row, 4), "1.7");
  EXPECT_EQ(Cell(finder, 4, 0), "4");  // rows without a gateway keep their plain number
  EXPECT_EQ(Grid(finder).model()->rowCount(), 256);
  EXPECT_EQ(Grid(finder).model()->headerData(3, Qt::Horizontal).toString(), " IP");
  EXPECT_EQ(Child<QLabel>(finder, "StatusPanel0")->text(), "Найдено  блоков: 3");
  // The first row found is selected: its version, and the buttons a gateway enables.
  EXPECT_TRUE(Child<QLabel>(finder, "StatusPanel1")->text().startsWith("Версия: 1.7"));
  EXPECT_EQ(Grid(finder).currentIndex().row(), 0);
  EXPECT_TRUE(Child<QToolButton>(finder, "SpeedButtonReload")->isEnabled());
}

TEST(FinderSearchWindow, RowColours) {
  constexpr int kPort = 41630;
  TLoopbackFinderSettings settings(kPort, 300);
  TVirtualGateways current(kPort, kPort + 1, {"--address", "127.0.2.20"});
  TVirtualGateways old(
      kPort, kPort + 2,
      {"--address", "127.0.2.21", "--mac", "00-1A-2B-3C-6D-01", "--firmware", "1.0"});
  ASSERT_TRUE(current.Ready() && old.Ready());
  TCountingFlush flush;
  TFindGKSL finder(nullptr, &flush);
  finder.resize(800, 500);
  finder.show();
  ASSERT_TRUE(ServeUntil([&] { return finder.Finder().Rows().size() == 2; }));
  const int currentRow = RowOf(finder, "127.0.2.20");
  const int oldRow = RowOf(finder, "127.0.2.21");

  // A by-IP row has a yellow IP cell; an old firmware a red version cell.
  SelectGridRow(finder, currentRow);
  Child<QAction>(finder, "pmByIP")->trigger();
  SelectGridRow(finder, 5);
  ServeUntil([] { return false; }, 100);
  EXPECT_EQ(CellColour(finder, currentRow, 3), kYellow);
  EXPECT_EQ(CellColour(finder, currentRow, 4), kLime);
  EXPECT_EQ(CellColour(finder, oldRow, 3), kLime);
  EXPECT_EQ(CellColour(finder, oldRow, 4), kRed);
  EXPECT_EQ(CellColour(finder, oldRow, 0), kGrey);
  EXPECT_EQ(CellColour(finder, 6, 2), QColor(Qt::white));
  // The selected row is blue.
  SelectGridRow(finder, oldRow);
  ServeUntil([] { return false; }, 100);
  EXPECT_EQ(CellColour(finder, oldRow, 2), kBlue);
  EXPECT_EQ(CellColour(finder, oldRow, 0), kGrey);

  // Switched off, the by-IP gateway does not answer the check: its number turns red.
  current.Stop();
  Child<QAction>(finder, "pmCheck")->trigger();
  ASSERT_TRUE(ServeUntil([&] { return !finder.Checking(); }));
  ServeUntil([] { return false; }, 100);
  EXPECT_TRUE(finder.Finder().Row(currentRow)->notAnswering);
  EXPECT_EQ(CellColour(finder, currentRow, 0), kRed);
  EXPECT_EQ(CellColour(finder, oldRow, 0), kGrey);
}

TEST(FinderSearchWindow, TheChecksMessagesComeInOrderFromTheRunner) {
  constexpr int kPort = 41625;
  TLoopbackFinderSettings settings(kPort, 3000);
  TVirtualGateways gateways(kPort, kPort + 1, {"--address", "127.0.2.40", "--count", "3"});
  ASSERT_TRUE(gateways.Ready());
  TCountingFlush flush;
  TFindGKSL finder(nullptr, &flush);
  finder.show();
  ASSERT_TRUE(ServeUntil([&] { return finder.Finder().Rows().size() == 3; }));
  auto* list = Child<QListWidget>(finder, "ListBox1");
  list->clear();
  Child<QAction>(finder, "pmCheck")->trigger();
  ASSERT_TRUE(ServeUntil([&] { return !finder.Checking(); }));

  QStringList expected;
  for (const TFinderRow& row : finder.Finder().Rows())
    expected << QString::fromStdString("IP:" + IpToStr(RecordIp(row.record)) +
                                       " - Широковещательный")
             << "Локальный сетевой интерфейс: 127.0.0.1"
             << "       OK...";
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(list->currentRow(), list->count() - 1);
  for (const TFinderRow& row : finder.Finder().Rows()) EXPECT_FALSE(row.notAnswering);
}

// A check that waits for a gateway switched off, the window serving its events meanwhile.
class FinderCheckTest : public ::testing::Test {
protected:
  static constexpr int kPort = 41640;
  void SetUp() override {
    ASSERT_TRUE(answering.Ready() && leaving.Ready());
    finder = std::make_unique<TFindGKSL>(nullptr, &flush);
    finder->show();
    ASSERT_TRUE(ServeUntil([&] { return finder->Finder().Rows().size() == 2; }));
    silentRow = RowOf(*finder, "127.0.2.31");
    SelectGridRow(*finder, silentRow);
    Child<QAction>(*finder, "pmByIP")->trigger();
    leaving.Stop();
  }

  QToolButton& ReloadButton() { return *Child<QToolButton>(*finder, "SpeedButtonReload"); }

  // Serves events until the check waits for the silent row.
  bool WaitForSilentRow() {
    return ServeUntil([&] { return finder->Finder().Row(silentRow)->notAnswering; }, 5000);
  }

  TLoopbackFinderSettings settings{kPort, 20000};
  TVirtualGateways answering{kPort, kPort + 1, {"--address", "127.0.2.30"}};
  TVirtualGateways leaving{
      kPort, kPort + 2, {"--address", "127.0.2.31", "--mac", "00-1A-2B-3C-7D-01"}};
  TCountingFlush flush;
  std::unique_ptr<TFindGKSL> finder;
  int silentRow = 0;
};

TEST_F(FinderCheckTest, RunsOffTheWindowsThreadWhileTheWindowStaysResponsiveAndCanBeCancelled) {
  ReloadButton().click();
  EXPECT_TRUE(finder->Checking());
  EXPECT_EQ(ReloadButton().toolTip(), "Прервать проверку доступности");
  ASSERT_TRUE(WaitForSilentRow());

  // The window's own timers keep running while the gateway is waited for.
  QElapsedTimer clock;
  clock.start();
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  ASSERT_TRUE(ServeUntil([&] { return fired; }, 2000));
  EXPECT_LT(clock.elapsed(), 500);
  // Whatever touches the table or the endpoint waits for the check.
  EXPECT_TRUE(finder->Checking());
  for (const char* action :
       {"mFind", "mFindByIp", "mClearList", "pmCheck", "mTimeOut", "mLoadList"})
    EXPECT_FALSE(Child<QAction>(*finder, action)->isEnabled()) << action;
  EXPECT_FALSE(Child<QToolButton>(*finder, "SpeedButtonFind")->isEnabled());
  EXPECT_TRUE(ReloadButton().isEnabled());
  EXPECT_TRUE(finder->Finder().Idle());
  const QStringList before = [&] {
    QStringList lines;
    auto* list = Child<QListWidget>(*finder, "ListBox1");
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }();
  EXPECT_TRUE(before.contains("IP:127.0.2.31 - По адресу"));

  // The button cancels: the check ends long before its 20 s time-out; the row gets its flag back.
  clock.restart();
  ReloadButton().click();
  ASSERT_TRUE(ServeUntil([&] { return !finder->Checking(); }, 5000));
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_FALSE(finder->Finder().Row(silentRow)->notAnswering);
  EXPECT_EQ(ReloadButton().toolTip(), "Проверить доступность");
  EXPECT_TRUE(Child<QAction>(*finder, "mFind")->isEnabled());
  EXPECT_FALSE(finder->EndpointOpen());

  // A new check starts again.
  ReloadButton().click();
  EXPECT_TRUE(finder->Checking());
  ASSERT_TRUE(WaitForSilentRow());
  ReloadButton().click();
  ASSERT_TRUE(ServeUntil([&] { return !finder->Checking(); }, 5000));
}

TEST_F(FinderCheckTest, ClosingInTheMiddleOfACheckCancelsItAndWaitsWithoutDeadlock) {
  Child<QAction>(*finder, "pmCheck")->trigger();
  ASSERT_TRUE(WaitForSilentRow());
  QElapsedTimer clock;
  clock.start();
  finder->reject();
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_FALSE(finder->Checking());
  EXPECT_EQ(Settings->ReadInteger("FindGKSL", "TimeOutUdp", 0), 20000);
  finder.reset();
}

TEST_F(FinderCheckTest, DestroyingTheWindowInTheMiddleOfACheckWaitsWithoutDeadlock) {
  Child<QAction>(*finder, "pmCheck")->trigger();
  ASSERT_TRUE(WaitForSilentRow());
  QElapsedTimer clock;
  clock.start();
  finder.reset();
  EXPECT_LT(clock.elapsed(), 2000);
}

}  // namespace
