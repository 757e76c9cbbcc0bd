/*
 * Draws the loop plug picture by hand: a connector widget paints the terminal block, with a
 * housing, wire openings, screws and labels for six terminals, and carries four bridge widgets as
 * children. The constructor places a confirmed and an unconfirmed bridge over the CTS–RTS pair and
 * another two over the RxD–TxD pair, each pair sharing one rectangle. The bridges ignore the
 * mouse, so clicks reach the connector beneath them.
 */
#include "gateway/tests/ui/LoopPlugPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kTerminals = 6;
constexpr const char* kTerminalNames[kTerminals] = {"GND", "CTS", "RTS", "RxD", "TxD", "DTR"};
constexpr int kPitch = 56;
constexpr int kFirstCentre = 46;
constexpr int kScrewY = 104;
constexpr int kScrewRadius = 15;
// The bridges' screws lie kBridgeReach to the left and right of the picture's middle.
constexpr int kBridgeReach = kPitch / 2;

int TerminalCentre(int terminal) { return kFirstCentre + terminal * kPitch; }

// Where the bridge over terminals `first` and `first` + 1 goes.
QRect BridgePlace(int first) {
  // For first = 1 the centres are 102 and 158, so middle is 130. The rectangle is then x 80, y 104
  // − 56 = 48, 100 by 64. The wire's bottom at 56 lands at 48 + 56 = 104, which is kScrewY, and
  // its left end at 80 + 22 = 102 is the CTS screw.
  const int middle = (TerminalCentre(first) + TerminalCentre(first + 1)) / 2;
  return {middle - kBridgeWidth / 2, kScrewY - (kBridgeHeight - 8), kBridgeWidth, kBridgeHeight};
}

QWidget* PlaceBridge(QWidget* connector, int first, bool confirmed, const char* name) {
  auto* bridge = new TBridgePicture(connector, confirmed);
  bridge->setObjectName(name);
  bridge->setGeometry(BridgePlace(first));
  return bridge;
}

void DrawScrew(QPainter& painter, QPoint centre) {
  painter.setPen(QPen(QColor(70, 70, 70), 2));
  painter.setBrush(QColor(200, 200, 205));
  painter.drawEllipse(centre, kScrewRadius, kScrewRadius);
  painter.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
  // The slot runs from lower left to upper right, because screen y grows downwards.
  painter.drawLine(centre + QPoint(-9, 9), centre + QPoint(9, -9));
}

}  // namespace

TConnectorPicture::TConnectorPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("ImageConnector");
  setFixedSize(kConnectorWidth, kConnectorHeight);
  rtsOk_ = PlaceBridge(this, 1, true, "ImageRTS_OK");
  rtsError_ = PlaceBridge(this, 1, false, "ImageRTS_ERROR");
  txdOk_ = PlaceBridge(this, 3, true, "ImageTXD_OK");
  txdError_ = PlaceBridge(this, 3, false, "ImageTXD_ERROR");
}

void TConnectorPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The terminal block: a housing strip with the wire openings, the screws in a row below them.
  const QRectF body(6.5, 40.5, kConnectorWidth - 13, 112);
  painter.setPen(QPen(QColor(40, 70, 40), 2));
  painter.setBrush(QColor(60, 130, 70));
  painter.drawRoundedRect(body, 6, 6);
  painter.setBrush(QColor(45, 100, 55));
  painter.drawRect(QRectF(body.left(), body.top(), body.width(), 22));
  for (int terminal = 0; terminal < kTerminals; ++terminal) {
    const int x = TerminalCentre(terminal);
    painter.setPen(QPen(QColor(30, 50, 30), 1));
    painter.setBrush(QColor(25, 35, 25));
    painter.drawRect(QRectF(x - 14.5, 128.5, 29, 16));  // the wire's opening
    DrawScrew(painter, {x, kScrewY});
  }
  QFont font("Tahoma");
  font.setPixelSize(17);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int terminal = 0; terminal < kTerminals; ++terminal) {
    // Each label box is one pitch wide and centred on its terminal. It sits below the body, which
    // ends at y 152.5.
    const QRect place(TerminalCentre(terminal) - kPitch / 2, 160, kPitch, 30);
    painter.drawText(place, Qt::AlignCenter, kTerminalNames[terminal]);
  }
}

TBridgePicture::TBridgePicture(QWidget* parent, bool confirmed)
    : QWidget(parent), confirmed_(confirmed) {
  setFixedSize(kBridgeWidth, kBridgeHeight);
  // Lets clicks pass through to the connector under the bridge.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A wire from one screw up, over and down to the next: solid green, or green with white stripes.
void TBridgePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int left = kBridgeWidth / 2 - kBridgeReach;
  const int right = kBridgeWidth / 2 + kBridgeReach;
  const int bottom = kBridgeHeight - 8;
  QPainterPath wire;
  wire.moveTo(left, bottom);
  wire.lineTo(left, 24);
  // Both control points lie at y 2, so the arch peaks just under the widget's top edge.
  wire.cubicTo(left, 2, right, 2, right, 24);
  wire.lineTo(right, bottom);
  const auto stroke = [&](QColor colour, qreal width, Qt::PenStyle style) {
    QPen pen(colour, width, style, Qt::FlatCap, Qt::RoundJoin);
    painter.strokePath(wire, pen);
  };
  stroke(QColor(0, 80, 0), 13, Qt::SolidLine);  // outline
  // Stroking the wider dark pen first and the narrower bright one over it leaves a dark edge 2
  // pixels wide on each side.
  stroke(QColor(0, 200, 0), 9, Qt::SolidLine);
  if (!confirmed_) {
    QPen stripes(Qt::white, 9, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    // Qt measures dash patterns in pen widths, so 0.8 gives white dashes and gaps of 0.8 × 9 = 7.2
    // pixels.
    stripes.setDashPattern({0.8, 0.8});
    painter.strokePath(wire, stripes);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 80, 0));
  // Round dots at the wire's ends, right on the screw centres.
  for (int x : {left, right}) painter.drawEllipse(QPoint(x, bottom), 6, 6);
}
