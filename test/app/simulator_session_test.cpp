// The simulated lift's life as both programs drive it: load, registers, ticks, rest and save.
#include "app/SimulatorSession.h"

#include <gtest/gtest.h>

#include "app/ImitationTexts.h"
#include "app/LiftRegisters.h"
#include "support/Fastini.h"
#include "support/UiCall.h"
#include "test/TempFolder.h"
#include "test/app/ImitationRig.h"

namespace {

constexpr std::uint32_t kStart = 1000;

class SimulatorSessionTest : public testing::Test {
protected:
  SimulatorSessionTest() : session_(ui_, nullptr, std::make_unique<TScriptedRandom>()) {}

  // Loads a settings file with these lines (CR LF added), then shows the shaft at kStart.
  void Load(const std::string& lines) {
    const std::string path = folder_.File("Trevolk.ini");
    WriteBytes(path, lines);
    const TFastIniFile ini(path);
    session_.Load(ini);
    session_.Start();
    session_.ShaftDrawn(kStart);
  }

  // Ticks every 50 ms until the lift rests; the number of ticks it took, or -1.
  int TicksUntilResting(std::uint32_t& now, int limit = 10000) {
    for (int ticks = 0; ticks < limit; ++ticks) {
      if (session_.Resting()) return ticks;
      now += TSimulatorSession::kTimerPeriodMs;
      session_.Tick(now);
    }
    return -1;
  }

  TempFolder folder_;
  TDirectUiCall ui_;
  TSimulatorSession session_;
};

TEST_F(SimulatorSessionTest, LoadFillsTheRegistersFromTheSettings) {
  Load("[SETUP]\r\nProd=7\r\nRegim=3\r\nFloor=9\r\nNoAlarm=0\r\n[Alarm]\r\n2=1\r\n");
  const RegisterImage& registers = session_.Registers();
  EXPECT_EQ(registers[kRegProd], 7);
  EXPECT_EQ(registers[kRegMode], 3);
  EXPECT_EQ(registers[kRegFloor], 9);
  EXPECT_EQ(registers[kRegAlarm], 1u << 3);
  EXPECT_EQ(session_.StatusText(), kImitOffText);
}

TEST_F(SimulatorSessionTest, ControlsChangedByHandReachOnlyTheirRegisters) {
  Load("");
  session_.State().Controls.Regim = 2;
  session_.State().Controls.Floor = 5;
  session_.ControlsChanged(kModeGroup);
  EXPECT_EQ(session_.Registers()[kRegMode], 2);
  EXPECT_EQ(session_.Registers()[kRegFloor], 1);
}

// The window's timer sleeps while the lift rests: a tick then must change nothing at all.
TEST_F(SimulatorSessionTest, ALiftThatRestsStaysUnchangedByTicks) {
  Load("[LIFT]\r\nFloor=4\r\nY=9.6\r\n");
  std::uint32_t now = kStart;
  ASSERT_GE(TicksUntilResting(now), 0);
  const TSimulatorState before = session_.State();
  for (int i = 0; i < 100; ++i) {
    now += TSimulatorSession::kTimerPeriodMs;
    EXPECT_TRUE(session_.Tick(now).Empty());
    EXPECT_TRUE(session_.Resting());
  }
  EXPECT_EQ(session_.State(), before);
}

TEST_F(SimulatorSessionTest, AClickOnTheShaftEndsTheRestUntilTheCabArrives) {
  Load("");
  std::uint32_t now = kStart;
  ASSERT_GE(TicksUntilResting(now), 0);
  session_.ShaftClicked(now, 0);  // the top cell: floor 12
  EXPECT_FALSE(session_.Resting());
  EXPECT_GT(TicksUntilResting(now), 10);
  EXPECT_EQ(session_.State().Lift.Floor, 12);
  EXPECT_TRUE(session_.Resting());
}

TEST_F(SimulatorSessionTest, TheRunningImitationNeverRests) {
  Load("[SETUP]\r\nImitEnable=1\r\n");
  std::uint32_t now = kStart;
  EXPECT_EQ(TicksUntilResting(now, 2000), -1);
  session_.ImitEnableClicked(false);
  EXPECT_FALSE(session_.State().ImitEnable);
  EXPECT_GE(TicksUntilResting(now), 0);
}

TEST_F(SimulatorSessionTest, SaveWritesWhatWasLoaded) {
  const std::string lines = "[SETUP]\r\nRegim=2\r\nFloor=3\r\n[LIFT]\r\nFloorCount=16\r\n";
  Load(lines);
  TFastIniFile saved(folder_.File("saved.ini"), true);
  session_.Save(saved);
  const TFastIniFile loaded(folder_.File("Trevolk.ini"));
  TFastIniFile expected(folder_.File("expected.ini"), true);
  SaveSimulatorState(expected, LoadSimulatorState(loaded));
  EXPECT_EQ(saved.FileContent(), expected.FileContent());
}

// A stop request during the load cuts a long fault list short and says so; without one the whole
// list is read.
TEST_F(SimulatorSessionTest, AStopDuringTheLoadCutsTheFaultListShortAndSaysSo) {
  std::string lines = "[LiftBreak]\r\n";
  constexpr int kFaults = 5000;
  for (int i = 0; i < kFaults; ++i) {
    lines += "Text" + std::to_string(i) + "=x\r\nCode" + std::to_string(i) + "=1\r\n";
  }
  const std::string path = folder_.File("Trevolk.ini");
  WriteBytes(path, lines);
  const TFastIniFile ini(path);

  bool stop = false;
  EXPECT_TRUE(session_.Load(ini, [&stop] { return stop; }));
  EXPECT_EQ(session_.State().Controls.CustomLiftBreaks.Count(), kFaults);

  stop = true;
  EXPECT_FALSE(session_.Load(ini, [&stop] { return stop; }));
  EXPECT_LT(session_.State().Controls.CustomLiftBreaks.Count(), kFaults);
}

}  // namespace
