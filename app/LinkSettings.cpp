/*
 * Reads the link settings from SETUP; a null file gives all defaults, and any missing key keeps
 * its default.
 */
#include "app/LinkSettings.h"

#include <algorithm>

#include "app/SettingsFile.h"
#include "support/Fastini.h"

TLinkSettings ReadLinkSettings(const TFastIniFile* settings) {
  TLinkSettings link;
  if (!settings) return link;
  link.Debug = settings->ReadBool(kSetupSection, "Debug", link.Debug);
  link.TcpAdr = settings->ReadString(kSetupSection, "TcpAdr", link.TcpAdr);
  link.TcpPort =
      static_cast<std::uint16_t>(settings->ReadInteger(kSetupSection, "TcpPort", link.TcpPort));
  link.SlaveAdr = settings->ReadInteger(kSetupSection, "SlaveAdr", link.SlaveAdr);
  link.EnableTimeout = settings->ReadBool(kSetupSection, "EnableTimeout", link.EnableTimeout);
  const int timeout =
      settings->ReadInteger(kSetupSection, "Timeout", static_cast<int>(link.Timeout));
  // Raised to kLinkTimeoutMin before the unsigned cast, so a negative value cannot wrap.
  link.Timeout = static_cast<std::uint32_t>(std::max(timeout, kLinkTimeoutMin));
  return link;
}
