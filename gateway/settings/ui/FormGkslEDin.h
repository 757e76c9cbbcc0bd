// The settings dialog of a "ГКСЛ-Е-DIN" gateway (component name "FormGkslEDin"): its network
// settings, four access-list rows, the RS-232 and RS-485 channels and the relay on five pages.
// It marks nothing and checks nothing: OK builds the whole settings block from what the controls
// hold, and the caller writes it in one piece.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "gateway/ZelFindInfoGkslDin.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFrameAllowedNet;
class TGkslEDinCore;
struct TDinChannelValues;
class TRadioGroup;

class TFormGkslEDin : public QDialog {
  Q_OBJECT

public:
  explicit TFormGkslEDin(QWidget* owner = nullptr);
  ~TFormGkslEDin() override;

  // Fills the dialog from the gateway's record; called once, before exec().
  void LoadDeviceRecord(const ZEL_FIND_INFO_GKSL_DIN& record);
  // After exec() gave Accepted: the record with the new settings block (bytes 2 to 99).
  const ZEL_FIND_INFO_GKSL_DIN& EditedRecord() const;

  // Closing in any way saves the window's bounds.
  void done(int result) override;

private:
  // One serial channel's controls.
  struct TChannelControls {
    TRadioGroup* type = nullptr;
    QLineEdit* baud = nullptr;
    QLineEdit* port = nullptr;
    TRadioGroup* parity = nullptr;
    TRadioGroup* flow = nullptr;
    TRadioGroup* dataBits = nullptr;
    TRadioGroup* stopBits = nullptr;
    QLineEdit* delay = nullptr;
  };

  // Building (FormGkslEDinPages.cpp).
  QWidget* MakeMainPage();
  QWidget* MakeAccessPage();
  QWidget* MakeChannelPage(const char* suffix, bool console, TChannelControls& controls);
  QWidget* MakeRelayPage();

  // Between the controls and the core (FormGkslEDin.cpp).
  struct TBindings;
  TBindings Bindings() const;
  void ShowControls();
  void ReadControls();
  static void ShowChannel(const TChannelControls& controls, const TDinChannelValues& values);
  static void ReadChannel(const TChannelControls& controls, TDinChannelValues& values);
  void Button1Click();

  QTabWidget* PageControl1;
  QLineEdit* EditText;
  QLineEdit* EditSerNum;
  QLineEdit* EditIP;
  QLineEdit* EditSubNetMask;
  QLineEdit* EditGateway;
  QLineEdit* EditMAC;
  QCheckBox* CheckBoxDHCP;
  QCheckBox* CheckBoxZelFind;
  std::array<TFrameAllowedNet*, 4> FrameAllowedNet{};
  TChannelControls channel232_;
  TChannelControls channel485_;
  QCheckBox* CheckBoxRele;
  QPushButton* Button1;
  QPushButton* Button2;

  std::unique_ptr<TGkslEDinCore> core_;
};
