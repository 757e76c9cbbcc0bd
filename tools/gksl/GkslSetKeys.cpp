/*
 * Knows each key that gksl set accepts for each gateway model, the form its value must take and
 * how the value enters the model's settings dialog. ReadAssignments checks the words against both
 * key tables without contacting the gateway. TypeIntoGksl and TypeIntoDin later take the checked
 * list and refuse any key the loaded dialog's model lacks, or, for GKSL, hides for its firmware.
 * Only then do they write each value into the dialog's values through the key's Type function. The
 * two key tables are built once on first use.
 */
#include "tools/gksl/GkslSetKeys.h"

#include <functional>
#include <set>

#include "gateway/settings/BaudDivisor.h"
#include "gateway/settings/GkslSettingsText.h"
#include "support/Codec1251.h"
#include "tools/common/OptionScanner.h"
#include "tools/gksl/GkslOptions.h"

namespace {

// How CheckValue tests a value; Baud is the only form whose range is fixed rather than held in
// Most.
enum class TForm { Ip, Mac, Text, Number, Flag, Baud };

// What a value must look like: for a text its most bytes, for a number its largest value.
struct TValueForm {
  TForm Form;
  // Used by Text and Number only: the byte limit in Windows-1251, or the largest accepted integer,
  // the smallest being 0.
  long Most = 0;
};

template <typename Values>
struct TKey {
  std::string Name;
  TValueForm Form;
  // Writes an already checked value into the dialog's values as the text or state that control
  // would hold.
  std::function<void(Values&, const std::string&)> Type;
};

struct TGkslKey : TKey<TGkslESetValues> {
  bool (*shown)(const TGkslESetShown&) = nullptr;  // null: always there
};
using TDinKey = TKey<TGkslEDinValues>;

constexpr TValueForm kIp{TForm::Ip};
constexpr TValueForm kMac{TForm::Mac};
constexpr TValueForm kFlag{TForm::Flag};
constexpr TValueForm Text(long bytes) { return {TForm::Text, bytes}; }
constexpr TValueForm Number(long most) { return {TForm::Number, most}; }
// Radio items are numbered from 0, so for example Items(3) accepts 0 to 2.
constexpr TValueForm Items(int count) { return {TForm::Number, count - 1}; }

// Only "1" turns a check box on; CheckValue has already limited flag values to "0" and "1".
bool On(const std::string& value) { return value == "1"; }

// The serial flags byte as the seven controls that show it.
void TypeFlags(TGkslESetValues& v, const std::string& value) {
  // The value has passed the Number(255) check, so stoi gets plain digits and the cast keeps every
  // bit. Each control then gets its own bit, and parity gets the masked bits shifted down to its
  // radio item number.
  const auto flags = static_cast<std::uint8_t>(std::stoi(value));
  namespace F = GkslSerialFlag;
  v.RGKind = flags & F::Rs485 ? 1 : 0;
  v.CheckBoxAddStop = flags & F::TwoStopBits;
  v.RGParity = (flags & F::ParityMask) >> F::ParityShift;
  v.CheckBoxTelnet = flags & F::TelnetConfig;
  v.CheckBoxBroadCast = flags & F::BroadcastSearch;
  v.CheckBoxDebug = flags & F::DebugMode;
  v.CheckBoxRtsCts = flags & F::RtsCts;
}

// The rate as typed into "Cкорость (бит/c)": a listed rate is its item, any other one "Другая".
void TypeBaud(TGkslESetValues& v, const std::string& value) {
  // Starts as the last, "other" item and is replaced when the text equals one of the listed items,
  // so a rate matching item 2's text selects item 2. The edit field gets the text either way.
  v.RadioGroupBaud = kBaudOtherItem;
  for (int item = 0; item < kBaudOtherItem; ++item)
    if (GkslSettingsText::BaudItems[static_cast<std::size_t>(item)] == value)
      v.RadioGroupBaud = item;
  v.EditBaudVal = value;
}

const std::vector<TGkslKey>& GkslKeys() {
  // Built once on the first call: the fixed keys first, then the access list's rows.
  static const std::vector<TGkslKey> keys = [] {
    using V = TGkslESetValues;
    std::vector<TGkslKey> k = {
        {{"Ip", kIp, [](V& v, const std::string& s) { v.EditIP = s; }}},
        {{"SubNetMask", kIp, [](V& v, const std::string& s) { v.EditSubNetMask = s; }}},
        {{"GateWay", kIp, [](V& v, const std::string& s) { v.EditGateway = s; }}},
        {{"Mac", kMac, [](V& v, const std::string& s) { v.EditMAC = s; }}},
        {{"Text", Text(15), [](V& v, const std::string& s) { v.EditText = s; }}},
        {{"Login", Text(7), [](V& v, const std::string& s) { v.EditLogin = s; }}},
        {{"Password", Text(7), [](V& v, const std::string& s) { v.EditPassword = s; }}},
        {{"TcpActivity", Number(65535), [](V& v, const std::string& s) { v.EditTcpActivity = s; }}},
        {{"SymbolGap", Number(255), [](V& v, const std::string& s) { v.EditSymbolGap = s; }},
         [](const TGkslESetShown& shown) { return shown.GroupBoxSymbolGap; }},
        {{"Flags", Number(255), TypeFlags}},
        {{"NetFlag", kFlag, [](V& v, const std::string& s) { v.CheckBoxDHCP = On(s); }},
         [](const TGkslESetShown& shown) { return shown.CheckBoxDHCP; }},
        {{"Disable4001", kFlag, [](V& v, const std::string& s) { v.CheckBoxDisable4001 = On(s); }},
         [](const TGkslESetShown& shown) { return shown.CheckBoxDisable4001; }},
        {{"EnableUDP", kFlag, [](V& v, const std::string& s) { v.CheckBoxEnableUDP = On(s); }},
         [](const TGkslESetShown& shown) { return shown.CheckBoxEnableUDP; }},
        {{"Baud", {TForm::Baud}, TypeBaud}},
    };
    // Four access list entries give NetIp1..NetIp4 and NetMask1..NetMask4, writing column 0 and
    // column 1 of grid row e. Each lambda captures e by value and so keeps its own row.
    for (std::size_t e = 0; e < 4; ++e) {
      const std::string n = std::to_string(e + 1);
      k.push_back(
          {{"NetIp" + n, kIp, [e](V& v, const std::string& s) { v.StringGrid1[e][0] = s; }}});
      k.push_back(
          {{"NetMask" + n, kIp, [e](V& v, const std::string& s) { v.StringGrid1[e][1] = s; }}});
    }
    return k;
  }();
  return keys;
}

// Adds one serial channel's keys, each name ending with suffix, for example Type232, and writing
// through the member pointer into that channel's values. serverTypes is the number of server type
// items the channel offers.
void AddChannelKeys(std::vector<TDinKey>& k, const std::string& suffix,
                    TDinChannelValues TGkslEDinValues::*channel, int serverTypes) {
  using V = TGkslEDinValues;
  using TTextMember = std::string TDinChannelValues::*;
  using TItemMember = int TDinChannelValues::*;
  // Text keys store the value unchanged. Item keys convert it to a radio item number, which their
  // Items form has already bounded.
  const auto text = [&](const std::string& name, TValueForm form, TTextMember field) {
    k.push_back(
        {name + suffix, form, [=](V& v, const std::string& s) { (v.*channel).*field = s; }});
  };
  const auto item = [&](const std::string& name, int items, TItemMember field) {
    k.push_back({name + suffix, Items(items),
                 [=](V& v, const std::string& s) { (v.*channel).*field = std::stoi(s); }});
  };
  item("Type", serverTypes, &TDinChannelValues::RadioGroupType);
  text("Baud", Number(4294967295L), &TDinChannelValues::EditBaud);
  text("Port", Number(65535), &TDinChannelValues::EditPort);
  item("Parity", kDinParityItems, &TDinChannelValues::RadioGroupParity);
  item("Flow", kDinFlowItems, &TDinChannelValues::RadioGroupFlow);
  // Two radio items each, so 0 or 1.
  item("DataBits", 2, &TDinChannelValues::RadioGroupLen7);
  item("StopBits", 2, &TDinChannelValues::RadioGroupStop);
  text("Delay", Number(65535), &TDinChannelValues::EditDelay);
}

const std::vector<TDinKey>& DinKeys() {
  static const std::vector<TDinKey> keys = [] {
    using V = TGkslEDinValues;
    std::vector<TDinKey> k = {
        {"Name", Text(15), [](V& v, const std::string& s) { v.EditText = s; }},
        {"SerNum", Text(9), [](V& v, const std::string& s) { v.EditSerNum = s; }},
        {"Ip", kIp, [](V& v, const std::string& s) { v.EditIP = s; }},
        {"SubNetMask", kIp, [](V& v, const std::string& s) { v.EditSubNetMask = s; }},
        {"GateWay", kIp, [](V& v, const std::string& s) { v.EditGateway = s; }},
        {"Mac", kMac, [](V& v, const std::string& s) { v.EditMAC = s; }},
        {"DHCP", kFlag, [](V& v, const std::string& s) { v.CheckBoxDHCP = On(s); }},
        {"ZelFind", kFlag, [](V& v, const std::string& s) { v.CheckBoxZelFind = On(s); }},
        {"Relay", kFlag, [](V& v, const std::string& s) { v.CheckBoxRele = On(s); }},
    };
    for (std::size_t e = 0; e < 4; ++e) {
      const std::string n = std::to_string(e + 1);
      k.push_back(
          {"NetIp" + n, kIp, [e](V& v, const std::string& s) { v.FrameAllowedNet[e].EditIP = s; }});
      k.push_back({"NetMask" + n, kIp,
                   [e](V& v, const std::string& s) { v.FrameAllowedNet[e].EditMask = s; }});
      k.push_back({"UseNet" + n, kFlag, [e](V& v, const std::string& s) {
                     v.FrameAllowedNet[e].CheckBoxEnable = On(s);
                   }});
    }
    // Channel keys follow the fixed ones, giving names such as Port232 and Port485.
    AddChannelKeys(k, "232", &V::Rs232, kDinServerTypes232);
    AddChannelKeys(k, "485", &V::Rs485, kDinServerTypes485);
    return k;
  }();
  return keys;
}

template <typename K>
const K* FindKey(const std::vector<K>& keys, const std::string& name) {
  // Linear search returning the first key of that name, or null when the table has none.
  for (const K& key : keys)
    if (key.Name == name) return &key;
  return nullptr;
}

// What is wrong with the value, or nothing.
std::string CheckValue(const TValueForm& form, const std::string& value) {
  switch (form.Form) {
    case TForm::Ip:
      return ParseIp(value) ? "" : "нужен адрес IPv4";
    case TForm::Mac:
      return LooksLikeMac(value) ? "" : "нужен MAC-адрес вида 00-1A-2B-3C-4D-5E";
    case TForm::Flag:
      return value == "0" || value == "1" ? "" : "нужно 1 или 0";
    case TForm::Text: {
      // A text fits when converting it to Windows-1251 and back gives the same string, so every
      // character exists in that code page. Its Windows-1251 length must also be within Most
      // bytes.
      const bool fits = Cp1251ToUtf8(Utf8ToCp1251(value)) == value &&
                        Cp1251Length(value) <= static_cast<std::size_t>(form.Most);
      return fits ? "" : "нужен текст до " + std::to_string(form.Most) + " символов Windows-1251";
    }
    case TForm::Number: {
      // Only plain decimal digits pass, so signs, spaces and empty text are refused before the
      // range check from 0 to Most.
      const bool digits =
          !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
      const bool fits = digits && ParseInteger(value, 0, form.Most);
      return fits ? "" : "нужно целое от 0 до " + std::to_string(form.Most);
    }
    case TForm::Baud: {
      // Digits only, then the value must lie within the lowest and highest supported rate.
      const bool fits = value.find_first_not_of("0123456789") == std::string::npos &&
                        ParseInteger(value, kLowestBaud, kHighestBaud);
      return fits ? ""
                  : "нужна скорость от " + std::to_string(kLowestBaud) + " до " +
                        std::to_string(kHighestBaud) + " бит/c";
    }
  }
  return {};
}

std::string NotOfModel(const std::string& key, const std::string& model) {
  return "ключ «" + key + "» не настраивается у " + model;
}

}  // namespace

TAssignments ReadAssignments(std::span<const std::string> words) {
  TAssignments result;
  std::set<std::string> seen;
  for (const std::string& word : words) {
    const std::size_t equals = word.find('=');
    TAssignment a{word.substr(0, equals),
                  equals == std::string::npos ? "" : word.substr(equals + 1)};
    const TGkslKey* gkslKey = FindKey(GkslKeys(), a.Key);
    const TDinKey* dinKey = FindKey(DinKeys(), a.Key);
    // A key is known when either model has it; the target's model is not known yet. The first
    // error ends reading and leaves Error set.
    if (!gkslKey && !dinKey) {
      result.Error = "неизвестный ключ «" + a.Key + "»";
      return result;
    }
    // Each key may be given only once; this is checked after the key is known, so an unknown key
    // is reported first.
    if (!seen.insert(a.Key).second) {
      result.Error = "ключ «" + a.Key + "» указан дважды";
      return result;
    }
    // A key both models have takes the same form in each.
    const std::string wrong = CheckValue(gkslKey ? gkslKey->Form : dinKey->Form, a.Value);
    if (!wrong.empty()) {
      result.Error = "неверное значение " + a.Key + " «" + a.Value + "»: " + wrong;
      return result;
    }
    result.List.push_back(std::move(a));
  }
  return result;
}

std::string TypeIntoGksl(const std::vector<TAssignment>& assignments, TGkslESetCore& dialog) {
  // Every key is checked before any is typed, so a refused key leaves the dialog's values
  // untouched.
  for (const TAssignment& a : assignments) {
    const TGkslKey* key = FindKey(GkslKeys(), a.Key);
    if (!key) return NotOfModel(a.Key, std::string(GkslSettingsText::ModelName));
    // Keys with a shown test exist only while the loaded dialog shows their control for the
    // gateway's firmware.
    if (key->shown && !key->shown(dialog.Shown())) {
      return "ключ «" + a.Key + "» недоступен для прошивки " + dialog.DeviceRecord().VersionText();
    }
  }
  TGkslESetValues& v = dialog.Values();
  // Every key was found in the loop above, so FindKey returns a key here.
  for (const TAssignment& a : assignments) FindKey(GkslKeys(), a.Key)->Type(v, a.Value);
  // The access list's mode and rows follow the addresses: an entry is used while its first byte
  // is not zero, and a used entry 1 restricts access to the list.
  const auto used = [&](int entry) { return StrToIp(v.StringGrid1[entry - 1][0]).bytes[0] != 0; };
  v.RadioGroupNet = used(1) ? 1 : 0;
  v.CheckBoxNet2 = used(2);
  v.CheckBoxNet3 = used(3);
  v.CheckBoxNet4 = used(4);
  return {};
}

std::string TypeIntoDin(const std::vector<TAssignment>& assignments, TGkslEDinCore& dialog) {
  for (const TAssignment& a : assignments) {
    // As for the other model, all keys are checked before any value is typed.
    if (!FindKey(DinKeys(), a.Key)) return NotOfModel(a.Key, "ГКСЛ-Е-DIN");
  }
  for (const TAssignment& a : assignments)
    FindKey(DinKeys(), a.Key)->Type(dialog.Values(), a.Value);
  return {};
}
