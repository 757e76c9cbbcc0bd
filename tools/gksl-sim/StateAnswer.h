// Answers to the state queries "S" and "C": buffer figures and line state of the serial port.
#pragma once

#include "tools/gksl-sim/SerialLine.h"

inline constexpr std::size_t kEthernetStateSize = 20;
inline constexpr std::size_t kDinStateSize = 35;

// Ethernet model: buffers and error counters, the lid closed, no jumper, CTS and RTS.
TBytes EthernetState(const TSerialLine& line);
// DIN model: the line is the RS-232 channel; the RS-485 channel is idle. Relay and a 100 Mbit
// full-duplex Ethernet link.
TBytes DinState(const TSerialLine& line, bool relayOn);
