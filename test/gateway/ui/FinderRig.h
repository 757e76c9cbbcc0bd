// What the finder window tests share: settings that keep every datagram on loopback on a service
// port of the test's own, the event loop served until a condition holds, and the colour a table
// cell is painted in.
#pragma once

#include "gateway/ui/FormFindGksl.h"
#include "support/Fastini.h"
#include "support/Func.h"
#include "support/LocalInterfaces.h"
#include "support/NeighbourFlush.h"

#include "QtTestApp.h"
#include "TestSettings.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The search goes to the loopback broadcast address from 127.0.0.1 on the given port; nothing is
// written here that the finder would take for the real network.
class TLoopbackFinderSettings {
public:
  TLoopbackFinderSettings(int port, int timeOutUdp) : formerLocal_(LocalAddress) {
    TestApp();
    Settings->WriteString("SETUP", "LocalNetInterface", "127.0.0.1");
    Settings->WriteString("FindGKSL", "BroadcastAddress", "127.255.255.255");
    Settings->WriteInteger("FindGKSL", "UdpPort", port);
    Settings->WriteInteger("FindGKSL", "TimeOutUdp", timeOutUdp);
    LocalAddress = "127.0.0.1";
  }
  ~TLoopbackFinderSettings() { LocalAddress = formerLocal_; }

private:
  TTestSettings settings_;
  std::string formerLocal_;
};

// Counts the flushes it is asked for and never flushes anything.
class TCountingFlush : public TNeighbourFlush {
public:
  void Start() override { ++count; }
  int count = 0;
};

// Serves the window's events until done holds; false when it did not within the time.
inline bool ServeUntil(const std::function<bool()>& done, int milliseconds = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
  return true;
}

template <typename T>
T* Child(QWidget& form, const char* name) {
  return form.findChild<T*>(name);
}

inline QTableView& Grid(TFindGKSL& finder) { return *Child<QTableView>(finder, "StringGrid1"); }

inline void SelectGridRow(TFindGKSL& finder, int gridRow) {
  QTableView& grid = Grid(finder);
  grid.setCurrentIndex(grid.model()->index(gridRow - 1, 1));
}

// The colour of a cell's first pixel row (the gradient starts from it), as painted.
inline QColor CellColour(TFindGKSL& finder, int gridRow, int column) {
  QTableView& grid = Grid(finder);
  const QRect rect = grid.visualRect(grid.model()->index(gridRow - 1, column));
  const QImage image = grid.viewport()->grab().toImage();
  return image.pixelColor(rect.left() + rect.width() - 2, rect.top());
}

// The grid row of the gateway with this IP address, or 0.
inline int RowOf(const TFindGKSL& finder, const std::string& ip) {
  const auto& rows = finder.Finder().Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (IpToStr(RecordIp(rows[i].record)) == ip) return static_cast<int>(i) + 1;
  return 0;
}
