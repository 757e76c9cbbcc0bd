// The gateway's serial line: its receive and transmit buffers, byte counters, error counters and
// the RTS and CTS lines. What is plugged in decides where sent bytes go: a loop plug sends them
// straight back (and ties CTS to RTS); an external device (a pseudo-terminal) takes them from the
// transmit buffer and delivers its own bytes with Arrive.
#pragma once

#include "tools/gksl-sim/RecordBytes.h"

enum class TPlug { Loop, External };

class TSerialLine {
public:
  static constexpr std::size_t kBufferSize = 1024;

  explicit TSerialLine(TPlug plug) : plug_(plug) {}

  TPlug Plug() const { return plug_; }

  // Bytes the gateway sends out of the serial port (from TCP or the UDP channel).
  void Send(TByteView bytes);
  // Bytes the device on the line sends to the gateway.
  void Arrive(TByteView bytes);

  // Received bytes, oldest first, without taking them; Consume takes the first `count`.
  TByteView ReceivedWaiting() const;
  void ConsumeReceived(std::size_t count);
  // Bytes waiting for an external device.
  TByteView TransmitWaiting() const;
  void ConsumeTransmit(std::size_t count);

  std::size_t ReceiveCount() const { return received_.size(); }
  std::size_t TransmitCount() const { return transmit_.size(); }
  std::uint32_t BytesReceived() const { return bytesReceived_; }
  std::uint32_t BytesSent() const { return bytesSent_; }
  std::uint16_t ParityErrors() const { return 0; }  // a virtual line never garbles a byte
  std::uint16_t SoftwareOverflows() const { return softwareOverflows_; }
  std::uint16_t HardwareOverflows() const { return 0; }
  void ClearErrors();

  bool RtsPassive() const { return rtsPassive_; }
  void SetRtsPassive(bool passive) { rtsPassive_ = passive; }
  // A loop plug wires RTS back to CTS; nothing drives CTS from a pseudo-terminal.
  bool CtsPassive() const { return plug_ == TPlug::Loop ? rtsPassive_ : true; }

  // A restart empties the buffers and releases RTS.
  void Reset();

private:
  void Receive(TByteView bytes);

  TPlug plug_;
  // Contiguous buffers: the network loop writes straight from them.
  TBytes received_;
  TBytes transmit_;
  std::uint32_t bytesReceived_ = 0;
  std::uint32_t bytesSent_ = 0;
  std::uint16_t softwareOverflows_ = 0;
  bool rtsPassive_ = true;
};
