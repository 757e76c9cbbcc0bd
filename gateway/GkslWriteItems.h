// The settings of a "ГКСЛ-Е" as the remote configuration writes them: in this order, each from its
// place in the edited record, with what is reported when it was written and when it was not, and
// whether the gateway takes it up only after a restart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/settings/GkslChangeSet.h"

// What follows a setting written.
enum class TWriteFollowUp {
  None,
  FlagsReport,   // the report of what changed in the serial flags byte
  SerialNumber,  // a new MAC address: the serial number made from it is written too
};

struct TGkslWriteItem {
  TFieldPlace place;
  bool (*changed)(const TGkslChangeSet&);
  std::string written;
  // When not empty: the message for a written setting whose new first byte is zero.
  std::string writtenZero;
  std::string notWritten;
  bool (*needsRestart)(const TGkslChangeSet&);
  TWriteFollowUp followUp = TWriteFollowUp::None;

  const std::string& WrittenMessage(const ZEL_FIND_INFO_GKSL& edited) const;
};

const std::vector<TGkslWriteItem>& GkslWriteItems();

// The lines after "Изменены:" for the parts of the serial flags byte that changed, by their new
// values.
std::vector<std::string> SerialFlagsReport(const TGkslChangeSet& changes, std::uint8_t newFlags);
