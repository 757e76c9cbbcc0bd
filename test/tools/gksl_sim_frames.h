// Requests to a virtual gateway, built byte by byte from the frame layouts of the service
// protocol, independently of both the toolkit and the simulator.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Frame = std::vector<std::uint8_t>;
using Mac = std::array<std::uint8_t, 6>;

inline constexpr Mac kFirstMac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

inline std::uint8_t Sum(const Frame& bytes, std::size_t from, std::size_t to) {
  unsigned sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(sum);
}

inline std::uint8_t Negated(std::uint8_t sum) { return static_cast<std::uint8_t>(0x100 - sum); }

inline bool SumsToZero(const Frame& bytes) { return Sum(bytes, 0, bytes.size()) == 0; }

inline Frame Discovery(char family = '1') {
  Frame frame{
      'Z', 'E', 'L', 'V', 'O', 'R', '_', 'F', 'I', 'N', 'D', '_', static_cast<std::uint8_t>(family),
      0,   0,   0};
  return frame;
}

// Letter, MAC, parameter, N, checksum (byte 10), data.
inline Frame Addressed(char letter, const Mac& mac, std::uint16_t parameter,
                       const Frame& data = {}) {
  Frame frame{static_cast<std::uint8_t>(letter)};
  frame.insert(frame.end(), mac.begin(), mac.end());
  frame.push_back(static_cast<std::uint8_t>(parameter & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(parameter >> 8));
  frame.push_back(static_cast<std::uint8_t>(data.size()));
  frame.push_back(0);
  frame.insert(frame.end(), data.begin(), data.end());
  frame[10] = Negated(Sum(frame, 0, frame.size()));
  return frame;
}

// Firmware 1.0: letter, parameter, N, checksum (byte 4), data, zero padding up to `size`.
inline Frame Short(char letter, std::uint16_t parameter, const Frame& data, std::size_t size) {
  Frame frame{static_cast<std::uint8_t>(letter), static_cast<std::uint8_t>(parameter & 0xFF),
              static_cast<std::uint8_t>(parameter >> 8), static_cast<std::uint8_t>(data.size()), 0};
  frame.insert(frame.end(), data.begin(), data.end());
  frame[4] = Negated(Sum(frame, 0, frame.size()));
  frame.resize(size, 0);
  return frame;
}

// Letter, MAC, sequence, field, N, data, checksum.
inline Frame Sequenced(char letter, const Mac& mac, std::uint8_t sequence, std::uint16_t field,
                       const Frame& data) {
  Frame frame{static_cast<std::uint8_t>(letter)};
  frame.insert(frame.end(), mac.begin(), mac.end());
  frame.push_back(sequence);
  frame.push_back(static_cast<std::uint8_t>(field & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(field >> 8));
  frame.push_back(static_cast<std::uint8_t>(data.size()));
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(Negated(Sum(frame, 0, frame.size())));
  return frame;
}

inline void AppendPassword(Frame& frame, const std::string& password) {
  Frame field(16, 0);
  for (std::size_t i = 0; i < password.size() && i < 15; ++i)
    field[i] = static_cast<std::uint8_t>(password[i]);
  frame.insert(frame.end(), field.begin(), field.end());
}

// "w", MAC, password, the 98-byte block (record bytes 2..99), checksum over bytes 0..120.
inline Frame DinWrite(const Mac& mac, const std::string& password, const Frame& record) {
  Frame frame{'w'};
  frame.insert(frame.end(), mac.begin(), mac.end());
  AppendPassword(frame, password);
  frame.insert(frame.end(), record.begin() + 2, record.begin() + 100);
  frame.push_back(Negated(Sum(frame, 0, frame.size())));
  return frame;
}

// "R", MAC, password; no checksum.
inline Frame DinRestart(const Mac& mac, const std::string& password) {
  Frame frame{'R'};
  frame.insert(frame.end(), mac.begin(), mac.end());
  AppendPassword(frame, password);
  return frame;
}

inline Frame Ack(char letter) { return {static_cast<std::uint8_t>(letter), 'O', 'K'}; }
