// Emptying the system's neighbour cache (the IPv4 address-to-MAC table), which lets a gateway
// that has just taken a new address be reached at once.
//
// The flush is started and left alone: nothing waits for it and nothing is reported, whether it
// worked or not. Windows take the interface, so tests can give them one that only counts.
#pragma once

#include <string>
#include <vector>

class TNeighbourFlush {
public:
  virtual ~TNeighbourFlush() = default;
  virtual void Start() = 0;
};

// The platform's own: on Linux "ip neigh flush all" (which needs the rights to change the table;
// without them it fails silently).
class TSystemNeighbourFlush : public TNeighbourFlush {
public:
  void Start() override;
};

// Starts the program (an absolute path) with the arguments (argv[0] included), detached: its
// standard input and output go to /dev/null, it is not waited for and leaves no zombie behind.
// False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv);
