/*
 * Keys are owned in load order by params_, and firstParam_ maps each name to its first key, so
 * every read and write goes through FindParam. Writes change that first key or append a new one;
 * reads turn its text into a number with the NumberText parsers.
 */
#include "support/Iniparam.h"

#include "support/NumberText.h"

TIniParam* TIniSection::FindParam(std::string_view name) { return firstParam_.Find(name); }

const TIniParam* TIniSection::FindParam(std::string_view name) const {
  return const_cast<TIniSection*>(this)->FindParam(name);
}

TIniParam* TIniSection::ParamAt(std::size_t index) {
  return index < params_.size() ? params_[index].get() : nullptr;
}

const TIniParam* TIniSection::ParamAt(std::size_t index) const {
  return index < params_.size() ? params_[index].get() : nullptr;
}

TIniParam* TIniSection::AddParam(std::string_view name, std::string_view value) {
  // Owned through unique_ptr, so each key stays at one address and the name view held by the index
  // survives the vector growing.
  params_.push_back(std::make_unique<TIniParam>(name, value));
  // A repeated name is stored but not indexed, so lookups keep finding the earlier key.
  firstParam_.Add(params_.back().get());
  return params_.back().get();
}

bool TIniSection::ValueExists(std::string_view key) const { return FindParam(key) != nullptr; }

std::string TIniSection::ReadString(std::string_view key, std::string_view defaultValue) const {
  const TIniParam* param = FindParam(key);
  return std::string(param ? std::string_view(param->Value()) : defaultValue);
}

int TIniSection::ReadInteger(std::string_view key, int defaultValue) const {
  const TIniParam* param = FindParam(key);
  // Reads leading digits only: "12abc" reads 12 and "abc" reads 0, not the default.
  return param ? TextToInt(param->Value()) : defaultValue;
}

bool TIniSection::ReadBool(std::string_view key, bool defaultValue) const {
  const TIniParam* param = FindParam(key);
  return param ? TextToInt(param->Value()) != 0 : defaultValue;
}

double TIniSection::ReadFloat(std::string_view key, double defaultValue) const {
  const TIniParam* param = FindParam(key);
  return param ? ParseFloatPrefix(param->Value()) : defaultValue;
}

void TIniSection::WriteString(std::string_view key, std::string_view value) {
  if (TIniParam* param = FindParam(key)) {
    param->SetValue(value);
    return;
  }
  AddParam(key, value);
}

void TIniSection::WriteInteger(std::string_view key, int value) {
  WriteString(key, IntToText(value));
}

void TIniSection::WriteBool(std::string_view key, bool value) {
  WriteString(key, value ? "1" : "0");
}

void TIniSection::WriteFloat(std::string_view key, double value) {
  WriteString(key, FormatFloatFixed(value));
}
