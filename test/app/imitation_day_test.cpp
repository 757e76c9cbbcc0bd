// Long runs of the imitation on a fake clock: an imitated day with the operator's interventions,
// and lifts whose stored values are junk.
#include "app/Imitation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

#include "app/ImitationTexts.h"
#include "app/SimulatorSession.h"
#include "support/UiCall.h"
#include "test/app/ImitationRig.h"

namespace {

// At one tick per 50 ms, as in TImitationRig::Tick, this is 20 ticks a second, or 72000 per hour.
constexpr int kTicksPerHour = 60 * 60 * 20;

// What the operator does at the start of some hours of the day.
void Intervene(TImitationRig& rig, int hour) {
  // Hours run in a cycle of eight. Hours 0, 8 and 16 do nothing, so each case comes three times a
  // day, and the alarm index hour % kAlarmCount changes from one visit to the next.
  switch (hour % 8) {
    case 1:  // alarms come instead of faults
      rig.Controls.Alarms[hour % kAlarmCount] = true;
      // The test changes Controls directly, not through a tick, so the alarm register is refreshed
      // here; the invariant after every tick compares the whole image with Controls.
      UpdateAlarmRegister(rig.Image, rig.Controls);
      break;
    case 2:  // the dispatching centre sees less
      rig.Disp.Floor = rig.Disp.MoveUp = false;
      break;
    case 3:  // the operator takes over and sends the cab by hand
      rig.SwitchImitation(false);
      // The click comes after the switch is off, so it reaches the imitation with ImitEnable
      // false.
      rig.Imitation->ShaftClicked(rig.Now, rig.Lift, 5, rig.ImitEnable);
      break;
    case 4:
      rig.SwitchImitation(true);
      rig.Disp = TDispBoxes{};
      break;
    case 5:  // a smaller building, then a larger one
      // The texts are speed, floor count and three pairs of seconds, in the order of
      // TLiftSetupTexts.
      rig.View.Apply(
          rig.Imitation
              ->ApplyLiftSetup(rig.Now, {"2,5", "6", "0", "5", "30", "60", "10", "20"}, rig.Lift)
              .View);
      break;
    case 6:
      rig.View.Apply(
          rig.Imitation
              ->ApplyLiftSetup(rig.Now, {"3", "22", "1", "20", "120", "240", "60", "180"}, rig.Lift)
              .View);
      rig.Controls.Alarms = {};
      UpdateAlarmRegister(rig.Image, rig.Controls);
      break;
    case 7:
      if (rig.View.LiftOkVisible) rig.View.Apply(rig.Imitation->LiftOkClicked());
      break;
  }
}

TEST(ImitationDay, InvariantsHoldAllDay) {
  // The source is clock-seeded, not scripted, so the day sees varied draws; rig.Random stays null.
  TImitationRig rig(std::make_unique<TClockSeededRandom>(), 123456);
  rig.Show();
  rig.SwitchImitation(true);

  std::set<int> states;
  int alarms = 0, faults = 0, trips = 0;
  bool wasFaulted = false;
  int previousTarget = rig.Lift.TargetFloor;
  // A full day is 1,728,000 ticks. ASSERT stops at the first broken invariant, and the streamed
  // tick tells when it broke.
  for (int tick = 0; tick < 24 * kTicksPerHour; ++tick) {
    if (tick % kTicksPerHour == 0) Intervene(rig, tick / kTicksPerHour);
    rig.Tick();

    const LIFT_INFO& lift = rig.Lift;
    const int state = rig.Imitation->ImitState();
    ASSERT_GE(lift.Floor, 1) << tick;
    ASSERT_LE(lift.Floor, lift.FloorCount) << tick;
    ASSERT_GE(state, 0) << tick;
    ASSERT_LE(state, 11) << tick;
    ASSERT_GE(lift.Y, 0.0) << tick;
    ASSERT_LE(lift.Y, FloorLevel(lift.FloorCount)) << tick;
    ASSERT_TRUE(rig.RegistersMatchControls()) << tick;
    // These checks apply only while the imitation drives the lift, which it does not between hour
    // 3 and hour 4 of each cycle.
    if (rig.ImitEnable) {
      ASSERT_EQ(rig.Controls.State.Alarm, lift.Faulted) << tick;
      ASSERT_TRUE(state != 11 || rig.View.LiftOkVisible) << tick;
      ASSERT_TRUE(!rig.Disp.Floor || rig.Controls.Floor == lift.Floor) << tick;
    }
    // Whatever the switch is set to, the button may be visible only in states 11, 0 and 1; hour 7
    // of each cycle presses it when it is shown.
    ASSERT_TRUE(!rig.View.LiftOkVisible || state == 11 || state == 0 || state == 1) << tick;

    states.insert(state);
    // A fault is counted once, on the tick it begins: as an alarm when its text is
    // kAlarmFaultText, otherwise as a fault.
    if (lift.Faulted && !wasFaulted) (lift.FaultText == kAlarmFaultText ? alarms : faults)++;
    wasFaulted = lift.Faulted;
    // Each change of the target floor counts as a trip.
    trips += lift.TargetFloor != previousTarget;
    previousTarget = lift.TargetFloor;
  }
  // State 6 never outlasts a tick: the arrival's own tick goes on to state 7, or resets.
  EXPECT_EQ(states, (std::set<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
  EXPECT_GT(alarms, 0);
  EXPECT_GT(faults, 0);
  // More than 500 trips is at least one about every three minutes of the day.
  EXPECT_GT(trips, 500);
}

// Values a hand-written "Trevolk.ini" may hold: the imitation neither hangs nor misbehaves.
struct TJunkCase {
  const char* Name;
  void (*Spoil)(LIFT_INFO&);
};

class ImitationJunk : public testing::TestWithParam<TJunkCase> {};

TEST_P(ImitationJunk, RunsAnHourWithoutHarm) {
  TDirectUiCall ui;
  TSimulatorSession session(ui, nullptr, std::make_unique<TClockSeededRandom>());
  TSimulatorState& state = session.State();
  // The junk goes into the session's stored lift before the session reads anything from it.
  GetParam().Spoil(state.Lift);
  state.ImitEnable = true;
  session.ControlsChanged(kModeGroup | kFloorGroup | kStateGroup | kAlarmGroup | kLiftBreakGroup);

  // 0xFFFF0000 is 65536 ms short of the 32-bit wrap, so the clock wraps about a minute into the
  // hour.
  std::uint32_t now = 0xFFFF0000u;  // the clock wraps during the hour
  session.ShaftDrawn(now);
  session.Start();
  for (int tick = 0; tick < kTicksPerHour; ++tick, now += TSimulatorSession::kTimerPeriodMs) {
    session.Tick(now);
    const int imitState = session.Imitation().ImitState();
    ASSERT_GE(imitState, 0);
    ASSERT_LE(imitState, 11);
    ASSERT_GE(state.Controls.Floor, kFloorMin);
    ASSERT_LE(state.Controls.Floor, kFloorMax);
  }
  // After the hour, the session's image must equal an image computed afresh from its controls,
  // register by register from kRegMode on.
  RegisterImage fresh{};
  RefreshRegisters(fresh, state.Controls);
  const RegisterImage& image = session.Registers();
  for (int i = kRegMode; i < kRegisterCount; ++i) EXPECT_EQ(image[i].load(), fresh[i].load()) << i;
}

// Each case spoils fields of a default LIFT_INFO, and the case's Name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, ImitationJunk,
    testing::Values(
        TJunkCase{"VelocityNotANumber", [](LIFT_INFO& l) { l.Velocity = NAN; }},
        TJunkCase{"VelocityInfinite", [](LIFT_INFO& l) { l.Velocity = INFINITY; }},
        TJunkCase{"VelocityNegative", [](LIFT_INFO& l) { l.Velocity = -DBL_MAX; }},
        TJunkCase{"ProcentExtremes", [](LIFT_INFO& l) { l.Procent = INT_MIN; }},
        TJunkCase{"ProcentHuge", [](LIFT_INFO& l) { l.Procent = INT_MAX; }},
        TJunkCase{"HeightNotANumber", [](LIFT_INFO& l) { l.Y = l.TargetY = NAN; }},
        TJunkCase{"HeightFarAway", [](LIFT_INFO& l) { l.Y = l.TargetY = 1e300; }},
        TJunkCase{"RangesExtreme",
                  [](LIFT_INFO& l) {
                    // The ranges are reversed or at the int limits: INT_MAX - INT_MIN does not fit
                    // in an int.
                    l.MoveFrom = INT_MIN;
                    l.MoveTo = INT_MAX;
                    l.BreakPeriodFrom = INT_MAX;
                    l.BreakPeriodTo = INT_MIN;
                    l.BreakLenFrom = INT_MIN;
                    l.BreakLenTo = INT_MAX;
                  }},
        TJunkCase{"NoFloors", [](LIFT_INFO& l) { l.FloorCount = 0; }},
        TJunkCase{"OneFloor", [](LIFT_INFO& l) { l.FloorCount = 1; }},
        TJunkCase{"NegativeFloors", [](LIFT_INFO& l) { l.FloorCount = -7; }},
        TJunkCase{"HugeBuilding", [](LIFT_INFO& l) { l.FloorCount = INT_MAX; }},
        TJunkCase{"CabBelowTheBuilding", [](LIFT_INFO& l) { l.Floor = l.TargetFloor = INT_MIN; }},
        TJunkCase{"CabAboveTheBuilding", [](LIFT_INFO& l) { l.Floor = l.TargetFloor = INT_MAX; }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
