#include "tools/gksl/GkslSetKeys.h"

#include <functional>
#include <set>

#include "gateway/settings/BaudDivisor.h"
#include "gateway/settings/GkslSettingsText.h"
#include "support/Codec1251.h"
#include "tools/common/OptionScanner.h"
#include "tools/gksl/GkslOptions.h"

namespace gksl {

namespace {

enum class Form { Ip, Mac, Text, Number, Flag, Baud };

// What a value must look like: for a text its most bytes, for a number its largest value.
struct ValueForm {
  Form form;
  long most = 0;
};

template <typename Values>
struct Key {
  std::string name;
  ValueForm form;
  std::function<void(Values&, const std::string&)> type;
};

struct GkslKey : Key<TGkslESetValues> {
  bool (*shown)(const TGkslESetShown&) = nullptr;  // null: always there
};
using DinKey = Key<TGkslEDinValues>;

constexpr ValueForm kIp{Form::Ip};
constexpr ValueForm kMac{Form::Mac};
constexpr ValueForm kFlag{Form::Flag};
constexpr ValueForm Text(long bytes) { return {Form::Text, bytes}; }
constexpr ValueForm Number(long most) { return {Form::Number, most}; }
constexpr ValueForm Items(int count) { return {Form::Number, count - 1}; }

bool On(const std::string& value) { return value == "1"; }

// The serial flags byte as the seven controls that show it.
void TypeFlags(TGkslESetValues& v, const std::string& value) {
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
  v.RadioGroupBaud = kBaudOtherItem;
  for (int item = 0; item < kBaudOtherItem; ++item)
    if (GkslSettingsText::BaudItems[static_cast<std::size_t>(item)] == value)
      v.RadioGroupBaud = item;
  v.EditBaudVal = value;
}

const std::vector<GkslKey>& GkslKeys() {
  static const std::vector<GkslKey> keys = [] {
    using V = TGkslESetValues;
    std::vector<GkslKey> k = {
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
        {{"Baud", {Form::Baud}, TypeBaud}},
    };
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

void AddChannelKeys(std::vector<DinKey>& k, const std::string& suffix,
                    TDinChannelValues TGkslEDinValues::*channel, int serverTypes) {
  using V = TGkslEDinValues;
  using Field = std::string TDinChannelValues::*;
  using Item = int TDinChannelValues::*;
  const auto text = [&](const std::string& name, ValueForm form, Field field) {
    k.push_back(
        {name + suffix, form, [=](V& v, const std::string& s) { (v.*channel).*field = s; }});
  };
  const auto item = [&](const std::string& name, int items, Item field) {
    k.push_back({name + suffix, Items(items),
                 [=](V& v, const std::string& s) { (v.*channel).*field = std::stoi(s); }});
  };
  item("Type", serverTypes, &TDinChannelValues::RadioGroupType);
  text("Baud", Number(4294967295L), &TDinChannelValues::EditBaud);
  text("Port", Number(65535), &TDinChannelValues::EditPort);
  item("Parity", kDinParityItems, &TDinChannelValues::RadioGroupParity);
  item("Flow", kDinFlowItems, &TDinChannelValues::RadioGroupFlow);
  item("DataBits", 2, &TDinChannelValues::RadioGroupLen7);
  item("StopBits", 2, &TDinChannelValues::RadioGroupStop);
  text("Delay", Number(65535), &TDinChannelValues::EditDelay);
}

const std::vector<DinKey>& DinKeys() {
  static const std::vector<DinKey> keys = [] {
    using V = TGkslEDinValues;
    std::vector<DinKey> k = {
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
    AddChannelKeys(k, "232", &V::Rs232, kDinServerTypes232);
    AddChannelKeys(k, "485", &V::Rs485, kDinServerTypes485);
    return k;
  }();
  return keys;
}

template <typename K>
const K* FindKey(const std::vector<K>& keys, const std::string& name) {
  for (const K& key : keys)
    if (key.name == name) return &key;
  return nullptr;
}

// What is wrong with the value, or nothing.
std::string CheckValue(const ValueForm& form, const std::string& value) {
  switch (form.form) {
    case Form::Ip:
      return ParseIp(value) ? "" : "нужен адрес IPv4";
    case Form::Mac:
      return LooksLikeMac(value) ? "" : "нужен MAC-адрес вида 00-1A-2B-3C-4D-5E";
    case Form::Flag:
      return value == "0" || value == "1" ? "" : "нужно 1 или 0";
    case Form::Text: {
      const bool fits = Cp1251ToUtf8(Utf8ToCp1251(value)) == value &&
                        Cp1251Length(value) <= static_cast<std::size_t>(form.most);
      return fits ? "" : "нужен текст до " + std::to_string(form.most) + " символов Windows-1251";
    }
    case Form::Number: {
      const bool digits =
          !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
      const bool fits = digits && commandline::ParseInteger(value, 0, form.most);
      return fits ? "" : "нужно целое от 0 до " + std::to_string(form.most);
    }
    case Form::Baud: {
      const bool fits = value.find_first_not_of("0123456789") == std::string::npos &&
                        commandline::ParseInteger(value, kLowestBaud, kHighestBaud);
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

Assignments ReadAssignments(std::span<const std::string> words) {
  Assignments result;
  std::set<std::string> seen;
  for (const std::string& word : words) {
    const std::size_t equals = word.find('=');
    Assignment a{word.substr(0, equals),
                 equals == std::string::npos ? "" : word.substr(equals + 1)};
    const GkslKey* gkslKey = FindKey(GkslKeys(), a.key);
    const DinKey* dinKey = FindKey(DinKeys(), a.key);
    if (!gkslKey && !dinKey) {
      result.error = "неизвестный ключ «" + a.key + "»";
      return result;
    }
    if (!seen.insert(a.key).second) {
      result.error = "ключ «" + a.key + "» указан дважды";
      return result;
    }
    // A key both models have takes the same form in each.
    const std::string wrong = CheckValue(gkslKey ? gkslKey->form : dinKey->form, a.value);
    if (!wrong.empty()) {
      result.error = "неверное значение " + a.key + " «" + a.value + "»: " + wrong;
      return result;
    }
    result.list.push_back(std::move(a));
  }
  return result;
}

std::string TypeIntoGksl(const std::vector<Assignment>& assignments, TGkslESetCore& dialog) {
  for (const Assignment& a : assignments) {
    const GkslKey* key = FindKey(GkslKeys(), a.key);
    if (!key) return NotOfModel(a.key, std::string(GkslSettingsText::ModelName));
    if (key->shown && !key->shown(dialog.Shown())) {
      return "ключ «" + a.key + "» недоступен для прошивки " + dialog.DeviceRecord().VersionText();
    }
  }
  TGkslESetValues& v = dialog.Values();
  for (const Assignment& a : assignments) FindKey(GkslKeys(), a.key)->type(v, a.value);
  // The access list's mode and rows follow the addresses: an entry is used while its first byte
  // is not zero, and a used entry 1 restricts access to the list.
  const auto used = [&](int entry) { return StrToIp(v.StringGrid1[entry - 1][0]).bytes[0] != 0; };
  v.RadioGroupNet = used(1) ? 1 : 0;
  v.CheckBoxNet2 = used(2);
  v.CheckBoxNet3 = used(3);
  v.CheckBoxNet4 = used(4);
  return {};
}

std::string TypeIntoDin(const std::vector<Assignment>& assignments, TGkslEDinCore& dialog) {
  for (const Assignment& a : assignments) {
    if (!FindKey(DinKeys(), a.key)) return NotOfModel(a.key, "ГКСЛ-Е-DIN");
  }
  for (const Assignment& a : assignments) FindKey(DinKeys(), a.key)->type(dialog.Values(), a.value);
  return {};
}

}  // namespace gksl
