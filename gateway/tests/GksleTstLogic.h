// The test window's logic without the window: what its 200 ms tick does on each page, the serial
// loop through a loop plug, the Ethernet loop's figures, the state display, and the handlers of its
// buttons. The window (and "gksl test") reads the visible page and what the workers report, calls
// in here, and shows TTestView.
#pragma once

#include <cstdint>
#include <string>

#include "gateway/FinderRow.h"
#include "gateway/tests/StateAnswer.h"
#include "gateway/tests/TestLinks.h"
#include "gateway/tests/TestTerminal.h"
#include "gateway/tests/TestView.h"

enum class TTestPage { State, DinState, EthernetLoop, SerialLoop, Terminal };

// The serial loop's kind. The DIN model tests its RS-232 channel: its state answer has no RTS or
// CTS bits, so it neither follows CTS nor drives RTS, and a good echo is plain "OK".
enum class TLoopVariant { Rs232, Rs485, DinRs232 };

class TGksleTstLogic {
public:
  TGksleTstLogic(const TGatewayRecord& record, const std::string& localAddress);

  bool Din() const { return din_; }
  TLoopVariant Variant() const { return variant_; }
  // "Тест-петля RS-232" or "Тест-петля RS-485".
  std::string LoopPageCaption() const;
  // Both "Подключение" groups (loop and terminal) are shown.
  bool ViaShown() const { return viaShown_; }
  TTestPage FirstPage() const { return din_ ? TTestPage::DinState : TTestPage::State; }
  const std::string& LocalAddress() const { return localAddress_; }

  const TTestView& View() const { return view_; }
  TTestTerminal& Terminal() { return terminal_; }
  const TTestTerminal& Terminal() const { return terminal_; }

  // Timer1Timer: one tick with `page` visible.
  void Tick(TTestPage page, TTestLinks& links);

  // The loop page's "Подключение" choice and the terminal's.
  TSerialVia LoopVia() const { return loopVia_; }
  void ChooseLoopVia(TSerialVia via, TTestLinks& links);  // RadioGroupLoopClick
  TSerialVia TerminalVia() const { return terminalVia_; }
  void ChooseTerminalVia(TSerialVia via, TTestLinks& links);  // RadioGroupTerminalClick

  void LoopPageShown();                          // TabSheetLoopShow
  void TerminalPageShown();                      // TabSheetTerminalShow
  void ResetLoopCounters();                      // LabelRpocRSClick
  void ToggleRts(TTestLinks& links);             // Led_RTSMouseDown
  void ClearErrors(TTestLinks& links);           // ButtonClearErrorClick
  void SwitchRelay(bool on, TTestLinks& links);  // ButtonReleOnClick, ButtonReleOfClick
  // ButtonSendClick after the dialog's OK with the text as typed.
  void SendHexBlock(const std::string& text, TTestLinks& links);

  // The workers' notifications.
  void ShowPanel(int panel, const std::string& text);
  void ShowState(const TGkslState& state);
  void ShowDinState(const TGkslDinState& state);
  void ShowNoState();

  // Loop figures, for the command line and the tests.
  char Expected() const { return expected_; }
  std::uint32_t BytesSent() const { return bytesSent_; }
  std::uint32_t GoodAnswers() const { return goodAnswers_; }
  bool RtsPassive() const { return rtsPassive_; }
  bool CtsPassive() const { return ctsPassive_; }
  bool ChannelOpen() const { return channelOpen_; }

private:
  void TickEthernetLoop(TTestLinks& links);
  void TickSerialLoop(TTestLinks& links);
  void TickTcpLoop(TTestLinks& links);
  void TickUdpLoop(TTestLinks& links);
  void LoopSuccess();
  void LoopError(const std::string& message);
  // Panel 3's count and the percentage; `followCts` also asks for a state query when idle.
  void LoopStatus(TTestLinks& links, bool followCts);
  bool FollowsRtsCts() const { return variant_ == TLoopVariant::Rs232; }
  std::string NoAnswerText(bool overTcp) const;

  bool din_;
  TLoopVariant variant_;
  bool viaShown_;
  std::string localAddress_;
  TTestView view_;
  TTestTerminal terminal_;

  TSerialVia loopVia_ = TSerialVia::Tcp;
  TSerialVia terminalVia_ = TSerialVia::Tcp;
  char expected_ = '1';
  std::uint32_t bytesSent_ = 0;
  std::uint32_t goodAnswers_ = 0;
  bool rtsPassive_ = false;
  bool ctsPassive_ = false;
  bool channelOpen_ = false;
  bool alternation_ = false;
  std::uint32_t stateAnswers_ = 0;
};
