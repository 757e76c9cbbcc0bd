// Walking a command-line tool's options. Each tool decides what its options mean; this part only
// finds each option's name and value and words the errors that every tool reports alike.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The whole of text as a decimal integer (an optional leading "-") within [min, max]; nothing
// for any other text.
std::optional<long> ParseInteger(std::string_view text, long min, long max);

// Steps through the arguments one option at a time. "--name value" and "--name=value" both give
// the option a value. The first error reported stops the walk; later ones are dropped, so the
// tool shows the one line that explains what went wrong first.
class TOptionScanner {
public:
  explicit TOptionScanner(std::span<const std::string_view> args);

  // Moves to the next option; false at the end of the arguments or once an error is reported.
  bool Next();

  // The current option's name: "--port" for both "--port 5" and "--port=5".
  const std::string& Name() const;
  // The current argument as typed, "=value" included.
  std::string_view Argument() const;

  // The text after "=", else the next argument; a missing value is reported.
  std::optional<std::string_view> Value();
  // True when the option carries no "=value"; an option that takes none reports one otherwise.
  bool WithoutValue();
  // Sets target for an option that takes no value.
  void Flag(bool& target);
  // An integer value within [min, max]; a missing or wrong one is reported.
  std::optional<long> IntegerValue(long min, long max);

  // Stores an integer value within [min, max] in target; a missing or wrong one is reported.
  template <typename T>
  void Integer(T& target, long min, long max) {
    if (const auto value = IntegerValue(min, max)) target = static_cast<T>(*value);
  }

  // The value read by parse (a text to std::optional of something); when parse gives nothing the
  // value is reported as wrong, with need saying what a right one looks like.
  template <typename Parse>
  auto ParsedValue(Parse parse, std::string_view need) -> decltype(parse(std::string_view{})) {
    const auto text = Value();
    if (!text) return std::nullopt;
    auto parsed = parse(*text);
    if (!parsed) WrongValue(*text, need);
    return parsed;
  }

  // "неверное значение NAME «TEXT»: NEED".
  void WrongValue(std::string_view text, std::string_view need);
  // An option the tool does not know, quoted by its name.
  void UnknownOption();
  // An argument the tool does not know, quoted whole as typed.
  void UnknownArgument();
  // A tool's own error. It is dropped when an earlier error already stopped the walk.
  void Fail(std::string error);

  bool Failed() const;
  // The first error reported; empty while there is none.
  const std::string& Error() const;

  // A tool's parse result (fields Ok, Options, Error) for the options it gathered.
  template <typename TParsed, typename TOptions>
  TParsed Result(const TOptions& options) const {
    TParsed parsed;
    parsed.Ok = !Failed();
    parsed.Options = options;
    parsed.Error = Error();
    return parsed;
  }

private:
  std::span<const std::string_view> args_;
  std::size_t index_ = 0;
  std::string_view argument_;
  std::string name_;
  std::optional<std::string_view> inlineValue_;
  std::string error_;
};
