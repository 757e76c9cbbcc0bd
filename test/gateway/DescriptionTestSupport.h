// What the description and list file tests share: a gateway record with every stored field set,
// and a message list that records what it was told.
#pragma once

#include <string>
#include <vector>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/ZelvorChannel.h"
#include "support/Ipadr.h"

class RecordingReport : public TZelvorReport {
public:
  void AddMessage(const std::string& line) override { messages.push_back(line); }
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void SelectLastMessage() override { selectedLast = messages.size(); }

  std::vector<std::string> messages;
  std::vector<std::string> statuses;
  std::size_t selectedLast = 0;  // the message count when the list last selected its last line
};

// The gateway that test/data/gksl_golden.gksl describes. The bytes a description file does not
// hold stay zero.
inline ZEL_FIND_INFO_GKSL GoldenRecord(const std::string& mac = "00-1A-2B-3C-4D-5E") {
  ZEL_FIND_INFO_GKSL record;
  record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  record.SetIp(StrToIp("192.168.1.210"));
  record.SetMac(StrToMac(mac));
  record.SetSubNetMask(StrToIp("255.255.255.0"));
  record.SetGateWay(StrToIp("192.168.1.1"));
  record.SetSerNum(0x4D5E);
  record.SetSymbolGap(5);
  record.SetNetFlag(1);
  record.SetStrategy(2);
  record.SetTcpActivity(0xFFFF);
  record.SetBaudVal(53);
  record.SetFlags(0x81);
  record.SetText("Лифт №3 подъезд");
  record.SetLogin("admin");
  record.SetPassword("12345678");
  record.SetNetIp(1, StrToIp("10.0.0.0"));
  record.SetNetMask(1, StrToIp("255.0.0.0"));
  record.SetNetIp(2, StrToIp("192.168.5.7"));
  record.SetNetMask(2, StrToIp("255.255.255.255"));
  record.SetVersion(1, 7);
  record.bytes[GkslField::FlashAdrH.offset] = kProcessorPic18f2620;
  return record;
}
