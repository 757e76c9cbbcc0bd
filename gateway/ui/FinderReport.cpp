/*
 * Every report call wraps its widget change in Deliver. On the window's thread, recorded at
 * construction, Deliver runs the change at once; on any other thread it hands it to the UI call
 * with the current job's stop token. After each change that runs, the changed callback is told.
 */
#include "gateway/ui/FinderReport.h"

#include "support/UiCall.h"

#include <QLabel>
#include <QListWidget>

TFinderReport::TFinderReport(QListWidget& list, QLabel& status, TUiCall& ui, TChanged changed)
    : list_(list),
      status_(status),
      ui_(ui),
      changed_(std::move(changed)),
      windowThread_(std::this_thread::get_id()) {}

void TFinderReport::Deliver(const std::function<void()>& call) {
  const auto show = [&] {
    call();
    if (changed_) changed_();
  };
  if (std::this_thread::get_id() == windowThread_)
    show();
  else
    ui_.Run(show, jobStop_);
}

void TFinderReport::AddMessage(const std::string& line) {
  Deliver([&] {
    list_.addItem(QString::fromStdString(line));
    list_.setCurrentRow(list_.count() - 1);
  });
}

void TFinderReport::ShowStatus(const std::string& text) {
  Deliver([&] { status_.setText(QString::fromStdString(text)); });
}

void TFinderReport::SelectLastMessage() {
  Deliver([&] { list_.setCurrentRow(list_.count() - 1); });
}

void TFinderReport::UnselectMessages() {
  Deliver([&] {
    // Row −1 removes the current item, and clearSelection also drops any remaining highlight.
    list_.setCurrentRow(-1);
    list_.clearSelection();
  });
}
