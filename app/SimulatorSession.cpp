/*
 * Ties one lift's state, its register image, the imitation and the link together. Load fills
 * state_ from the settings and brings the registers up to date. Every imitation call that returns
 * a result passes through Applied, which copies the changed control groups into the registers and
 * keeps the newest status text. The link calls forward to link_, which reads registers_ directly.
 */
#include "app/SimulatorSession.h"

#include <utility>

#include "app/ImitationRandom.h"
#include "app/ImitationRegisters.h"
#include "app/LiftRegisters.h"

namespace {

// With no random source given, the imitation gets one seeded from the clock.
std::unique_ptr<TImitationRandom> RandomOrClock(std::unique_ptr<TImitationRandom> random) {
  return random ? std::move(random) : std::make_unique<TClockSeededRandom>();
}

}  // namespace

TSimulatorSession::TSimulatorSession(TUiCall& ui, TLinkDisplay* display,
                                     std::unique_ptr<TImitationRandom> random)
    : imitation_(RandomOrClock(std::move(random))), link_(registers_, ui, display) {}

// The link is stopped first, so its thread no longer reads the register image while the members
// are destroyed.
TSimulatorSession::~TSimulatorSession() { link_.StopLink(); }

// A stop check stays true once it said stop: asking it once more covers a list it cut short.
bool TSimulatorSession::Load(const TFastIniFile& settings, const TStopCheck& stopRequested) {
  // The order matters: state first, then identity registers 0..3 from it, then the control
  // registers from the loaded controls.
  state_ = LoadSimulatorState(settings, stopRequested);
  SetLiftIdentity(registers_, state_.Identity);
  RefreshRegisters(registers_, state_.Controls);
  // An empty stop check never asks to stop, so Load then always returns true.
  return !(stopRequested && stopRequested());
}

void TSimulatorSession::ReloadIdentity(const TFastIniFile& settings) {
  state_.Identity = ReadLiftIdentity(settings);
  SetLiftIdentity(registers_, state_.Identity);
}

void TSimulatorSession::Save(TFastIniFile& settings) const { SaveSimulatorState(settings, state_); }

void TSimulatorSession::StartLink() { link_.StartLink(); }

void TSimulatorSession::StartLink(const TLinkSettings& settings, const std::string& workFolder) {
  link_.StartLink(settings, workFolder);
}

void TSimulatorSession::StopLink() { link_.StopLink(); }

TImitationResult TSimulatorSession::Start() { return Applied(imitation_.Start(state_.ImitEnable)); }

TImitationResult TSimulatorSession::ShaftDrawn(std::uint32_t now) {
  return Applied(imitation_.ShaftDrawn(now, state_.Lift));
}

TImitationResult TSimulatorSession::Tick(std::uint32_t now) {
  return Applied(
      imitation_.Timer1Tick(now, state_.Controls, state_.Lift, state_.Disp, state_.ImitEnable));
}

TImitationResult TSimulatorSession::ImitEnableClicked(bool ticked) {
  // The flag is set before the imitation runs, so later Tick, ShaftClicked and Resting calls see
  // the new value.
  state_.ImitEnable = ticked;
  return Applied(imitation_.ImitEnableClicked(ticked, state_.Lift));
}

TImitationResult TSimulatorSession::LiftOkClicked() { return Applied(imitation_.LiftOkClicked()); }

TLiftSetupResult TSimulatorSession::ApplyLiftSetup(std::uint32_t now, const TLiftSetupTexts& typed,
                                                   char decimalSeparator) {
  TLiftSetupResult applied = imitation_.ApplyLiftSetup(now, typed, state_.Lift, decimalSeparator);
  // Only the view part of the setup result goes through Applied; the rest is returned as the
  // imitation made it.
  applied.View = Applied(std::move(applied.View));
  return applied;
}

// No result is returned and the registers are not refreshed here; the next Tick carries any
// change.
void TSimulatorSession::ShaftClicked(std::uint32_t now, int y) {
  imitation_.ShaftClicked(now, state_.Lift, y, state_.ImitEnable);
}

void TSimulatorSession::ControlsChanged(unsigned groups) {
  // A result holding only ChangedGroups makes ApplyToRegisters copy just those groups from the
  // controls.
  TImitationResult changed;
  changed.ChangedGroups = groups;
  ApplyToRegisters(changed, state_.Controls, registers_);
}

bool TSimulatorSession::Resting() const {
  return imitation_.Resting(state_.Lift, state_.ImitEnable);
}

// The registers follow the controls the imitation changed; the status text is kept for callers
// that show it later.
TImitationResult TSimulatorSession::Applied(TImitationResult result) {
  ApplyToRegisters(result, state_.Controls, registers_);
  // StatusText is optional; when a result carries none, the previous text stays.
  if (result.StatusText) statusText_ = *result.StatusText;
  return result;
}
