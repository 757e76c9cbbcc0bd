// Ending the program from outside closes the main window through its normal closing.
#include "support/ui/QuitRequest.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>

#include <chrono>
#include <csignal>

namespace {

class TCountingWindow : public QWidget {
public:
  int closings = 0;

protected:
  void closeEvent(QCloseEvent* event) override {
    ++closings;
    event->accept();
  }
};

bool ServeUntilClosed(const TCountingWindow& window) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (window.closings == 0 && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return window.closings > 0;
}

TEST(QuitRequestTest, SignalsCloseTheMainWindowOnce) {
  TestApp();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    TCountingWindow window;
    window.show();
    TQuitRequest quitRequest(&window);
    std::raise(signal);
    std::raise(signal);
    ASSERT_TRUE(ServeUntilClosed(window)) << "signal " << signal;
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(window.closings, 1) << "signal " << signal;
    EXPECT_FALSE(window.isVisible());
  }
}

void Ignored(int) {}

TEST(QuitRequestTest, EarlierHandlersComeBack) {
  TestApp();
  struct sigaction mine = {};
  mine.sa_handler = Ignored;
  sigemptyset(&mine.sa_mask);
  struct sigaction before = {};
  sigaction(SIGTERM, &mine, &before);
  {
    TCountingWindow window;
    TQuitRequest quitRequest(&window);
    struct sigaction during = {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, &Ignored);
  }
  struct sigaction after = {};
  sigaction(SIGTERM, &before, &after);
  EXPECT_EQ(after.sa_handler, &Ignored);
}

// Only a visible window is closed: one that is hidden (closing already) is not closed again, and
// one that is gone is not touched at all (the address sanitizer run sees any touch).
TEST(QuitRequestTest, AWindowThatIsHiddenOrGoneIsLeftAlone) {
  TestApp();
  TCountingWindow hidden;
  auto* gone = new TCountingWindow;
  gone->show();
  {
    TQuitRequest hiddenRequest(&hidden);
    std::raise(SIGTERM);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  EXPECT_EQ(hidden.closings, 0);
  {
    TQuitRequest goneRequest(gone);
    ASSERT_TRUE(goneRequest.Installed());
    delete gone;
    std::raise(SIGTERM);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // Both requests were served and the program goes on: a window shown now is closed as usual.
  TCountingWindow next;
  next.show();
  TQuitRequest nextRequest(&next);
  std::raise(SIGTERM);
  EXPECT_TRUE(ServeUntilClosed(next));
}

}  // namespace
