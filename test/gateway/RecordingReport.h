// A message list and status panel 0 for tests: every line and status kept in order.
#pragma once

#include <string>
#include <vector>

#include "gateway/ZelvorChannel.h"

class RecordingReport : public TZelvorReport {
public:
  void AddMessage(const std::string& line) override { messages.push_back(line); }
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void MarkIdle() override { ++idles; }
  void SelectLastMessage() override { ++lastSelections; }
  void UnselectMessages() override { ++unselections; }

  std::vector<std::string> messages;
  std::vector<std::string> statuses;
  int idles = 0;
  int lastSelections = 0;
  int unselections = 0;
};
