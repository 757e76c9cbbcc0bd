/*
 * Reads the finder's options, the settings path and the DIN password, taking each setting from the
 * command line first when it is given. The settings file is opened only when it is an existing
 * regular file. Otherwise every read returns its fallback, so a missing path behaves like an empty
 * file.
 */
#include "tools/gksl/GkslSettings.h"

#include <filesystem>
#include <memory>

#include "app/SettingsFile.h"
#include "gateway/FinderInput.h"
#include "gateway/RemoteConfig.h"
#include "support/Fastini.h"
#include "support/NumberText.h"

namespace {

// The engine creates a settings file it cannot find: a missing file is not opened at all.
std::unique_ptr<TFastIniFile> OpenForReading(const std::string& path) {
  std::error_code error;
  // A path that is absent, not a regular file or cannot be examined gives null, and Read then
  // returns its fallbacks.
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  return std::make_unique<TFastIniFile>(path);
}

std::string Read(const TFastIniFile* ini, const char* section, const char* key,
                 const std::string& fallback) {
  return ini == nullptr ? fallback : ini->ReadString(section, key, fallback);
}

// A port that is no port keeps the service's own.
std::uint16_t SettingsPort(const TFastIniFile* ini) {
  const int port = TextToInt(Read(ini, kFinderSection, "UdpPort", std::to_string(kZelvorPort)));
  // Out-of-range values fall back, so 0 or 70000 give kZelvorPort while 4002 is kept.
  return port >= 1 && port <= 65535 ? static_cast<std::uint16_t>(port) : kZelvorPort;
}

}  // namespace

TZelvorOptions ResolveOptions(const TGkslOptions& options, const std::string& settingsPath) {
  const auto ini = OpenForReading(settingsPath);
  TZelvorOptions resolved;
  // value_or always evaluates its argument, so the file is read even when the option is given; the
  // option only decides which value wins.
  resolved.localAddress =
      options.Interface.value_or(Read(ini.get(), kSetupSection, "LocalNetInterface", "0.0.0.0"));
  resolved.broadcastAddress = options.Broadcast.value_or(
      Read(ini.get(), kFinderSection, "BroadcastAddress", kZelvorBroadcast));
  resolved.servicePort = options.Port.value_or(SettingsPort(ini.get()));
  const std::string timeout = std::to_string(kDefaultTimeOutUdp);
  const std::string attempts = std::to_string(kDefaultAttempts);
  resolved.timeOutUdp = TimeOutFromText(
      options.Timeout.value_or(Read(ini.get(), kFinderSection, "TimeOutUdp", timeout)));
  resolved.attempts = AttemptsFromText(
      options.Attempts.value_or(Read(ini.get(), kFinderSection, "Attempts", attempts)));
  return resolved;
}

std::string SettingsPath(const TGkslOptions& options, const std::string& workFolder) {
  return options.Settings.value_or(workFolder + kSettingsFileName);
}

std::string DinPassword(const TGkslOptions& options, const std::string& settingsPath) {
  // The file is opened only when no password option was given.
  if (options.Password) return *options.Password;
  const auto ini = OpenForReading(settingsPath);
  return Read(ini.get(), kFinderSection, kDinPasswordKey, "");
}
