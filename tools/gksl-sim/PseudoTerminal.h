// A pseudo-terminal standing in for a gateway's serial port, so that a real serial program can
// open its slave side. The slave stays open here too: the master then never sees a hang-up when
// that program closes it, and bytes written meanwhile wait in the terminal.
#pragma once

#include <string>

class TPseudoTerminal {
public:
  TPseudoTerminal() = default;
  ~TPseudoTerminal();
  TPseudoTerminal(const TPseudoTerminal&) = delete;
  TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

  // A non-blocking master and a raw slave; false with Error() set when one cannot be made.
  bool Open();
  int Master() const { return master_; }
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

private:
  bool Fail(const std::string& what);

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::string error_;
};
