// What the test window shows: the four status panels and the values of every page. The logic
// writes it; the window (or the command line) shows it as it is.
#pragma once

#include <array>
#include <string>

#include "gateway/tests/StateAnswer.h"
#include "gateway/tests/TestLook.h"

// The state page of the Ethernet model: seven values and four indicators.
struct TGkslStateView {
  enum { kRts, kCts, kOpen, kJumper };
  std::array<std::string, 7> values;  // in the order of the page
  std::array<TTestLabel, 4> leds;     // the indicator's colour and the text of its label
  friend bool operator==(const TGkslStateView&, const TGkslStateView&) = default;
};

// The state page of the DIN model: per channel the four buffer values and the two byte counters.
struct TDinStateView {
  std::array<std::string, 6> rs232;
  std::array<std::string, 6> rs485;
  std::string relay;
  std::string ethernet;
  friend bool operator==(const TDinStateView&, const TDinStateView&) = default;
};

struct TEthernetLoopView {
  std::string block = "---";
  TTestLabel errBlock{"---", kTestSilver};
  TTestLabel goodBlock{"---", kTestSilver};
  std::string ethProc = "---";
  friend bool operator==(const TEthernetLoopView&, const TEthernetLoopView&) = default;
};

struct TSerialLoopView {
  TTestLabel result{"-----", kWhite};  // LabelRS232
  std::string percent = "---";         // LabelRpocRS
  // The loop plug pictures: shown at all, and which bridge of each pair (confirmed or not).
  bool pictures = false;
  bool rtsBridge = false;  // the RTS–CTS bridge; false without RTS/CTS indications
  bool rtsConfirmed = false;
  bool txdConfirmed = false;
  friend bool operator==(const TSerialLoopView&, const TSerialLoopView&) = default;
};

struct TTestView {
  std::array<std::string, 4> panels;  // status bar: address, worker's port, TCP, test messages
  TGkslStateView state;
  TDinStateView dinState;
  TEthernetLoopView ethernetLoop;
  TSerialLoopView serialLoop;
};

// The pages at start: "---" on the Ethernet model's state page with yellow indicators and their
// plain captions, "--" on the DIN model's.
TGkslStateView InitialGkslStateView();
TDinStateView InitialDinStateView();

// A state answer as the pages show it: unsigned numbers, indicators in their colours and texts.
TGkslStateView GkslStateView(const TGkslState& state);
TDinStateView DinStateView(const TGkslDinState& state);
// No answer came: "?" in every value and indicator label, the indicators yellow.
TGkslStateView NoGkslStateView();
TDinStateView NoDinStateView();
