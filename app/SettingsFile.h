// The simulator's settings file: its name, the name of the work folder it lives in, and the
// sections of it that the simulator reads and writes.
#pragma once

inline constexpr const char* kSettingsFileName = "Trevolk.ini";
inline constexpr const char* kWorkFolderName = "Trevolk";

inline constexpr const char* kSetupSection = "SETUP";
inline constexpr const char* kAlarmSection = "Alarm";
inline constexpr const char* kLiftBreakSection = "LiftBreak";
inline constexpr const char* kLiftSection = "LIFT";
inline constexpr const char* kDispSection = "Disp";
inline constexpr const char* kSkinSection = "Skin";
