/*
 * Turns the gateway's state answers into the text and colours that the test window's two state
 * pages show. It also builds the start and no-answer placeholder views for those pages. Numbers
 * are printed as plain decimal strings. Each indicator picks its text and colour from one flag.
 * Placeholder views put one text into every value slot.
 */
#include "gateway/tests/TestView.h"

#include <cstdint>

namespace {

constexpr const char* kRtsCaption = "Сигнал RTS";
constexpr const char* kCtsCaption = "Сигнал CTS";
constexpr const char* kOpenCaption = "Датчик крышки";
constexpr const char* kJumperCaption = "Перемычка";

// Plain decimal text with no padding or grouping; for example, 1234 becomes "1234".
std::string Unsigned(std::uint32_t value) { return std::to_string(value); }

// Fills all seven values with the same text and takes the four indicators as given. The start view
// and the no-answer view are both built this way.
TGkslStateView FilledGkslView(const std::string& value, const std::array<TTestLabel, 4>& leds) {
  TGkslStateView view;
  view.values.fill(value);
  view.leds = leds;
  return view;
}

// Both six-value channels, the relay text and the Ethernet text all get the same placeholder.
TDinStateView FilledDinView(const std::string& value) {
  TDinStateView view;
  view.rs232.fill(value);
  view.rs485.fill(value);
  view.relay = value;
  view.ethernet = value;
  return view;
}

// The order must match the page's rows, since index i lands in dinValues_[channel][i]: waiting to
// receive, waiting to send, the two buffer sizes, then bytes received and bytes sent.
std::array<std::string, 6> ChannelValues(const TDinChannelState& channel) {
  return {Unsigned(channel.receiveWaiting), Unsigned(channel.transmitWaiting),
          Unsigned(channel.receiveSize),    Unsigned(channel.transmitSize),
          Unsigned(channel.received),       Unsigned(channel.sent)};
}

std::string EthernetLinkText(std::uint8_t link) {
  static const char* const kNames[] = {
      "No", "Autoneg", "10 Half Duplex", "10 Full Duplex", "100 Half Duplex", "100 Full Duplex"};
  // The link code indexes the name table. For example, 0 gives "No" and 4 gives "100 Half Duplex".
  // Any code past the last entry, such as 6 or 255, gives "?".
  return link < std::size(kNames) ? kNames[link] : "?";
}

// A passive line is grey with the passive text; an active line is lime with the active text.
TTestLabel SignalLed(bool passive, const char* passiveText, const char* activeText) {
  return passive ? TTestLabel{passiveText, kTestGrey} : TTestLabel{activeText, kLime};
}

// A true flag gives lime with the first text; false gives red with the second. A closed lid and an
// absent jumper count as green.
TTestLabel SensorLed(bool green, const char* greenText, const char* redText) {
  return green ? TTestLabel{greenText, kLime} : TTestLabel{redText, kRed};
}

}  // namespace

TGkslStateView InitialGkslStateView() {
  return FilledGkslView("---",
                        {TTestLabel{kRtsCaption, kYellow}, TTestLabel{kCtsCaption, kYellow},
                         TTestLabel{kOpenCaption, kYellow}, TTestLabel{kJumperCaption, kYellow}});
}

TDinStateView InitialDinStateView() { return FilledDinView("--"); }

TGkslStateView GkslStateView(const TGkslState& state) {
  TGkslStateView view;
  // Same row order as the page's labels, whose colours are set per row when the page is built.
  view.values = {Unsigned(state.receiveWaiting),   Unsigned(state.transmitWaiting),
                 Unsigned(state.receiveSize),      Unsigned(state.transmitSize),
                 Unsigned(state.parityErrors),     Unsigned(state.softwareOverflows),
                 Unsigned(state.hardwareOverflows)};
  // Indexed by the TGkslStateView enum, the same index the page uses for leds_ and ledLabels_.
  view.leds[TGkslStateView::kRts] =
      SignalLed(state.rtsPassive, "Сигнал RTS - пассивный", "Сигнал RTS - активный");
  view.leds[TGkslStateView::kCts] =
      SignalLed(state.ctsPassive, "Сигнал CTS - пассивный", "Сигнал CTS - активный");
  view.leds[TGkslStateView::kOpen] = SensorLed(state.lidClosed, "Крышка закрыта", "Крышка снята");
  view.leds[TGkslStateView::kJumper] =
      SensorLed(state.jumperAbsent, "Перемычка отсутствует", "Перемычка установлена");
  return view;
}

TDinStateView DinStateView(const TGkslDinState& state) {
  TDinStateView view;
  view.rs232 = ChannelValues(state.rs232);
  view.rs485 = ChannelValues(state.rs485);
  view.relay = state.relayOn ? "Включено" : "ВЫКЛЮЧЕНО";
  view.ethernet = EthernetLinkText(state.ethernetLink);
  return view;
}

TGkslStateView NoGkslStateView() {
  // One label is copied into all four indicators.
  const TTestLabel unknown{"?", kYellow};
  return FilledGkslView("?", {unknown, unknown, unknown, unknown});
}

TDinStateView NoDinStateView() { return FilledDinView("?"); }
