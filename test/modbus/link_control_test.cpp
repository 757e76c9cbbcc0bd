/*
 * Tests TLinkControl, which reads the link's settings from the [SETUP] section of a settings file
 * and starts, restarts and stops the Modbus link thread that serves the register image over TCP.
 * The fixture writes settings files into a temporary folder and gives the link a loopback listener
 * to connect to. Tests follow the link through the status texts RecordingDisplay collects, the
 * bytes a peer exchanges with it and the protocol log written in debug mode. A faster clock lets
 * the time-out test see thirty seconds of silence in well under a second.
 */
#include "app/LinkControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <filesystem>
#include <ostream>
#include <string>

#include "ModbusTestSupport.h"
#include "modbus/LinkTexts.h"
#include "modbus/MainThread.h"
#include "support/Codec1251.h"
#include "support/Fastini.h"
#include "support/Serlog.h"
#include "support/TickCount.h"
#include "support/UiCall.h"
#include "test/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class LinkControlTest : public ::testing::Test {
protected:
  // The image is filled with its defaults before any link serves it, so replies such as
  // kDefaultReply are known in advance.
  LinkControlTest() { FillDefaultImage(image_); }

  // The link's settings read from a settings file with these lines.
  TLinkSettings FromFile(const std::string& lines) {
    // The file sits in the test's own folder, which the link also gets as its work folder for the
    // protocol log.
    const fs::path path = folder_ / "Trevolk.ini";
    WriteBytes(path, "[SETUP]\r\n" + lines);
    TFastIniFile settings(path.string());
    return ReadLinkSettings(&settings);
  }
  // Points the link at the loopback listener, leaving every other setting at its default.
  TLinkSettings ToListener(bool debug) {
    TLinkSettings settings;
    settings.Debug = debug;
    settings.TcpAdr = "127.0.0.1";
    settings.TcpPort = listener_.Port();
    return settings;
  }
  std::string WorkFolder() const { return folder_.string() + "/"; }

  TempFolder temp_;
  const fs::path folder_ = temp_.Path();
  RegisterImage image_;
  TDirectUiCall ui_;
  RecordingDisplay display_;
  LoopbackListener listener_;
};

TEST_F(LinkControlTest, SettingsDefaultWithoutFileOrKeys) {
  // No file at all and an empty [SETUP] section must give the same defaults.
  for (const TLinkSettings& link : {ReadLinkSettings(nullptr), FromFile("")}) {
    EXPECT_FALSE(link.Debug);
    EXPECT_EQ(link.TcpAdr, "192.168.1.200");
    EXPECT_EQ(link.TcpPort, 4001);
    EXPECT_EQ(link.SlaveAdr, 1);
    EXPECT_TRUE(link.EnableTimeout);
    EXPECT_EQ(link.Timeout, 60u);
  }
}

TEST_F(LinkControlTest, SettingsComeFromTheFile) {
  const TLinkSettings link = FromFile(
      "Debug=1\r\nTcpAdr=10.0.0.7\r\nTcpPort=502\r\nSlaveAdr=300\r\nEnableTimeout=0\r\n"
      "Timeout=45\r\n");
  EXPECT_TRUE(link.Debug);
  EXPECT_EQ(link.TcpAdr, "10.0.0.7");
  EXPECT_EQ(link.TcpPort, 502);
  EXPECT_EQ(link.SlaveAdr, 300);
  EXPECT_FALSE(link.EnableTimeout);
  EXPECT_EQ(link.Timeout, 45u);
}

// The text stored for Timeout and the seconds the link must end up with.
struct ClampCase {
  const char* stored;
  std::uint32_t timeout;
};

void PrintTo(const ClampCase& c, std::ostream* out) { *out << '"' << c.stored << '"'; }

class TimeoutClamp : public LinkControlTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TimeoutClamp, NeverBelowThirtySeconds) {
  EXPECT_EQ(FromFile(std::string("Timeout=") + GetParam().stored + "\r\n").Timeout,
            GetParam().timeout);
}

// Below 30, negative or empty all read as 30; from 30 upward the stored value stands.
INSTANTIATE_TEST_SUITE_P(Values, TimeoutClamp,
                         ::testing::Values(ClampCase{"10", 30}, ClampCase{"29", 30},
                                           ClampCase{"30", 30}, ClampCase{"31", 31},
                                           ClampCase{"-5", 30}, ClampCase{"", 30}));

TEST_F(LinkControlTest, PortKeepsItsLow16Bits) {
  // 70000 & 0xFFFF = 4464: the port is cut to its low 16 bits rather than rejected.
  EXPECT_EQ(FromFile("TcpPort=70000\r\n").TcpPort, 70000 & 0xFFFF);
}

TEST_F(LinkControlTest, StartedLinkServesWithTheSettings) {
  TLinkControl control(image_, ui_, &display_);
  TLinkSettings settings = ToListener(false);
  settings.SlaveAdr = 5;
  settings.Timeout = 31;
  control.StartLink(settings, WorkFolder());
  ASSERT_NE(control.Thread(), nullptr);
  EXPECT_EQ(control.Thread()->SlaveAdr, 5);
  EXPECT_TRUE(control.Thread()->EnableTimeout);
  EXPECT_EQ(control.Thread()->Timeout, 31u);
  // Without Debug no log object exists, DebugEnabled stays off and no log file appears.
  EXPECT_EQ(control.Log(), nullptr);
  EXPECT_FALSE(DebugEnabled);

  Peer peer(listener_.Accept());
  ASSERT_TRUE(peer.Send(Request(5, 4, 0, 1)));
  // Slave 5, function 4, two data bytes 00 01 from the default image, then CRC 89 30; the slave
  // address comes from the settings.
  EXPECT_EQ(peer.Receive(7), (Bytes{0x05, 0x04, 0x02, 0x00, 0x01, 0x89, 0x30}));
  control.StopLink();
  // StopLink ends the thread and drops it, so Thread() is null afterwards.
  EXPECT_EQ(control.Thread(), nullptr);
  EXPECT_FALSE(fs::exists(folder_ / kLinkLogName));
}

TEST_F(LinkControlTest, DebugWritesTheProtocolLogUntilTheLinkStops) {
  TLinkControl control(image_, ui_, &display_);
  control.StartLink(ToListener(true), WorkFolder());
  EXPECT_TRUE(DebugEnabled);
  ASSERT_NE(control.Log(), nullptr);
  EXPECT_TRUE(control.Log()->Active);

  Peer peer(listener_.Accept());
  ASSERT_TRUE(peer.Send(kDefaultRequest));
  EXPECT_EQ(peer.Receive(kDefaultReply.size()), kDefaultReply);
  Bytes badCrc = kDefaultRequest;
  // Zeroing a CRC byte makes the link report a CRC error, and that text goes into the log too.
  badCrc[6] = 0;
  ASSERT_TRUE(peer.Send(badCrc));
  ASSERT_TRUE(display_.WaitFor(RecordingDisplay::Error, TextCrcError));
  control.StopLink();
  EXPECT_EQ(control.Log(), nullptr);

  const std::string log = ReadBytes(folder_ / kLinkLogName);
  const auto lines = std::count(log.begin(), log.end(), '\n');
  // One log line per byte: eight for the request, 23 for the reply, eight for the bad request,
  // plus one for the error text; '<' marks the 16 bytes received and '>' the 23 sent.
  EXPECT_EQ(lines, 8 + 23 + 8 + 1);  // request, reply, bad request, its text
  EXPECT_EQ(std::count(log.begin(), log.end(), '<'), 16);
  EXPECT_EQ(std::count(log.begin(), log.end(), '>'), 23);
  // Texts go into the log in Windows-1251 after ":  " and end in CRLF.
  EXPECT_NE(log.find(":  " + Utf8ToCp1251(TextCrcError) + "\r\n"), std::string::npos);
  // Progress texts stay out of the log.
  EXPECT_EQ(log.find(Utf8ToCp1251(TextRequests)), std::string::npos);
}

TEST_F(LinkControlTest, RestartEndsTheOldLinkBeforeTheNewOneBegins) {
  TLinkControl control(image_, ui_, &display_);
  control.StartLink(ToListener(false), WorkFolder());
  Peer first(listener_.Accept());
  ASSERT_TRUE(display_.WaitFor(RecordingDisplay::State, TextConnected));
  // Index of the first entry the restart can add.
  const std::size_t before = display_.Size();

  control.StartLink(ToListener(false), WorkFolder());
  // The old link's "not connected" must be the very first text after the restart, and the new
  // link's "connecting" only comes after it.
  const auto ended = display_.WaitFor(RecordingDisplay::Info, TextNotConnected, before);
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, before);
  EXPECT_TRUE(display_.WaitFor(RecordingDisplay::Info, TextConnecting, *ended));
  // The first peer's socket closes and the new link makes a fresh connection to the same listener.
  EXPECT_TRUE(first.SeesClose());
  Peer second(listener_.Accept());
  EXPECT_TRUE(second.Valid());
}

// The link's clock for a test: from the start of the test on it runs kFastClock times faster than
// real time, so thirty seconds of silence pass in well under a second.
constexpr std::uint32_t kFastClock = 50;
// Read once at static initialization; at kFastClock 50, 600 ms of real time read as 30000 ms of
// link time.
const std::uint32_t fastClockStart = TickCount();
std::uint32_t FastTick() { return fastClockStart + (TickCount() - fastClockStart) * kFastClock; }

// The status bar with the link's clock reading at every text, taken as the link shows it.
class TStampedDisplay : public RecordingDisplay {
public:
  // Each call is stamped first and then forwarded to RecordingDisplay, so stamps[i] belongs to
  // entries[i] as long as only the link calls the display.
  void ShowLinkState(const std::string& text) override { Stamp(State, text); }
  void ShowLinkInfo(const std::string& text) override { Stamp(Info, text); }
  void ShowLinkError(const std::string& text) override { Stamp(Error, text); }

  std::vector<std::uint32_t> Stamps() {
    std::lock_guard lock(mutex_);
    return stamps_;
  }

private:
  void Stamp(TCall call, const std::string& text) {
    {
      std::lock_guard lock(mutex_);
      stamps_.push_back(FastTick());
    }
    switch (call) {
      case State:
        RecordingDisplay::ShowLinkState(text);
        break;
      case Info:
        RecordingDisplay::ShowLinkInfo(text);
        break;
      case Error:
        RecordingDisplay::ShowLinkError(text);
        break;
    }
  }

  // Guards stamps_ while the link thread adds and the test reads.
  std::mutex mutex_;
  std::vector<std::uint32_t> stamps_;
};

// A stored time-out of 10 s is taken as 30 s: the silence is shown from its 11th second, once a
// second, and the gateway is left after 30 s for a new connection.
TEST_F(LinkControlTest, ASilentGatewayIsLeftAfterThirtySecondsWhenTheFileSaysTen) {
  // The stored 10 must come out as 30 for the bounds on silence below to hold.
  TLinkSettings settings = FromFile("EnableTimeout=1\r\nTimeout=10\r\n");
  settings.TcpAdr = "127.0.0.1";
  settings.TcpPort = listener_.Port();
  TStampedDisplay display;
  TLinkControl control(image_, ui_, &display);
  control.SetClock({FastTick, kFastClock});
  control.StartLink(settings, WorkFolder());
  Peer first(listener_.Accept());
  const auto connected = display.WaitFor(RecordingDisplay::State, TextConnected);
  ASSERT_TRUE(connected);
  const auto reconnect = display.WaitFor(RecordingDisplay::Error, TextReconnect, *connected);
  ASSERT_TRUE(reconnect);
  ASSERT_TRUE(display.WaitFor(RecordingDisplay::Info, TextConnecting, *reconnect));
  Peer second(listener_.Accept());
  EXPECT_TRUE(display.WaitFor(RecordingDisplay::State, TextConnected, *reconnect));
  control.StopLink();

  const auto entries = display.Entries();
  const auto stamps = display.Stamps();
  // Link milliseconds from connected to reconnect: at least the 30 s time-out, with under 2 s
  // allowed for polling and a stalled machine.
  const std::uint32_t silence = stamps[*reconnect] - stamps[*connected];
  EXPECT_GE(silence, 30000u);
  EXPECT_LT(silence, 32000u);
  // Between the two: only the seconds of silence, from 11 on, each later than the one before
  // (a second may be missed when the test machine stalls the link longer than its clock's second).
  int last = 10;
  for (std::size_t i = *connected + 1; i < *reconnect; ++i) {
    const std::string prefix(TextSilencePrefix), suffix(TextSilenceSuffix);
    const std::string& text = entries[i].text;
    ASSERT_TRUE(text.starts_with(prefix) && text.ends_with(suffix)) << text;
    const int seconds = std::stoi(text.substr(prefix.size()));
    EXPECT_GT(seconds, last) << text;
    EXPECT_LE(seconds, 29) << text;
    // The shown second must be within one of the link time elapsed since connected, by the stamps.
    EXPECT_NEAR(seconds, static_cast<int>((stamps[i] - stamps[*connected]) / 1000), 1) << text;
    last = seconds;
  }
  // The count must reach 28 or 29 before the gateway is left, so the texts ran to the end of the
  // time-out.
  EXPECT_GE(last, 28);
}

TEST_F(LinkControlTest, DestroyingTheControlStopsTheLink) {
  auto control = std::make_unique<TLinkControl>(image_, ui_, &display_);
  // Debug is on, so destroying the control must also end a link that holds an open log.
  control->StartLink(ToListener(true), WorkFolder());
  Peer peer(listener_.Accept());
  control.reset();
  // The peer must see the connection closed within 1000 ms.
  EXPECT_TRUE(peer.SeesClose(1000));
}

}  // namespace
