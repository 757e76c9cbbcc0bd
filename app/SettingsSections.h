// The sections of "Trevolk.ini" that the simulator reads and writes.
#pragma once

inline constexpr const char* kSetupSection = "SETUP";
inline constexpr const char* kAlarmSection = "Alarm";
inline constexpr const char* kLiftBreakSection = "LiftBreak";
inline constexpr const char* kLiftSection = "LIFT";
inline constexpr const char* kDispSection = "Disp";
inline constexpr const char* kSkinSection = "Skin";
