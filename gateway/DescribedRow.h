// A row of the finder's table as description and list files see it: the record of its gateway,
// of either model, and how the row is addressed.
#pragma once

#include <variant>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelFindInfoGkslDin.h"
#include "support/Ipadr.h"

// The models as messages name them: description files hold the first only.
inline constexpr const char* kDescribedModel = "ГКСЛ-Е";
inline constexpr const char* kDinModel = "ГКСЛ-Е-DIN";

struct TDescribedRow {
  std::variant<ZEL_FIND_INFO_GKSL, ZEL_FIND_INFO_GKSL_DIN> record;
  bool byIp = false;  // addressed by its IP address, else through the broadcast address
};

// The row's "ГКСЛ-Е" record, or null for a DIN row: a description file holds only the fields of
// the Ethernet model, most of which a DIN record does not have.
inline const ZEL_FIND_INFO_GKSL* DescribableRecord(const TDescribedRow& row) {
  return std::get_if<ZEL_FIND_INFO_GKSL>(&row.record);
}

inline MacAddress RowMac(const TDescribedRow& row) {
  return std::visit([](const auto& record) { return record.Mac(); }, row.record);
}
