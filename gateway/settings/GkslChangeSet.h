// What the "ГКСЛ-Е" settings dialog hands back besides its edited record: one flag per setting,
// set when the setting's bytes in the edited record differ from the gateway's record. The
// remote configuration writes exactly the flagged settings, in the order of the fields below.
#pragma once

#include <array>

struct TGkslChangeSet {
  bool Text = false;
  bool Login = false;
  bool Password = false;
  bool Ip = false;
  bool SubNetMask = false;
  bool GateWay = false;
  std::array<bool, 4> NetIp{};    // access entries 1 to 4, address
  std::array<bool, 4> NetMask{};  // access entries 1 to 4, mask
  bool BaudVal = false;
  bool TcpActivity = false;
  bool NetFlag = false;  // DHCP; counts only while its box is shown
  bool Flags = false;    // the serial flags byte as a whole: written when set
  // Parts of the serial flags byte, for the report after the byte was written.
  bool FlagKind = false;       // bit 0, RS-232 / RS-485
  bool FlagStopBits = false;   // bit 1
  bool FlagParity = false;     // bits 2-3
  bool FlagTelnet = false;     // bit 4
  bool FlagBroadcast = false;  // bit 5
  bool FlagDebug = false;      // bit 6
  bool FlagRtsCts = false;     // bit 7
  bool SymbolGap = false;
  bool Disable4001 = false;
  bool EnableUDP = false;  // counts only while its box is shown
  bool Mac = false;

  bool Any() const {
    for (int k = 0; k < 4; ++k)
      if (NetIp[k] || NetMask[k]) return true;
    return Text || Login || Password || Ip || SubNetMask || GateWay || BaudVal || TcpActivity ||
           NetFlag || Flags || SymbolGap || Disable4001 || EnableUDP || Mac;
  }
};
