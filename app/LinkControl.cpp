/*
 * Owns one link thread and its optional protocol log. StartLink always stops any running link
 * first, then builds a thread from the settings; StopLink joins the thread before dropping the
 * log.
 */
#include "app/LinkControl.h"

#include "modbus/MainThread.h"
#include "support/Func.h"
#include "support/Serlog.h"

bool DebugEnabled = false;

TLinkControl::TLinkControl(const RegisterImage& registers, TUiCall& ui, TLinkDisplay* display)
    : registers_(registers), ui_(ui), display_(display) {}

TLinkControl::~TLinkControl() { StopLink(); }

void TLinkControl::StartLink() { StartLink(ReadLinkSettings(Settings), WorkFolder()); }

void TLinkControl::StartLink(const TLinkSettings& settings, const std::string& workFolder) {
  // Ends any earlier thread, so at most one link runs at a time.
  StopLink();
  DebugEnabled = settings.Debug;
  if (DebugEnabled) log_ = std::make_unique<SERIAL_LOG>(workFolder + kLinkLogName);
  thread_ = std::make_unique<TImitThread>(true, &registers_, settings.TcpPort, settings.TcpAdr, ui_,
                                          display_);
  thread_->SlaveAdr = settings.SlaveAdr;
  thread_->EnableTimeout = settings.EnableTimeout;
  thread_->Timeout = settings.Timeout;
  thread_->Clock = clock_;
  if (log_) {
    thread_->Log = log_.get();
    log_->SetActive(true);
  }
  // Resume comes last, after the slave address, the timeouts, the clock and the log are set on the
  // thread.
  thread_->Resume();
}

void TLinkControl::StopLink() {
  if (thread_) {
    thread_->Terminate();
    // The thread is waited for before it is destroyed and before the log is reset, because until
    // then it may still write to the log.
    thread_->WaitFor();
    thread_.reset();
  }
  log_.reset();
}
