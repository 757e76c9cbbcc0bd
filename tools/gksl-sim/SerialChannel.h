// The serial channel over the service port: "B" opens it, each "P" carries at most one byte to the
// line and brings back what the line delivered. The asking side repeats a data counter when an
// answer was lost; the repeat gets the same delivery again and its byte is not sent a second time.
#pragma once

#include "tools/gksl-sim/SerialLine.h"

#include <optional>

class TSerialChannel {
public:
  static constexpr std::size_t kOpenAnswerSize = 25;
  static constexpr std::size_t kMaxExchangeAnswer = 256;
  static constexpr std::size_t kDeliveryOffset = 11;
  // What one answer can carry: 256 bytes less the header and the checksum.
  static constexpr std::size_t kMaxDelivery = kMaxExchangeAnswer - kDeliveryOffset - 1;

  bool IsOpen() const { return open_; }
  void Close();

  TBytes Open(std::uint8_t sequence, TByteView settings);
  // Nothing while the channel is closed.
  std::optional<TBytes> Exchange(std::uint8_t sequence, std::uint16_t counter, TByteView data,
                                 TSerialLine& line);

private:
  bool open_ = false;
  std::optional<std::uint16_t> lastCounter_;
  TBytes lastDelivery_;
};
