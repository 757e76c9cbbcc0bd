// One simulated lift from start to end, for the main window and trevolk-headless alike: its state
// loaded from the settings, the register image the link answers from, the link, the imitation's
// 50 ms ticks and the save at closing.
//
// It owns no widgets and prints nothing. Every call returns what changed and has already brought
// the registers up to date; the caller shows the rest (the window adapts its widgets, the headless
// lift prints the link's texts). All calls come from the thread that owns the session; the link
// thread only reads the register image and reaches the display through the UI-call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Imitation.h"
#include "app/LiftSettings.h"
#include "app/LinkControl.h"
#include "modbus/RegisterImage.h"
#include "support/StopCheck.h"

class TFastIniFile;
class TImitationRandom;
class TLinkDisplay;
class TUiCall;

class TSimulatorSession {
public:
  static constexpr std::uint32_t kTimerPeriodMs = 50;  // Timer1

  // The UI-call and the display serve the link thread; both must outlive the session. Without a
  // random source the imitation seeds its own from the clock.
  TSimulatorSession(TUiCall& ui, TLinkDisplay* display,
                    std::unique_ptr<TImitationRandom> random = nullptr);
  ~TSimulatorSession();
  TSimulatorSession(const TSimulatorSession&) = delete;
  TSimulatorSession& operator=(const TSimulatorSession&) = delete;

  // Start-up: the lift's state from the settings, and registers 0..41 from it. False when
  // stopRequested says stop by the end of the load: a long fault list may then be cut short, and
  // saving the state would lose the rest of it.
  bool Load(const TFastIniFile& settings, const TStopCheck& stopRequested = {});
  // Registers 0..3 again, once the settings dialog stored the lift's identity.
  void ReloadIdentity(const TFastIniFile& settings);
  // Closing: the lift's state into the settings, in the file's order.
  void Save(TFastIniFile& settings) const;

  // The link on the register image: with the program's Settings and WorkFolder(), or as given.
  void StartLink();
  void StartLink(const TLinkSettings& settings, const std::string& workFolder);
  void StopLink();
  TLinkControl& Link() { return link_; }
  const TLinkControl& Link() const { return link_; }

  // The imitation in the order a program runs it: Start once loaded (status panel 2 says when it
  // is off), ShaftDrawn whenever the shaft is drawn (the first time stands for the first show:
  // the motion clock starts there), then Tick every kTimerPeriodMs.
  TImitationResult Start();
  TImitationResult ShaftDrawn(std::uint32_t now);
  TImitationResult Tick(std::uint32_t now);

  // The handlers of the tab " Имитатор ".
  TImitationResult ImitEnableClicked(bool ticked);
  TImitationResult LiftOkClicked();
  TLiftSetupResult ApplyLiftSetup(std::uint32_t now, const TLiftSetupTexts& typed,
                                  char decimalSeparator);
  void ShaftClicked(std::uint32_t now, int y);

  // A control changed by hand: the registers of those groups (TControlGroup bits).
  void ControlsChanged(unsigned groups);

  // True while a tick can change nothing: the imitation is off and the cab stands level at its
  // floor, shown where it is. Only the calls above (Tick aside) end it.
  bool Resting() const;

  TSimulatorState& State() { return state_; }
  const TSimulatorState& State() const { return state_; }
  const RegisterImage& Registers() const { return registers_; }
  const TImitation& Imitation() const { return imitation_; }
  // Status panel 2 as the imitation last set it.
  const std::string& StatusText() const { return statusText_; }

private:
  TImitationResult Applied(TImitationResult result);

  RegisterImage registers_{};
  TSimulatorState state_;
  TImitation imitation_;
  TLinkControl link_;  // after the registers: stopped before they go
  std::string statusText_;
};
