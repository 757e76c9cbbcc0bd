// The "ГКСЛ-Е" settings dialog without its window: whole sessions from a gateway's record through
// the user's edits to OK, with the change set and edited record they give.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "gateway/settings/GkslESetCore.h"
#include "gateway/settings/GkslSettingsText.h"
#include "support/Codec1251.h"
#include "test/gateway/SampleRecords.h"

namespace {

// Returns the sample GKSL-E record with the given minor version, 7 unless asked otherwise, so
// sessions that say nothing of the version get 7.
ZEL_FIND_INFO_GKSL Gateway(int minor = 7) { return SampleGateway(minor); }

// The names of the set flags, in the order of the change set.
std::string Changed(const TGkslChangeSet& c) {
  // Joins the names of the set flags with single spaces, in a fixed order with NetIp and NetMask
  // interleaved per entry, so a session's expected string must list them in this order. Any() must
  // agree with whether any name was added.
  std::string names;
  const auto add = [&](bool on, const std::string& name) {
    if (on) names += (names.empty() ? "" : " ") + name;
  };
  add(c.Text, "Text");
  add(c.Login, "Login");
  add(c.Password, "Password");
  add(c.Ip, "Ip");
  add(c.SubNetMask, "SubNetMask");
  add(c.GateWay, "GateWay");
  for (int k = 0; k < 4; ++k) {
    add(c.NetIp[k], "NetIp" + std::to_string(k + 1));
    add(c.NetMask[k], "NetMask" + std::to_string(k + 1));
  }
  add(c.BaudVal, "BaudVal");
  add(c.TcpActivity, "TcpActivity");
  add(c.NetFlag, "NetFlag");
  add(c.Flags, "Flags");
  add(c.FlagKind, "Kind");
  add(c.FlagStopBits, "StopBits");
  add(c.FlagParity, "Parity");
  add(c.FlagTelnet, "Telnet");
  add(c.FlagBroadcast, "Broadcast");
  add(c.FlagDebug, "Debug");
  add(c.FlagRtsCts, "RtsCts");
  add(c.SymbolGap, "SymbolGap");
  add(c.Disable4001, "Disable4001");
  add(c.EnableUDP, "EnableUDP");
  add(c.Mac, "Mac");
  EXPECT_EQ(c.Any(), !names.empty());
  return names;
}

using Record = ZEL_FIND_INFO_GKSL;

// One dialog session: how the gateway's record differs from the sample, what the user does after
// loading, the change set expected after OK, and optional checks afterwards.
struct Session {
  const char* name;
  std::function<void(Record&)> gateway;       // changes to the gateway's record
  std::function<void(TGkslESetCore&)> edits;  // what the user does before OK
  std::string changed;                        // the change set after OK
  std::function<void(const TGkslESetCore&)> check = {};
};

// Changes the controls, then runs EditTcpActivityChange, as the dialog would on a change event.
void Edit(TGkslESetCore& d, const std::function<void(TGkslESetValues&)>& change) {
  change(d.Values());
  d.EditTcpActivityChange();
}

// SessionTest runs each entry on a fresh sample record. An empty gateway or edits function means
// no change at that step.
const Session kSessions[] = {
    {"untouched", {}, {}, ""},
    {"every field read back unchanged", {}, [](auto& d) { d.UpdateChanges(); }, ""},
    {"divisor 53 shows 115740 under 115200 and stays", [](Record& r) { r.SetBaudVal(53); },
     [](auto& d) {
       // Divisor 53 selects item 11, though the box shows 115740. UpdateChanges rewrites the box
       // to the item's 115200 without counting a change, and the divisor stays 53, the same
       // divisor that choosing item 11 gives in the next session.
       EXPECT_EQ(d.Values().RadioGroupBaud, 11);
       EXPECT_EQ(d.Values().EditBaudVal, "115740");
       d.UpdateChanges();
       EXPECT_EQ(d.Values().EditBaudVal, "115200");
     },
     "", [](auto& d) { EXPECT_EQ(d.EditedRecord().BaudVal(), 53); }},
    {"a listed rate replaces what is typed",
     {},
     [](auto& d) { Edit(d, [](auto& v) { v.EditBaudVal = "1234"; }); },
     "",
     [](auto& d) { EXPECT_EQ(d.Values().EditBaudVal, "9600"); }},
    {"another listed rate",
     {},
     [](auto& d) { Edit(d, [](auto& v) { v.RadioGroupBaud = 11; }); },
     "BaudVal",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().BaudVal(), 53); }},
    {"a divisor of no listed rate: \"Другая\" and the typed rate",
     [](Record& r) { r.SetBaudVal(100); },
     [](auto& d) {
       // Divisor 100 is shown as 61881 under the "other" item, and typing 19200 then gives divisor
       // 324.
       EXPECT_EQ(d.Values().RadioGroupBaud, kBaudOtherItem);
       EXPECT_EQ(d.Values().EditBaudVal, "61881");
       Edit(d, [](auto& v) { v.EditBaudVal = "19200"; });
     },
     "BaudVal", [](auto& d) { EXPECT_EQ(d.EditedRecord().BaudVal(), 324); }},
    {"a rate whose divisor would not fit 16 bits is raised to 96",
     {},
     [](auto& d) {
       // 50 is raised to 96 and gives 65103, the same divisor the empty text gives in the next
       // session.
       Edit(d, [](auto& v) {
         v.RadioGroupBaud = kBaudOtherItem;
         v.EditBaudVal = "50";
       });
     },
     "BaudVal",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().BaudVal(), 65103); }},
    {"empty rate text counts as the lowest rate",
     {},
     [](auto& d) {
       Edit(d, [](auto& v) {
         v.RadioGroupBaud = kBaudOtherItem;
         v.EditBaudVal = "";
       });
     },
     "BaudVal",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().BaudVal(), 65103); }},
    {"a rate above the clock gives divisor 0",
     {},
     [](auto& d) {
       // A typed rate this high is stored as divisor 0.
       Edit(d, [](auto& v) {
         v.RadioGroupBaud = kBaudOtherItem;
         v.EditBaudVal = "9000000";
       });
     },
     "BaudVal",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().BaudVal(), 0); }},
    {"divisor 65535 shows 95 and is kept", [](Record& r) { r.SetBaudVal(65535); },
     [](auto& d) {
       // At the top end, divisor 65535 shows 95 and survives UpdateChanges unchanged.
       EXPECT_EQ(d.Values().EditBaudVal, "95");
       d.UpdateChanges();
     },
     "", [](auto& d) { EXPECT_EQ(d.EditedRecord().BaudVal(), 65535); }},
    {"identifier starting with 0xFF shows empty and stays unchanged",
     [](Record& r) { r.bytes[36] = 0xFF; },
     [](auto& d) {
       // 0xFF at byte 36, the first identifier byte, shows an empty text that UpdateChanges does
       // not count as a change. Typing any text afterwards does count, as the next session shows.
       EXPECT_EQ(d.Values().EditText, "");
       d.UpdateChanges();
     },
     ""},
    {"identifier starting with 0xFF, then typed", [](Record& r) { r.bytes[36] = 0xFF; },
     [](auto& d) { Edit(d, [](auto& v) { v.EditText = "A"; }); }, "Text"},
    {"text longer than 15 characters is cut",
     {},
     [](auto& d) { Edit(d, [](auto& v) { v.EditText = "Лифт подъезда 12345"; }); },
     "Text",
     [](auto& d) {
       // The 19 characters are cut to 15, and the zero lands at byte 51, the last byte of the
       // 16-byte field that starts at 36.
       EXPECT_EQ(d.EditedRecord().Text(), "Лифт подъезда 1");
       EXPECT_EQ(d.EditedRecord().bytes[51], 0);
     }},
    {"full-width text kept while its edit holds it",
     [](Record& r) {
       // The text fills all 16 bytes and the login all 8, with no zero in either. The next session
       // shows that an edited full login keeps only 7 characters and a zero.
       r.SetText("ABCDEFGHIJKLMNOP");
       r.SetLogin("12345678");
     },
     [](auto& d) {
       // Loaded whole, the 16-character text is written back byte for byte, with 'P' still at byte
       // 51.
       EXPECT_EQ(d.Values().EditText, "ABCDEFGHIJKLMNOP");
       d.UpdateChanges();
     },
     "", [](auto& d) { EXPECT_EQ(d.EditedRecord().bytes[51], 'P'); }},
    {"full-width login edited is stored as 7 characters and a zero",
     [](Record& r) { r.SetLogin("12345678"); },
     [](auto& d) { Edit(d, [](auto& v) { v.EditLogin = "123456789"; }); }, "Login",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().Login(), "1234567"); }},
    {"text shorter keeps the bytes after its zero",
     {},
     [](auto& d) { Edit(d, [](auto& v) { v.EditText = "Lif"; }); },
     "Text",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().bytes[36 + 5], '7'); }},
    {"addresses and MAC",
     {},
     [](auto& d) {
       // The IP, gateway and MAC edits each set their own flag, and the MAC's last byte lands at
       // byte 11.
       Edit(d, [](auto& v) {
         v.EditIP = "192.168.1.201";
         v.EditGateway = "192.168.1.254";
         v.EditMAC = "00-1A-2B-3C-4D-5F";
       });
     },
     "Ip GateWay Mac",
     [](auto& d) {
       EXPECT_EQ(IpToStr(d.EditedRecord().Ip()), "192.168.1.201");
       EXPECT_EQ(d.EditedRecord().bytes[11], 0x5F);
     }},
    {"an unparsable address converts and counts",
     {},
     [](auto& d) { Edit(d, [](auto& v) { v.EditSubNetMask = "255.255.x"; }); },
     "SubNetMask",
     [](auto& d) { EXPECT_EQ(IpToStr(d.EditedRecord().SubNetMask()), "255.255.0.0"); }},
    {"time-out keeps its low 16 bits",
     {},
     [](auto& d) { Edit(d, [](auto& v) { v.EditTcpActivity = "70000"; }); },
     "TcpActivity",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().TcpActivity(), 4464); }},
    {"serial flags: each part flagged",
     {},
     [](auto& d) {
       // Kind, parity and debug each raise their own flag and also Flags, whose value becomes 0x79
       // (0x30|0x01|0x08|0x40).
       Edit(d, [](auto& v) {
         v.RGKind = 1;
         v.RGParity = 2;
         v.CheckBoxDebug = true;
       });
     },
     "Flags Kind Parity Debug",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().Flags(), 0x30 | 0x01 | 0x08 | 0x40); }},
    {"stop bits and RTS/CTS",
     {},
     [](auto& d) {
       // Stop bits and RTS/CTS likewise add their own names after Flags.
       Edit(d, [](auto& v) {
         v.CheckBoxAddStop = true;
         v.CheckBoxRtsCts = true;
       });
     },
     "Flags StopBits RtsCts"},
    {"symbol gap keeps its low 8 bits",
     {},
     [](auto& d) { Edit(d, [](auto& v) { v.EditSymbolGap = "260"; }); },
     "SymbolGap",
     [](auto& d) { EXPECT_EQ(d.EditedRecord().SymbolGap(), 4); }},
    {"minor version 1 hides the gap and the TCP 4001 box", [](Record& r) { r.SetVersion(1, 1); },
     [](auto& d) {
       // Minor version 1 hides four controls, and ticking the hidden UDP and DHCP boxes changes
       // nothing.
       const TGkslESetShown shown = d.Shown();
       EXPECT_FALSE(shown.GroupBoxSymbolGap);
       EXPECT_FALSE(shown.CheckBoxDisable4001);
       EXPECT_FALSE(shown.CheckBoxEnableUDP);
       EXPECT_FALSE(shown.CheckBoxDHCP);
       Edit(d, [](auto& v) {
         v.CheckBoxEnableUDP = true;
         v.CheckBoxDHCP = true;
       });
     },
     ""},
    {"minor version 6 shows the UDP box but not DHCP", [](Record& r) { r.SetVersion(1, 6); },
     [](auto& d) {
       // Version 6 shows the UDP box, which now counts, but still does not show DHCP.
       EXPECT_TRUE(d.Shown().CheckBoxEnableUDP);
       EXPECT_FALSE(d.Shown().CheckBoxDHCP);
       Edit(d, [](auto& v) {
         v.CheckBoxEnableUDP = true;
         v.CheckBoxDHCP = true;
       });
     },
     "EnableUDP", [](auto& d) { EXPECT_EQ(d.EditedRecord().EnableUDP(), 1); }},
    {"minor version 7 shows DHCP",
     {},
     [](auto& d) {
       // With the default minor version 7, DHCP is shown and is written as NetFlag 1.
       Edit(d, [](auto& v) {
         v.CheckBoxDHCP = true;
         v.CheckBoxDisable4001 = true;
       });
     },
     "NetFlag Disable4001",
     [](auto& d) {
       EXPECT_EQ(d.EditedRecord().NetFlag(), 1);
       EXPECT_EQ(d.EditedRecord().Disable4001(), 1);
     }},
    {"a box byte other than 0 or 1 is kept until the box is toggled",
     [](Record& r) {
       r.SetNetFlag(0x81);
       r.SetEnableUDP(7);
       r.SetDisable4001(0xFE);
     },
     [](auto& d) {
       // The box bytes 0x81, 7 and 0xFE read as checked, checked and unchecked. UpdateChanges
       // without any toggling writes none of them back.
       EXPECT_TRUE(d.Values().CheckBoxDHCP);
       EXPECT_TRUE(d.Values().CheckBoxEnableUDP);
       EXPECT_FALSE(d.Values().CheckBoxDisable4001);
       d.UpdateChanges();
     },
     ""},
    {"open mode with entry 1 set switches it off on OK",
     {},
     [](auto& d) {
       Edit(d, [](auto& v) { v.RadioGroupNet = 0; });
       EXPECT_FALSE(d.GridPanelVisible());
     },
     "NetIp1",
     [](auto& d) {
       EXPECT_EQ(d.EditedRecord().bytes[68], 0);
       EXPECT_EQ(d.EditedRecord().bytes[69], 0);
       EXPECT_EQ(IpToStr(d.EditedRecord().NetMask(1)), "255.0.0.0");
     }},
    {"open mode with entry 1 empty changes nothing",
     [](Record& r) { r.SetNetIp(1, StrToIp("0.0.0.0")); },
     [](auto& d) { EXPECT_EQ(d.Values().RadioGroupNet, 0); }, ""},
    {"unchecking row 3 switches off entry 3 only",
     [](Record& r) {
       for (int k = 2; k <= 4; ++k) r.SetNetIp(k, StrToIp("10." + std::to_string(k) + ".0.0"));
     },
     [](auto& d) {
       d.Values().CheckBoxNet3 = false;
       d.CheckBoxNet3Click();
       EXPECT_FALSE(d.Values().CheckBoxNet4);
       EXPECT_TRUE(d.Values().CheckBoxNet2);
     },
     "NetIp3",
     [](auto& d) {
       EXPECT_EQ(IpToStr(d.EditedRecord().NetIp(3)), "0.3.0.0");
       EXPECT_EQ(IpToStr(d.EditedRecord().NetIp(4)), "10.4.0.0");
     }},
    {"unchecking row 2 unchecks 3 and 4, and switches off entry 2 only",
     [](Record& r) {
       for (int k = 2; k <= 4; ++k) r.SetNetIp(k, StrToIp("10." + std::to_string(k) + ".0.0"));
     },
     [](auto& d) {
       // Unchecking row 2 unchecks rows 3 and 4 too, yet only NetIp2 changes, and entry 3 keeps
       // 10.3.0.0.
       d.Values().CheckBoxNet2 = false;
       d.CheckBoxNet2Click();
       EXPECT_FALSE(d.Values().CheckBoxNet3);
       EXPECT_FALSE(d.Values().CheckBoxNet4);
     },
     "NetIp2", [](auto& d) { EXPECT_EQ(IpToStr(d.EditedRecord().NetIp(3)), "10.3.0.0"); }},
    {"checking a row checks nothing else",
     {},
     [](auto& d) {
       // Checking row 3 on the sample leaves rows 2 and 4 unchecked and counts no change.
       d.Values().CheckBoxNet3 = true;
       d.CheckBoxNet3Click();
       EXPECT_FALSE(d.Values().CheckBoxNet4);
       EXPECT_FALSE(d.Values().CheckBoxNet2);
     },
     ""},
    {"a grid edit marks its row",
     {},
     [](auto& d) {
       // The grid edit marks row 2 only; with row 2's box checked, the edit is counted as
       // NetMask2.
       d.StringGrid1SetEditText(2, 2, "255.255.0.0");
       EXPECT_TRUE(d.RowChanged(2));
       EXPECT_FALSE(d.RowChanged(1));
       d.Values().CheckBoxNet2 = true;
     },
     "NetMask2"},
    {"revert puts the gateway's value back",
     {},
     [](auto& d) {
       Edit(d, [](auto& v) {
         v.EditIP = "1.2.3.4";
         v.EditText = "x";
       });
       EXPECT_EQ(d.RevertButtons()[3].name, "SpeedButtonIP");
       EXPECT_TRUE(d.RevertButtons()[3].on);
       d.SpeedButtonIPClick();
       EXPECT_EQ(d.Values().EditIP, "192.168.1.200");
       EXPECT_FALSE(d.RevertButtons()[3].on);
       d.SpeedButtonTextClick();
     },
     ""},
};

class SessionTest : public testing::TestWithParam<Session> {};

// Runs one session: the optional record change, the load, the edits and OK, then the expected
// change set and checks. The last assertion requires DeviceRecord to still equal what was loaded.
TEST_P(SessionTest, GivesItsChangeSet) {
  const Session& s = GetParam();
  Record record = Gateway();
  if (s.gateway) s.gateway(record);
  TGkslESetCore dialog;
  dialog.LoadDeviceRecord(record);
  if (s.edits) s.edits(dialog);
  const TGkslESetOk ok = dialog.BitBtnOKClick();
  EXPECT_TRUE(ok.accepted);
  EXPECT_EQ(Changed(dialog.ChangeSet()), s.changed);
  if (s.check) s.check(dialog);
  EXPECT_EQ(dialog.DeviceRecord().bytes, record.bytes);
}

// Tests are named s0, s1 and so on by index, because the session descriptions contain spaces and
// Cyrillic, which gtest test names cannot hold.
INSTANTIATE_TEST_SUITE_P(Dialog, SessionTest, testing::ValuesIn(kSessions),
                         [](const auto& info) { return "s" + std::to_string(info.index); });

// Radio item 7 is 9600, and RadioGroupNet 1 is the restricted mode, with the grid shown.
TEST(GkslESetCore, LoadsTheRecordIntoItsControls) {
  TGkslESetCore d;
  d.LoadDeviceRecord(Gateway());
  const TGkslESetValues& v = d.Values();
  EXPECT_EQ(d.Caption(), "Настройка ГКСЛ-Е   Версия: 1.7");
  EXPECT_EQ(v.EditText, "Lift 7");
  EXPECT_EQ(v.EditMAC, "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(v.RadioGroupBaud, 7);
  EXPECT_EQ(v.EditBaudVal, "9600");
  EXPECT_EQ(v.RadioGroupNet, 1);
  EXPECT_EQ(v.StringGrid1[0][1], "255.0.0.0");
  EXPECT_FALSE(v.CheckBoxNet2);
  EXPECT_TRUE(v.CheckBoxTelnet);
  EXPECT_TRUE(v.CheckBoxBroadCast);
  EXPECT_EQ(v.EditSymbolGap, "3");
  EXPECT_EQ(v.EditTcpActivity, "10");
  EXPECT_TRUE(d.GridPanelVisible());
}

// Before LoadDeviceRecord, nothing counts: an edit followed by UpdateChanges sets no flag, and the
// Telnet handler returns no warning.
TEST(GkslESetCore, NothingCountsBeforeLoadingEnds) {
  TGkslESetCore d;
  d.Values().EditIP = "1.2.3.4";
  d.UpdateChanges();
  EXPECT_FALSE(d.ChangeSet().Any());
  EXPECT_FALSE(d.CheckBoxTelnetClick());
}

TEST(GkslESetCore, RestrictedModeWithoutFirstNetworkIsRefused) {
  TGkslESetCore d;
  d.LoadDeviceRecord(Gateway());
  d.StringGrid1SetEditText(1, 1, "0.1.2.3");
  const TGkslESetOk ok = d.BitBtnOKClick();
  EXPECT_FALSE(ok.accepted);
  EXPECT_EQ(ok.warning, GkslSettingsText::NoFirstNetwork);
  d.StringGrid1SetEditText(1, 1, "10.1.2.3");
  EXPECT_TRUE(d.BitBtnOKClick().accepted);
}

// Switching Telnet off warns and sets FlagTelnet, and switching it on again gives no warning.
// Switching broadcast off warns with its own text.
TEST(GkslESetCore, WarnsWhenRemoteConfigurationIsSwitchedOff) {
  TGkslESetCore d;
  d.LoadDeviceRecord(Gateway());
  d.Values().CheckBoxTelnet = false;
  EXPECT_EQ(d.CheckBoxTelnetClick(), std::string(GkslSettingsText::TelnetOff));
  EXPECT_TRUE(d.ChangeSet().FlagTelnet);
  d.Values().CheckBoxTelnet = true;
  EXPECT_FALSE(d.CheckBoxTelnetClick());
  d.Values().CheckBoxBroadCast = false;
  EXPECT_EQ(d.CheckBoxBroadCastClick(), std::string(GkslSettingsText::BroadcastOff));
  // The TCP 4001 box shares the handler: with broadcast search off it warns again.
  d.Values().CheckBoxDisable4001 = true;
  EXPECT_EQ(d.CheckBoxBroadCastClick(), std::string(GkslSettingsText::BroadcastOff));
  EXPECT_TRUE(d.ChangeSet().Disable4001);
}

// Of the 20 marks, only the parity and MAC controls are painted, in Painted() order.
TEST(GkslESetCore, PaintsEveryChangedControl) {
  TGkslESetCore d;
  d.LoadDeviceRecord(Gateway());
  Edit(d, [](auto& v) {
    v.RGParity = 1;
    v.EditMAC = "00-00-00-00-00-01";
  });
  std::string painted;
  for (const TControlMark& mark : d.Painted())
    if (mark.on) painted += std::string(mark.name) + " ";
  EXPECT_EQ(painted, "RGParity GroupBoxMac ");
  EXPECT_EQ(d.Painted().size(), 20u);
}

// Records no gateway should send: loaded without harm, and OK without edits writes nothing.
struct Hostile {
  const char* name;
  std::function<void(Record&)> make;
};

// Each maker changes the sample record before it is loaded.
const Hostile kHostile[] = {
    {"every byte 0xFF", [](Record& r) { r.bytes.fill(0xFF); }},
    {"every byte 0", [](Record& r) { r.bytes.fill(0); }},
    {"texts without a zero",
     [](Record& r) {
       // Letters over bytes 36 to 67 leave the text and the login without a zero.
       for (int i = 36; i < 68; ++i) r.bytes[i] = 'A' + i % 26;
     }},
    {"divisor 0", [](Record& r) { r.SetBaudVal(0); }},
    {"divisor 65535", [](Record& r) { r.SetBaudVal(65535); }},
    {"divisor 65534, not given back by its rate", [](Record& r) { r.SetBaudVal(65534); }},
};

class HostileTest : public testing::TestWithParam<Hostile> {};

// Even with UpdateChanges and a text revert before OK, nothing counts. The shown text and login
// never pass 16 and 8 CP1251 bytes.
TEST_P(HostileTest, LoadsAndWritesNothing) {
  Record record = Gateway();
  GetParam().make(record);
  TGkslESetCore d;
  d.LoadDeviceRecord(record);
  d.UpdateChanges();
  d.SpeedButtonTextClick();
  EXPECT_TRUE(d.BitBtnOKClick().accepted);
  EXPECT_EQ(Changed(d.ChangeSet()), "");
  EXPECT_LE(Cp1251Length(d.Values().EditText), 16u);
  EXPECT_LE(Cp1251Length(d.Values().EditLogin), 8u);
}

INSTANTIATE_TEST_SUITE_P(Dialog, HostileTest, testing::ValuesIn(kHostile),
                         [](const auto& info) { return "h" + std::to_string(info.index); });

}  // namespace

namespace {

// Whatever bytes a gateway sends, a dialog confirmed without edits writes nothing, and its edited
// record differs from the gateway's only by the zero that an erased identifier is stored as.
TEST(GkslESetCore, AnyRecordConfirmedUntouchedWritesNothing) {
  // Uses the same seed and round count as the DIN test. Byte 36 is the identifier here, so that is
  // where 0xFF is forced and where the expected record has its zero.
  std::mt19937 random(20261212);
  for (int round = 0; round < 5000; ++round) {
    Record record;
    for (auto& byte : record.bytes) byte = static_cast<std::uint8_t>(random());
    if (round % 4 == 0) record.bytes[36] = 0xFF;
    TGkslESetCore d;
    d.LoadDeviceRecord(record);
    d.UpdateChanges();
    ASSERT_TRUE(d.BitBtnOKClick().accepted) << round;
    ASSERT_EQ(Changed(d.ChangeSet()), "") << round;
    Record expected = record;
    if (record.bytes[36] == 0xFF) expected.bytes[36] = 0;
    ASSERT_EQ(d.EditedRecord().bytes, expected.bytes) << round;
  }
}

}  // namespace
