/*
 * Turns a LIFT_INFO into the numbers of the shaft picture. CabFrame picks an image index from the
 * fault, the doors, the direction of travel and whether a passenger is inside. The position
 * functions map heights and floor numbers to pixel tops within the shaft. Each product is computed
 * in 64 bits and passed through ClampToInt, so huge floor counts or heights give clamped positions
 * instead of overflowing.
 */
#include "app/CabPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

const std::array<const char*, kCabFrameCount> kCabFrameNames = {
    "LiftNorma",    "LiftOpen",       "LiftMove",         "LiftMoveUp",
    "LiftMoveDown", "LiftAlarm",      "LiftNormaPass",    "LiftOpenPass",
    "LiftMovePass", "LiftMoveUpPass", "LiftMoveDownPass", "LiftAlarmPass",
};

namespace {

// Arithmetic in 64 bits, then held within int so a junk value cannot overflow.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Converts metres to whole pixels, truncated toward zero: Y = 2.57 gives trunc(25.7) = 25. NaN is
// the only value unequal to itself, so it yields 0; infinities and huge values are held at ±1e15,
// which keeps the cast to int64 defined.
std::int64_t TruncHeightPixels(double y) {
  const double pixels = std::trunc(y * kPixelsPerMetre);
  if (!(pixels == pixels)) return 0;  // not a number
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(std::clamp(pixels, -kLimit, kLimit));
}

}  // namespace

int CabFrame(const LIFT_INFO& lift) {
  int frame = kCabNorma;
  if (lift.Faulted)
    frame = kCabAlarm;
  else if (lift.DoorsOpen)
    frame = kCabOpen;
  else if (lift.Y < lift.TargetY)
    frame = kCabMoveUp;
  else if (lift.Y > lift.TargetY)
    frame = kCabMoveDown;
  // The first test that holds wins, so a faulted cab with open doors shows kCabAlarm. Example: a
  // cab moving up with a passenger gives 3 + 6 = 9.
  return lift.Pass ? frame + kCabPassenger : frame;
}

int CabTop(const LIFT_INFO& lift, int shaftTop) {
  // Example: 5 floors, shaftTop 0, Y = 3.2 m gives 160 + 0 - 32 - 32 = 96, the top of row 3, which
  // ShaftLabel numbers as floor 2.
  return ClampToInt(std::int64_t{lift.FloorCount} * kShaftCellHeight + shaftTop -
                    TruncHeightPixels(lift.Y) - kShaftCellHeight);
}

int TargetMarkTop(int floorCount, int targetFloor, int shaftTop) {
  return ClampToInt((std::int64_t{floorCount} - targetFloor) * kShaftCellHeight + shaftTop);
}

int TargetMarkTop(const LIFT_INFO& lift, int shaftTop) {
  return TargetMarkTop(lift.FloorCount, lift.TargetFloor, shaftTop);
}

int ShaftHeight(int floorCount) { return ClampToInt(std::int64_t{floorCount} * kShaftCellHeight); }

int ShaftClickFloor(int floorCount, int y) {
  // Example: 5 floors, click at y = 40 gives (160 - 40) / 32 + 1 = 3 + 1 = 4, the floor of row 1.
  // A click just below the picture, y = 170, gives -10 / 32 = 0, then + 1 = 1.
  return ClampToInt((std::int64_t{floorCount} * kShaftCellHeight - y) / kShaftCellHeight + 1);
}

TShaftLabel ShaftLabel(int floorCount, int row) {
  TShaftLabel label;
  label.Floor = ClampToInt(std::int64_t{floorCount} - row);
  // Numbers of two digits start 4 pixels further left.
  label.X = label.Floor > 9 ? 12 : 16;
  label.Y = ClampToInt(std::int64_t{row} * kShaftCellHeight + 8);
  return label;
}

TCabPlace CabPlace(const LIFT_INFO& lift) { return {CabFrame(lift), CabTop(lift, 0)}; }
