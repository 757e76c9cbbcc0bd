/*
 * Turns section SETUP into the settings dialog's fields, and stores them back when OK is pressed.
 * Reading turns numbers shown in edit boxes into text and clamps up-down values to the controls'
 * ranges. Storing compares each link key with the file, or with the program-wide value, and writes
 * only what changed. Each change sets RestartNeeded. The lift identity keys are written every time
 * and never set it.
 */
#include "app/SetupLogic.h"

#include <algorithm>

#include "app/LiftSettings.h"
#include "support/Fastini.h"
#include "support/NumberText.h"

namespace {

// A stored Timeout of 10 opens as 30 and 40000 opens as 32767, as the up-down control would hold
// them.
int ClampTimeout(int seconds) { return std::clamp(seconds, kSetupTimeoutMin, kSetupTimeoutMax); }
int ClampIdentity(int value) { return std::clamp(value, kSetupIdentityMin, kSetupIdentityMax); }

// Stores the value when it differs from the stored one; true when it did.
bool StoreChangedText(TFastIniFile& ini, const char* key, const char* defaultValue,
                      const std::string& value) {
  // A missing key compares as its default. So a field left at its default writes nothing and does
  // not ask for a restart; TcpPort 4001 with no key is one example.
  if (ini.ReadString(kSetupSection, key, defaultValue) == value) return false;
  ini.WriteString(kSetupSection, key, value);
  return true;
}

bool StoreChangedInteger(TFastIniFile& ini, const char* key, int defaultValue, int value) {
  if (ini.ReadInteger(kSetupSection, key, defaultValue) == value) return false;
  ini.WriteInteger(kSetupSection, key, value);
  return true;
}

bool StoreChangedBool(TFastIniFile& ini, const char* key, bool defaultValue, bool value) {
  if (ini.ReadBool(kSetupSection, key, defaultValue) == value) return false;
  ini.WriteBool(kSetupSection, key, value);
  return true;
}

bool StoreLocalInterface(TFastIniFile& ini, const std::string& text, std::string& localAddress) {
  if (text == EffectiveLocalAddress(localAddress)) return false;
  localAddress = text;
  ini.WriteString(kSetupSection, "LocalNetInterface", text);
  return true;
}

// The box is compared with the program-wide flag, not with the file's Debug key.
bool StoreDebug(TFastIniFile& ini, bool checked, bool& debug) {
  if (checked == debug) return false;
  debug = checked;
  ini.WriteBool(kSetupSection, "Debug", checked);
  return true;
}

}  // namespace

std::string EffectiveLocalAddress(const std::string& localAddress) {
  return localAddress.empty() ? kAnyLocalAddress : localAddress;
}

TSetupFields ReadSetupFields(const TFastIniFile* ini, const std::string& localAddress, bool debug) {
  TSetupFields fields;
  fields.LocalNetInterface = EffectiveLocalAddress(localAddress);
  fields.Debug = debug;
  // With no file, every read goes to this empty file object, so each key yields its default.
  const TFastIniFile empty("", true);
  const TFastIniFile& file = ini ? *ini : empty;

  fields.TcpAdr = file.ReadString(kSetupSection, "TcpAdr", kDefaultTcpAdr);
  fields.TcpPort = IntToText(file.ReadInteger(kSetupSection, "TcpPort", kDefaultTcpPort));
  fields.SlaveAdr = IntToText(file.ReadInteger(kSetupSection, "SlaveAdr", kDefaultSlaveAdr));
  const TLiftIdentity identity = ReadLiftIdentity(file);
  fields.Prod = ClampIdentity(identity.Prod);
  fields.Type = ClampIdentity(identity.Type);
  fields.SerNum = IntToText(identity.SerNum);
  fields.EnableTimeout = file.ReadBool(kSetupSection, "EnableTimeout", kDefaultEnableTimeout);
  fields.Timeout = ClampTimeout(file.ReadInteger(kSetupSection, "Timeout", kDefaultTimeout));
  return fields;
}

bool StoreSetupFields(TFastIniFile& ini, const TSetupFields& fields, std::string& localAddress,
                      bool& debug) {
  // The |= operator does not short-circuit, so every key in the sequence is compared and stored
  // even after an earlier one has set restart.
  bool restart = false;
  restart |= StoreChangedText(ini, "TcpAdr", kDefaultTcpAdr, fields.TcpAdr);
  restart |= StoreChangedInteger(ini, "TcpPort", kDefaultTcpPort, TextToInt(fields.TcpPort));
  restart |= StoreLocalInterface(ini, fields.LocalNetInterface, localAddress);
  restart |= StoreDebug(ini, fields.Debug, debug);
  restart |= StoreChangedInteger(ini, "SlaveAdr", kDefaultSlaveAdr, TextToInt(fields.SlaveAdr));
  // Prod, Type and SerNum are written whether or not they changed, and never affect the result.
  ini.WriteInteger(kSetupSection, "Prod", ClampIdentity(fields.Prod));
  ini.WriteInteger(kSetupSection, "Type", ClampIdentity(fields.Type));
  ini.WriteInteger(kSetupSection, "SerNum", TextToInt(fields.SerNum));
  restart |= StoreChangedBool(ini, "EnableTimeout", kDefaultEnableTimeout, fields.EnableTimeout);
  // The value is clamped before the comparison. A stored 10 against a field of 10 compares 10 with
  // 30, so 30 is written and a restart is asked for.
  restart |= StoreChangedInteger(ini, "Timeout", kDefaultTimeout, ClampTimeout(fields.Timeout));
  return restart;
}
