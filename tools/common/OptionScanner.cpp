/*
 * Implements the option walk. Next splits the current argument into a name and an optional inline
 * value. The value readers either take that inline value or consume the next argument, advancing
 * the same index Next uses, so a value taken from the next argument is never walked as an option.
 * Every error goes through Fail, which keeps only the first one, and Next returns false from then
 * on.
 */
#include "tools/common/OptionScanner.h"

#include <charconv>
#include <utility>

std::optional<long> ParseInteger(std::string_view text, long min, long max) {
  long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no '+', no spaces and no "0x", and it fails with an error code on empty or
  // out-of-range text. The end-pointer check refuses trailing text such as "1x" or "1.5".
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

// Only views are kept, so the strings behind args must outlive the scanner's use.
TOptionScanner::TOptionScanner(std::span<const std::string_view> args) : args_(args) {}

bool TOptionScanner::Next() {
  if (Failed() || index_ >= args_.size()) return false;
  argument_ = args_[index_++];
  std::string_view name = argument_;
  // Cleared at each step so an earlier option's inline value never carries over.
  inlineValue_.reset();
  // Only a long option carries "=value"; a short one like "-h" is always taken whole.
  if (const auto equals = name.find('=');
      name.starts_with("--") && equals != std::string_view::npos) {
    // The split is at the first '=', so "--word=a=b" gives the value "a=b", and "--word=" gives an
    // empty value that still counts as given.
    inlineValue_ = name.substr(equals + 1);
    name = name.substr(0, equals);
  }
  name_ = name;
  return true;
}

const std::string& TOptionScanner::Name() const { return name_; }

std::string_view TOptionScanner::Argument() const { return argument_; }

std::optional<std::string_view> TOptionScanner::Value() {
  if (inlineValue_) return inlineValue_;
  // With no inline value, the next argument is taken whatever it looks like, so "--word --flag"
  // gives the value "--flag".
  if (index_ >= args_.size()) {
    Fail("у параметра " + name_ + " нет значения");
    return std::nullopt;
  }
  return args_[index_++];
}

bool TOptionScanner::WithoutValue() {
  // An empty inline value, as in "--flag=", is still a value and is refused.
  if (inlineValue_) Fail("параметр " + name_ + " не принимает значения");
  return !inlineValue_;
}

void TOptionScanner::Flag(bool& target) {
  if (WithoutValue()) target = true;
}

std::optional<long> TOptionScanner::IntegerValue(long min, long max) {
  const auto inRange = [min, max](std::string_view text) { return ParseInteger(text, min, max); };
  return ParsedValue(inRange,
                     "нужно целое от " + std::to_string(min) + " до " + std::to_string(max));
}

void TOptionScanner::WrongValue(std::string_view text, std::string_view need) {
  Fail("неверное значение " + name_ + " «" + std::string(text) + "»: " + std::string(need));
}

void TOptionScanner::UnknownOption() { Fail("неизвестный параметр «" + name_ + "»"); }

void TOptionScanner::UnknownArgument() {
  Fail("неизвестный параметр «" + std::string(argument_) + "»");
}

void TOptionScanner::Fail(std::string error) {
  // Later errors are dropped, so the message names the first problem.
  if (!Failed()) error_ = std::move(error);
}

bool TOptionScanner::Failed() const { return !error_.empty(); }

const std::string& TOptionScanner::Error() const { return error_; }
