// The loop plug pictures of the serial loop page: the gateway's six-terminal serial connector
// (GND, CTS, RTS, RxD, TxD, DTR) and, over the RTS–CTS and RxD–TxD pairs, a bridge that is solid
// green when the link is confirmed and striped green and white when it is not. All drawn here.
#pragma once

#include <QWidget>

class TBridgePicture;

inline constexpr int kConnectorWidth = 373;
inline constexpr int kConnectorHeight = 205;
inline constexpr int kBridgeWidth = 100;
inline constexpr int kBridgeHeight = 64;

class TConnectorPicture : public QWidget {
public:
  explicit TConnectorPicture(QWidget* parent);

  // The four bridge pictures over the connector ("ImageRTS_OK", "ImageRTS_ERROR", "ImageTXD_OK",
  // "ImageTXD_ERROR").
  QWidget* RtsOk() const { return rtsOk_; }
  QWidget* RtsError() const { return rtsError_; }
  QWidget* TxdOk() const { return txdOk_; }
  QWidget* TxdError() const { return txdError_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* rtsOk_;
  QWidget* rtsError_;
  QWidget* txdOk_;
  QWidget* txdError_;
};

class TBridgePicture : public QWidget {
public:
  TBridgePicture(QWidget* parent, bool confirmed);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool confirmed_;
};
