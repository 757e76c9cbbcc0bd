// What the test worker does with the answer to a channel exchange: its delivered serial bytes go
// into the incoming ring only when the answer is good and every byte fits, so no byte is lost; a
// delivery that does not fit is left for the gateway to send again under the same data counter.
#pragma once

#include <cstdint>
#include <span>

#include "support/Safebuffer.h"

enum class TDelivery { Malformed, NoRoom, Taken };

TDelivery TakeDelivery(std::span<const std::uint8_t> answer, std::uint8_t sequence,
                       std::uint16_t counter, TSafeBuffer& incoming);
