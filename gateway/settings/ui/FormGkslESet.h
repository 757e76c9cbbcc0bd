// The settings dialog of a "ГКСЛ-Е" gateway (component name "GkslESet"): its network settings,
// access list and serial port on three pages. It never talks to the gateway: it shows the record
// it was loaded with, marks every setting that now differs from it (the control in the changed
// colour, a revert button beside the edit boxes, the access grid's row in yellow) and, after OK,
// hands back the edited record and the settings to write.
//
// A thin adapter over the dialog's change-set core: the widgets' texts and choices go in, what to
// paint and which warning to show come out.
#pragma once

#include <QDialog>

#include <memory>

#include "gateway/ZelFindInfoGksl.h"
#include "gateway/settings/GkslChangeSet.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TAccessGrid;
class TRadioGroup;
class TGkslESetCore;

class TGkslESet : public QDialog {
  Q_OBJECT

public:
  explicit TGkslESet(QWidget* owner = nullptr);
  ~TGkslESet() override;

  // Fills the dialog from the gateway's record; called once, before exec().
  void LoadDeviceRecord(const ZEL_FIND_INFO_GKSL& record);
  // After exec() gave Accepted: the settings that differ from the gateway's, and the whole
  // record with the new values at the gateway's offsets.
  const TGkslChangeSet& ChangeSet() const;
  const ZEL_FIND_INFO_GKSL& EditedRecord() const;

  // Closing in any way saves the window's bounds.
  void done(int result) override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // Building (FormGkslESetPages.cpp).
  QWidget* MakeNetworkPage();
  QWidget* MakeAccessPage();
  QWidget* MakeSerialPage();
  QGroupBox* MakeAddressGroup(const char* name, const QString& caption, QLineEdit*& edit,
                              QToolButton*& revert, const char* editName, const char* revertName);
  void ConnectEvents();

  // Following the edits (FormGkslESetChanges.cpp): the controls go into the core, its handler
  // runs, and the controls, colours and revert buttons show what it holds then.
  template <typename Handler>
  void Handle(Handler handler);
  struct TBindings;
  TBindings Bindings() const;
  void ReadControls();
  void ShowControls();
  void ShowChanges();
  void ShowWarning(const std::string& text);
  void BitBtnOKClick();

  QTabWidget* PageControl1;
  QGroupBox* GroupBoxIp;
  QGroupBox* GroupSubNetMask;
  QGroupBox* GroupBoxGateway;
  QGroupBox* GroupBoxMac;
  QGroupBox* GroupBoxText;
  QGroupBox* GroupBoxLogin;
  QGroupBox* GroupBoxPassword;
  QLineEdit* EditIP;
  QLineEdit* EditSubNetMask;
  QLineEdit* EditGateway;
  QLineEdit* EditMAC;
  QLineEdit* EditText;
  QLineEdit* EditLogin;
  QLineEdit* EditPassword;
  QToolButton* SpeedButtonIP;
  QToolButton* SpeedButtonSubNet;
  QToolButton* SpeedButtonGateway;
  QToolButton* SpeedButtonMac;
  QToolButton* SpeedButtonText;
  QToolButton* SpeedButtonLogin;
  QToolButton* SpeedButtonPassword;
  QCheckBox* CheckBoxTelnet;
  QCheckBox* CheckBoxDisable4001;
  QCheckBox* CheckBoxEnableUDP;
  QCheckBox* CheckBoxBroadCast;
  QCheckBox* CheckBoxDebug;
  QCheckBox* CheckBoxDHCP;

  TRadioGroup* RadioGroupNet;
  QWidget* PanelNet;
  TAccessGrid* StringGrid1;
  QCheckBox* CheckBoxNet2;
  QCheckBox* CheckBoxNet3;
  QCheckBox* CheckBoxNet4;

  QGroupBox* GroupBoxTCPAct;
  QLineEdit* EditTcpActivity;
  TRadioGroup* RGKind;
  TRadioGroup* RGParity;
  QCheckBox* CheckBoxAddStop;
  QCheckBox* CheckBoxRtsCts;
  TRadioGroup* RadioGroupBaud;
  QLineEdit* EditBaudVal;
  QGroupBox* GroupBoxSymbolGap;
  QLineEdit* EditSymbolGap;

  QWidget* PanelButtons;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  std::unique_ptr<TGkslESetCore> core_;
};
