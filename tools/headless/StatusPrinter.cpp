/*
 * Turns the link's status texts into "[panel] text" lines. State goes to panel 0, and info and
 * errors go to panel 1. Request counts are held back and printed at most once per interval. Any
 * held count is printed before another line, which keeps the order. All entry points share one
 * mutex.
 */
#include "tools/headless/StatusPrinter.h"

#include "modbus/LinkTexts.h"

TStatusPrinter::TStatusPrinter(TSink sink, TMsClock clock, std::uint64_t counterIntervalMs)
    : sink_(std::move(sink)), clock_(std::move(clock)), intervalMs_(counterIntervalMs) {}

void TStatusPrinter::ShowLinkState(const std::string& text) {
  std::lock_guard lock(mutex_);
  PrintPending();
  Print(0, text);
}

void TStatusPrinter::ShowLinkInfo(const std::string& text) {
  std::lock_guard lock(mutex_);
  if (!text.starts_with(TextRequests)) {
    PrintPending();
    Print(1, text);
    return;
  }
  // Only the latest count is kept. The first one prints at once, and later ones print only once
  // the interval since the last printed count has passed.
  pendingCount_ = text;
  const std::uint64_t now = clock_();
  if (!lastCountMs_ || now - *lastCountMs_ >= intervalMs_) PrintPending();
}

void TStatusPrinter::ShowLinkError(const std::string& text) {
  std::lock_guard lock(mutex_);
  PrintPending();
  Print(1, text);
}

void TStatusPrinter::Flush(bool all) {
  std::lock_guard lock(mutex_);
  if (!pendingCount_) return;
  // For example, with an interval of 1000 and the last count printed at 5000, nothing prints at
  // 5600 unless all is set, and the count prints at 6000.
  if (all || !lastCountMs_ || clock_() - *lastCountMs_ >= intervalMs_) PrintPending();
}

std::optional<std::uint64_t> TStatusPrinter::MsUntilDue() {
  std::lock_guard lock(mutex_);
  if (!pendingCount_) return std::nullopt;
  // Due at once when a count waits and none has been printed yet.
  if (!lastCountMs_) return 0;
  const std::uint64_t since = clock_() - *lastCountMs_;
  return since >= intervalMs_ ? 0 : intervalMs_ - since;
}

void TStatusPrinter::Print(int panel, const std::string& text) {
  sink_("[" + std::to_string(panel) + "] " + text);
}

void TStatusPrinter::PrintPending() {
  if (!pendingCount_) return;
  Print(1, *pendingCount_);
  pendingCount_.reset();
  // The interval is counted from this print, whatever caused it.
  lastCountMs_ = clock_();
}
