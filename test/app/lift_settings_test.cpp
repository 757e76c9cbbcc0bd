/*
 * Checks how the simulator state is read from and written to the settings file. The tests cover
 * the defaults when the file is absent, the register image built from those defaults, and the
 * exact text the saver writes. They also cover a full round trip of changed values, stale
 * custom-fault keys, and the clamping or fallback applied to malformed values. Each test works on
 * a file in a fresh TempFolder through TFastIniFile, and expected file text uses CR LF line ends,
 * which Lines builds.
 */
#include "app/LiftSettings.h"

#include <gtest/gtest.h>

#include <functional>

#include "test/TempFolder.h"
#include "app/LiftBreakFile.h"
#include "app/LiftRegisters.h"
#include "support/Codec1251.h"
#include "support/Fastini.h"

namespace {

// Each line gets CR LF appended, matching what the saver writes, so expected text compares byte
// for byte with the file; an empty list gives an empty string.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The state is first compared whole with a default-constructed one, then field by field, so a
// changed default is caught even if it moves both sides of the equality.
TEST(LiftSettings, MissingFileGivesDefaults) {
  TempFolder folder;
  const TFastIniFile ini(folder.File("Trevolk.ini"));
  const TSimulatorState state = LoadSimulatorState(ini);
  EXPECT_EQ(state, TSimulatorState{});

  // Field order is Prod, Type, SerNum, as IdentityComesFromSetup shows.
  EXPECT_EQ(state.Identity, (TLiftIdentity{1, 1, 12345678}));
  const TLiftControls& c = state.Controls;
  EXPECT_EQ(c.Regim, 0);
  EXPECT_EQ(c.State, (TLiftStateBoxes{.TO = true}));
  EXPECT_EQ(c.Floor, 1);
  EXPECT_TRUE(c.NoAlarm);
  EXPECT_TRUE(c.NoLiftBreak);
  EXPECT_EQ(c.Alarms, (std::array<bool, kAlarmCount>{}));
  EXPECT_EQ(c.LiftBreaks, (std::array<bool, kLiftBreakCount>{}));
  EXPECT_TRUE(c.CustomLiftBreaks.Empty());
  // With no custom faults nothing is selected; the saver writes this as Cur=-1.
  EXPECT_EQ(c.CustomLiftBreaks.Selected(), kNoSelection);
  EXPECT_EQ(state.Lift.FloorCount, 12);
  EXPECT_EQ(state.Lift.Velocity, 3.0);
  EXPECT_EQ(state.Disp, (TDispBoxes{true, true, true, true, true, true, true}));
  EXPECT_FALSE(state.ImitEnable);
}

TEST(LiftSettings, FirstStartRegisterImage) {
  TempFolder folder;
  const TFastIniFile ini(folder.File("Trevolk.ini"));
  const TSimulatorState state = LoadSimulatorState(ini);
  RegisterImage image;
  SetLiftIdentity(image, state.Identity);
  RefreshRegisters(image, state.Controls);
  // Prod and Type are 1 and 1, and the serial 12345678 is 0x00BC614E, stored low word first:
  // 0x614E, then 0x00BC. Indices 4 to 8 hold what RefreshRegisters derives from the default
  // controls, and every register from 9 up stays zero.
  const std::uint16_t head[] = {1, 1, 0x614E, 0x00BC, 0, 1, 1, 1, 1};
  // The streamed index names the register that differs.
  for (int i = 0; i < kRegisterCount; ++i)
    EXPECT_EQ(image[i].load(), i < 9 ? head[i] : 0) << "register " << i;
}

// Comparing the whole text pins the section order SETUP, Alarm, LiftBreak, LIFT, Disp, the key
// order inside each, and the formats: booleans as 0 or 1, doubles with six decimals, and Cur=-1
// with no Text or Code keys when the custom list is empty. SETUP gets no Prod, Type or SerNum
// keys.
TEST(LiftSettings, DefaultsWrittenInOrder) {
  TempFolder folder;
  TFastIniFile ini(folder.File("Trevolk.ini"), true);
  SaveSimulatorState(ini, TSimulatorState{});
  EXPECT_EQ(ini.FileContent(), Lines({"[SETUP]",
                                      "Regim=0",
                                      "TO=1",
                                      "MoveUp=0",
                                      "MoveDown=0",
                                      "DO=0",
                                      "Pass=0",
                                      "Alarm=0",
                                      "Floor=1",
                                      "Reverse8=0",
                                      "CancelButton=0",
                                      "LocationError=0",
                                      "Overload=0",
                                      "MissKey=0",
                                      "NoAlarm=1",
                                      "NoLiftBreak=1",
                                      "ImitEnable=0",
                                      "[Alarm]",
                                      "0=0",
                                      "1=0",
                                      "2=0",
                                      "3=0",
                                      "4=0",
                                      "5=0",
                                      "6=0",
                                      "7=0",
                                      "[LiftBreak]",
                                      "0=0",
                                      "1=0",
                                      "2=0",
                                      "3=0",
                                      "4=0",
                                      "5=0",
                                      "6=0",
                                      "7=0",
                                      "8=0",
                                      "9=0",
                                      "10=0",
                                      "11=0",
                                      "12=0",
                                      "13=0",
                                      "Cur=-1",
                                      "[LIFT]",
                                      "Y=0.000000",
                                      "Velocity=3.000000",
                                      "Procent=30",
                                      "FloorCount=12",
                                      "Floor=1",
                                      "MoveFrom=1",
                                      "MoveTo=20",
                                      "BreakPeriodFrom=120",
                                      "BreakPeriodTo=240",
                                      "BreakLenFrom=60",
                                      "BreakLenTo=180",
                                      "[Disp]",
                                      "TO=1",
                                      "MoveUp=1",
                                      "MoveDown=1",
                                      "Open=1",
                                      "Pass=1",
                                      "Floor=1",
                                      "Alarm=1"}));
}

// Every field is moved off its default, including edge values such as kNoMode, a negative floor, a
// Cyrillic fault name and the code -70000, so a field that is dropped or clamped on the round trip
// fails the comparison.
TSimulatorState Changed() {
  TSimulatorState state;
  TLiftControls& c = state.Controls;
  c.Regim = kNoMode;
  c.State = {.TO = false, .MoveDown = true, .Alarm = true, .Reverse8 = true, .MissKey = true};
  c.Floor = -7;
  c.NoAlarm = false;
  c.Alarms[0] = c.Alarms[7] = true;
  c.NoLiftBreak = false;
  c.LiftBreaks[3] = c.LiftBreaks[13] = true;
  c.CustomLiftBreaks.Append({"Режим МП1", 8});
  c.CustomLiftBreaks.Append({"Другая", -70000});
  c.CustomLiftBreaks.Select(1);
  LIFT_INFO& l = state.Lift;
  // Loading sets Y and TargetY, and Floor and TargetFloor, from one key each, as JunkValues
  // checks, so these pairs must agree for loaded.Lift to equal saved.Lift.
  l.Y = l.TargetY = 9.6;
  l.Velocity = 1.5;
  l.Procent = 0;
  l.FloorCount = 22;
  l.Floor = l.TargetFloor = 4;
  l.MoveFrom = 5;
  l.MoveTo = 6;
  l.BreakPeriodFrom = 7;
  l.BreakPeriodTo = 8;
  l.BreakLenFrom = 9;
  l.BreakLenTo = 3600;
  state.Disp = {.TO = false,
                .MoveUp = true,
                .MoveDown = false,
                .Open = true,
                .Pass = false,
                .Floor = true,
                .Alarm = false};
  state.ImitEnable = true;
  return state;
}

TEST(LiftSettings, SaveLoadRoundTrip) {
  TempFolder folder;
  const std::string path = folder.File("Trevolk.ini");
  const TSimulatorState saved = Changed();
  {
    TFastIniFile ini(path);
    ini.WriteInteger(kSetupSection, "Page", 2);  // the window's own key stays
    SaveSimulatorState(ini, saved);
  }
  // The writing object's scope has ended, so this reader sees the file as that object left it.
  const TFastIniFile ini(path);
  TSimulatorState loaded = LoadSimulatorState(ini);
  // Identity is not compared because SaveSimulatorState writes no Prod, Type or SerNum keys.
  EXPECT_EQ(loaded.Controls, saved.Controls);
  EXPECT_EQ(loaded.Lift, saved.Lift);
  EXPECT_EQ(loaded.Disp, saved.Disp);
  EXPECT_EQ(loaded.ImitEnable, saved.ImitEnable);
  EXPECT_EQ(ini.ReadInteger(kSetupSection, "Page", 0), 2);
  // Custom faults are stored as Text and Code keys indexed from 0. ReadString returns the UTF-8
  // name, while the raw bytes checked next hold it in CP1251.
  EXPECT_EQ(ini.ReadString(kLiftBreakSection, "Text0", ""), "Режим МП1");
  EXPECT_NE(ReadBytes(path).find("Text0=" + Utf8ToCp1251("Режим МП1") + "\r\n"), std::string::npos);
}

TEST(LiftSettings, IdentityComesFromSetup) {
  TempFolder folder;
  const std::string path = folder.File("Trevolk.ini");
  WriteBytes(path, Lines({"[SETUP]", "Prod=32767", "Type=abc", "SerNum=-1"}));
  const TFastIniFile ini(path);
  // Prod 32767 and the negative SerNum are kept as written, while the non-numeric Type reads as 0.
  EXPECT_EQ(ReadLiftIdentity(ini), (TLiftIdentity{32767, 0, -1}));
}

TEST(LiftSettings, OlderLongerListLeavesNoStaleKeys) {
  TempFolder folder;
  const std::string path = folder.File("Trevolk.ini");
  // The file holds four custom faults with the last one selected, plus keys in sections the saver
  // does not own.
  WriteBytes(path, Lines({"[SETUP]", "Page=1", "[LiftBreak]", "0=1", "Text0=a", "Code0=1",
                          "Text1=b", "Code1=2", "Text2=c", "Code2=3", "Text3=d", "Code3=4", "Cur=3",
                          "[FindGKSL]", "Attempts=3"}));
  {
    TFastIniFile ini(path);
    TSimulatorState state = LoadSimulatorState(ini);
    ASSERT_EQ(state.Controls.CustomLiftBreaks.Count(), 4);
    EXPECT_EQ(state.Controls.CustomLiftBreaks.Selected(), 3);
    EXPECT_TRUE(state.Controls.LiftBreaks[0]);
    // The two deletions leave b and c, which the save renumbers from 0 with Cur=0. The old Text2,
    // Code2, Text3 and Code3 keys must not remain.
    ASSERT_TRUE(state.Controls.CustomLiftBreaks.DeleteSelected());
    ASSERT_TRUE(state.Controls.CustomLiftBreaks.DeleteSelected());
    SaveSimulatorState(ini, state);
  }
  const std::string bytes = ReadBytes(path);
  // Slicing from [LiftBreak] to [LIFT] works because LIFT follows LiftBreak in the saved order;
  // the slice shows flag keys first, then Text and Code pairs, then Cur.
  const std::string section = bytes.substr(bytes.find("[LiftBreak]"));
  EXPECT_EQ(section.substr(0, section.find("[LIFT]")),
            Lines({"[LiftBreak]", "0=1",     "1=0",     "2=0",     "3=0",     "4=0",  "5=0",
                   "6=0",         "7=0",     "8=0",     "9=0",     "10=0",    "11=0", "12=0",
                   "13=0",        "Text0=b", "Code0=2", "Text1=c", "Code1=3", "Cur=0"}));
  // Sections and keys that the state does not own keep their content.
  EXPECT_NE(bytes.find("[FindGKSL]\r\nAttempts=3\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("[SETUP]\r\nPage=1\r\n"), std::string::npos);
}

// Each case writes a file with one key and checks one property of the loaded state, so every other
// value falls back to its default.
TEST(LiftSettings, JunkValues) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    std::function<bool(const TSimulatorState&)> check;
  };
  using S = const TSimulatorState&;
  // In SETUP, Regim above 6 becomes 6, any negative becomes kNoMode, and text or empty becomes 0.
  // Floor is clamped to -10..100. Flags read non-numeric text as false even where the default is
  // true, and any nonzero number as true. SerNum 99999999999 keeps its low 32 bits: 99999999999 -
  // 23 * 4294967296 = 1215752191. Alarm keys beyond 7 are ignored, and Cur=0 with an empty custom
  // list selects nothing.
  const Case cases[] = {
      {"SETUP", "Regim", "9", [](S s) { return s.Controls.Regim == 6; }},
      {"SETUP", "Regim", "-5", [](S s) { return s.Controls.Regim == kNoMode; }},
      {"SETUP", "Regim", "-1", [](S s) { return s.Controls.Regim == kNoMode; }},
      {"SETUP", "Regim", "abc", [](S s) { return s.Controls.Regim == 0; }},
      {"SETUP", "Regim", "", [](S s) { return s.Controls.Regim == 0; }},
      {"SETUP", "Floor", "500", [](S s) { return s.Controls.Floor == 100; }},
      {"SETUP", "Floor", "-2147483648", [](S s) { return s.Controls.Floor == -10; }},
      {"SETUP", "Floor", "-3", [](S s) { return s.Controls.Floor == -3; }},
      {"SETUP", "TO", "yes", [](S s) { return !s.Controls.State.TO; }},
      {"SETUP", "MissKey", "2", [](S s) { return s.Controls.State.MissKey; }},
      {"SETUP", "NoAlarm", " 0x1", [](S s) { return !s.Controls.NoAlarm; }},
      {"SETUP", "ImitEnable", "-1", [](S s) { return s.ImitEnable; }},
      {"SETUP", "SerNum", "99999999999", [](S s) { return s.Identity.SerNum == 1215752191; }},
      {"Alarm", "7", "1", [](S s) { return s.Controls.Alarms[7]; }},
      {"Alarm", "8", "1", [](S s) { return s.Controls.Alarms == std::array<bool, kAlarmCount>{}; }},
      {"LiftBreak", "13", "1", [](S s) { return s.Controls.LiftBreaks[13]; }},
      {"LiftBreak", "Cur", "0",
       [](S s) { return s.Controls.CustomLiftBreaks.Selected() == kNoSelection; }},
      {"LIFT", "FloorCount", "0", [](S s) { return s.Lift.FloorCount == 5; }},
      {"LIFT", "FloorCount", "-40", [](S s) { return s.Lift.FloorCount == 5; }},
      {"LIFT", "FloorCount", "100000", [](S s) { return s.Lift.FloorCount == 100; }},
      {"LIFT", "FloorCount", "16", [](S s) { return s.Lift.FloorCount == 16; }},
      {"LIFT", "Floor", "99", [](S s) { return s.Lift.Floor == 12 && s.Lift.TargetFloor == 12; }},
      {"LIFT", "Floor", "-2147483648",
       [](S s) { return s.Lift.Floor == 1 && s.Lift.TargetFloor == 1; }},
      {"LIFT", "Floor", "7", [](S s) { return s.Lift.Floor == 7 && s.Lift.TargetFloor == 7; }},
      {"LIFT", "Y", "abc", [](S s) { return s.Lift.Y == 0.0 && s.Lift.TargetY == 0.0; }},
      {"LIFT", "Y", "19.2", [](S s) { return s.Lift.Y == 19.2 && s.Lift.TargetY == 19.2; }},
      {"LIFT", "Velocity", "2,5", [](S s) { return s.Lift.Velocity == 2.0; }},
      {"LIFT", "Velocity", "", [](S s) { return s.Lift.Velocity == 0.0; }},
      {"LIFT", "Procent", "-20", [](S s) { return s.Lift.Procent == -20; }},
      {"LIFT", "MoveTo", "x", [](S s) { return s.Lift.MoveTo == 0; }},
      {"Disp", "Floor", "0", [](S s) { return !s.Disp.Floor && s.Disp.Alarm; }},
  };
  // In LIFT, FloorCount is clamped to 5..100, and Floor to 1..FloorCount (12 by default). Y and
  // Velocity stop at the first invalid character, so 2,5 gives 2.0 and empty gives 0.0. Procent
  // keeps -20, and MoveTo reads text as 0 rather than its default 20.
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder.File("Trevolk.ini");
    WriteBytes(path, std::string("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
    const TFastIniFile ini(path);
    // The message names the failing case.
    EXPECT_TRUE(c.check(LoadSimulatorState(ini))) << c.section << " " << c.key << "=" << c.value;
  }
}

}  // namespace
