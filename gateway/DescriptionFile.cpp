#include "gateway/DescriptionFile.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "gateway/DescribedRow.h"
#include "gateway/FolderPath.h"
#include "support/Fastini.h"
#include "support/NumberText.h"

namespace {

constexpr const char* kExtension = ".gksl";
constexpr const char* kSection = "DATA";
constexpr const char* kByIpKey = "ByIP";

// How a field's bytes read as text in the file and in the comparison's lines.
enum class TValueForm { Dotted, MacText, Number, Text };

struct TRecordField {
  TValueForm form;
  TFieldPlace place;
};

struct TStoredKey {
  std::string_view key;
  TRecordField field;
};

constexpr TFieldPlace NetIpPlace(int entry) { return {GkslField::NetEntry(entry).offset, 4}; }
constexpr TFieldPlace NetMaskPlace(int entry) { return {GkslField::NetEntry(entry).offset + 4, 4}; }

// The keys in the order the file holds them. Loading reads them in this order too, so "UseDallas",
// which shares byte 26 with "NetFlag" and comes later, is the value that stays.
constexpr TStoredKey kStoredKeys[] = {
    {"Ip", {TValueForm::Dotted, GkslField::Ip}},
    {"Mac", {TValueForm::MacText, GkslField::Mac}},
    {"SubNetMask", {TValueForm::Dotted, GkslField::SubNetMask}},
    {"GateWay", {TValueForm::Dotted, GkslField::GateWay}},
    {"SerNum", {TValueForm::Number, GkslField::SerNum}},
    {"SymbolGap", {TValueForm::Number, GkslField::SymbolGap}},
    {"NetFlag", {TValueForm::Number, GkslField::NetFlag}},
    {"Strategy", {TValueForm::Number, GkslField::Strategy}},
    {"TcpActivity", {TValueForm::Number, GkslField::TcpActivity}},
    {"BaudVal", {TValueForm::Number, GkslField::BaudVal}},
    {"Flags", {TValueForm::Number, GkslField::Flags}},
    {"UseDallas", {TValueForm::Number, GkslField::NetFlag}},
    {"Text", {TValueForm::Text, GkslField::Text}},
    {"Login", {TValueForm::Text, GkslField::Login}},
    {"Password", {TValueForm::Text, GkslField::Password}},
    {"NetIp1", {TValueForm::Dotted, NetIpPlace(1)}},
    {"NetMask1", {TValueForm::Dotted, NetMaskPlace(1)}},
    {"NetIp2", {TValueForm::Dotted, NetIpPlace(2)}},
    {"NetMask2", {TValueForm::Dotted, NetMaskPlace(2)}},
    {"NetIp3", {TValueForm::Dotted, NetIpPlace(3)}},
    {"NetMask3", {TValueForm::Dotted, NetMaskPlace(3)}},
    {"NetIp4", {TValueForm::Dotted, NetIpPlace(4)}},
    {"NetMask4", {TValueForm::Dotted, NetMaskPlace(4)}},
    {"VersionL", {TValueForm::Number, GkslField::VersionL}},
    {"VersionH", {TValueForm::Number, GkslField::VersionH}},
    {"FlashAdrH", {TValueForm::Number, GkslField::FlashAdrH}},
};

struct TComparedField {
  std::string label;
  TRecordField field;
};

// The fields a comparison looks at, in the order it reports them. NetFlag, Strategy, FlashAdrH
// and ByIP are stored but not compared.
const std::vector<TComparedField>& ComparedFields() {
  static const std::vector<TComparedField> fields = [] {
    std::vector<TComparedField> list = {
        {"IP:  ", {TValueForm::Dotted, GkslField::Ip}},
        {"Mac:  ", {TValueForm::MacText, GkslField::Mac}},
        {"Маска подсети:  ", {TValueForm::Dotted, GkslField::SubNetMask}},
        {"IP адрес шлюза:  ", {TValueForm::Dotted, GkslField::GateWay}},
        {"Серийный номер:  ", {TValueForm::Number, GkslField::SerNum}},
        {"Время активности TCP соединения (мин):  ", {TValueForm::Number, GkslField::TcpActivity}},
        {"Делитель скорости:  ", {TValueForm::Number, GkslField::BaudVal}},
        {"Настройки :  ", {TValueForm::Number, GkslField::Flags}},
        {"Межблочный интервал :  ", {TValueForm::Number, GkslField::SymbolGap}},
        {"Текст:  ", {TValueForm::Text, GkslField::Text}},
        {"Login:  ", {TValueForm::Text, GkslField::Login}},
        {"Password:  ", {TValueForm::Text, GkslField::Password}},
    };
    for (int entry = 1; entry <= kAccessEntries; ++entry) {
      const std::string network = "Сеть " + std::to_string(entry);
      list.push_back({network + " IP: ", {TValueForm::Dotted, NetIpPlace(entry)}});
      list.push_back({network + " маска: ", {TValueForm::Dotted, NetMaskPlace(entry)}});
    }
    list.push_back({"Младший номер версии:  ", {TValueForm::Number, GkslField::VersionL}});
    list.push_back({"Старший номер версии:  ", {TValueForm::Number, GkslField::VersionH}});
    return list;
  }();
  return fields;
}

unsigned NumberAt(const ZEL_FIND_INFO_GKSL& record, TFieldPlace place) {
  if (place.size == 2) return GetU16(record.bytes, place.offset);
  return record.bytes[place.offset];
}

// Texts are taken as they stand, up to the first zero: an erased identifier (first byte 0xFF) is
// stored and compared as that character, so that a file gives back exactly the bytes found.
std::string FieldText(const ZEL_FIND_INFO_GKSL& record, const TRecordField& field) {
  switch (field.form) {
    case TValueForm::Dotted:
      return IpToStr(GetIp(record.bytes, field.place.offset));
    case TValueForm::MacText:
      return MacToStr(GetMac(record.bytes, field.place.offset));
    case TValueForm::Number:
      return std::to_string(NumberAt(record, field.place));
    case TValueForm::Text:
      return GetText(record.bytes, field.place);
  }
  return {};
}

// Only the low 16 or 8 bits of the number fit; the rest is dropped without notice.
void SetNumber(ZEL_FIND_INFO_GKSL& record, TFieldPlace place, const std::string& text) {
  const auto number = static_cast<std::uint32_t>(TextToInt(text));
  if (place.size == 2)
    SetU16(record.bytes, place.offset, static_cast<std::uint16_t>(number));
  else
    record.bytes[place.offset] = static_cast<std::uint8_t>(number);
}

// A text longer than its field is cut to the field's size in Windows-1251 bytes; a shorter one
// ends with a zero.
void SetFieldFromText(ZEL_FIND_INFO_GKSL& record, const TRecordField& field,
                      const std::string& text) {
  switch (field.form) {
    case TValueForm::Dotted:
      SetIp(record.bytes, field.place.offset, StrToIp(text));
      return;
    case TValueForm::MacText:
      SetMac(record.bytes, field.place.offset, StrToMac(text));
      return;
    case TValueForm::Number:
      SetNumber(record, field.place, text);
      return;
    case TValueForm::Text:
      SetText(record.bytes, field.place, text);
      return;
  }
}

enum class TReadResult { Loaded, Missing, Unreadable };

struct TReadDescription {
  TReadResult result;
  bool byIp = false;
};

TReadDescription ReadDescription(const std::string& path, ZEL_FIND_INFO_GKSL& record) {
  // Checked first: opening an INI file that does not exist would create it.
  if (!FileExists(path)) return {TReadResult::Missing};
  const TFastIniFile file(path);
  if (file.Failed()) return {TReadResult::Unreadable};
  for (const TStoredKey& stored : kStoredKeys)
    SetFieldFromText(record, stored.field, file.ReadString(kSection, stored.key, ""));
  return {TReadResult::Loaded, file.ReadBool(kSection, kByIpKey, false)};
}

std::string FileNameOnly(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Tells why the file cannot be compared; false when it was read.
bool ReportReadFailure(TReadResult result, const std::string& path, TZelvorReport& report) {
  if (result == TReadResult::Missing) report.AddMessage("Не найден файл: " + path);
  if (result == TReadResult::Unreadable)
    report.AddMessage("Не удалось прочитать из файла: " + path);
  return result != TReadResult::Loaded;
}

}  // namespace

std::string DescriptionFileName(const MacAddress& mac) { return MacToStr(mac) + kExtension; }

std::vector<TDescriptionKey> DescriptionKeys(const ZEL_FIND_INFO_GKSL& record, bool byIp) {
  std::vector<TDescriptionKey> keys;
  for (const TStoredKey& stored : kStoredKeys)
    keys.push_back({std::string(stored.key), FieldText(record, stored.field)});
  keys.push_back({kByIpKey, byIp ? "1" : "0"});
  return keys;
}

bool SaveDescription(const ZEL_FIND_INFO_GKSL& record, const std::string& path, bool byIp) {
  // Written afresh without loading: the replaced file keeps none of its old keys. It holds the
  // gateway's login and password, so a new file is its owner's alone.
  TFastIniFile file(path, /*noLoad=*/true, TNewFileAccess::OwnerOnly);
  for (const auto& [key, value] : DescriptionKeys(record, byIp))
    file.WriteString(kSection, key, value);
  return file.Save();
}

std::optional<bool> LoadDescription(const std::string& path, ZEL_FIND_INFO_GKSL& record) {
  const TReadDescription read = ReadDescription(path, record);
  if (read.result != TReadResult::Loaded) return std::nullopt;
  return read.byIp;
}

int CompareWithFile(const ZEL_FIND_INFO_GKSL& found, const std::string& path,
                    TZelvorReport& report) {
  report.AddMessage("--------------------------------------------------------------");
  report.AddMessage("Сравнение " + std::string(kDescribedModel) + ": " + MacToStr(found.Mac()) +
                    "  с файлом: " + FileNameOnly(path));
  ZEL_FIND_INFO_GKSL inFile;
  inFile.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  if (ReportReadFailure(ReadDescription(path, inFile).result, path, report)) return -1;

  int differences = 0;
  for (const TComparedField& compared : ComparedFields()) {
    const std::string foundText = FieldText(found, compared.field);
    const std::string fileText = FieldText(inFile, compared.field);
    if (foundText == fileText) continue;
    report.AddMessage(compared.label + foundText + " в файле: " + fileText);
    ++differences;
  }
  if (differences > 0)
    report.AddMessage("Найдено отличий:  " + std::to_string(differences));
  else
    report.AddMessage("Отличия не найдены...");
  report.SelectLastMessage();
  return differences;
}
