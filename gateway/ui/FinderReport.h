// Where the finder's messages go in its window: the message list ListBox1 and status panel 0.
//
// On the window's own thread a message goes straight there. From the exchange runner's thread it
// goes through the UI call, synchronously, so messages keep their order; once the running job is
// cancelled a message not yet shown is dropped, so a job never hangs on a window that waits for
// it.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "gateway/ZelvorChannel.h"

class QLabel;
class QListWidget;
class TUiCall;

class TFinderReport : public TZelvorReport {
public:
  // Told on the window's thread after each delivery (the window repaints its table then).
  using TChanged = std::function<void()>;

  TFinderReport(QListWidget& list, QLabel& status, TUiCall& ui, TChanged changed);

  // The stop token of the job that reports from now on; called on the runner's thread at the
  // start of each job, and read only there.
  void SetJobStop(std::stop_token stop) { jobStop_ = stop; }

  void AddMessage(const std::string& line) override;
  void ShowStatus(const std::string& text) override;
  void SelectLastMessage() override;
  void UnselectMessages() override;

private:
  void Deliver(const std::function<void()>& call);

  QListWidget& list_;
  QLabel& status_;
  TUiCall& ui_;
  TChanged changed_;
  std::thread::id windowThread_;
  std::stop_token jobStop_;
};
