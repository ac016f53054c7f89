#pragma once
// A switch for tests: makes the atomic writer's next system calls fail as a full disk or a
// broken device would, without filling a disk. Off unless a test turns it on; process-wide.
#include <cerrno>
#include <cstddef>
#include <string>

namespace tw::files::testing {
enum class FaultAt { nothing, write, sync, close, rename, folder_sync };

struct WriteFault {
  FaultAt at = FaultAt::nothing;
  int error = ENOSPC;            // the errno the failing call reports
  std::size_t write_budget = 0;  // FaultAt::write: bytes that still go through before it fails
};

// The random part of the next temporary file's name (once), so a test can plant something at it.
void set_next_temp_random(const std::string& chars);

void set_write_fault(const WriteFault& fault);
WriteFault write_fault();

// Turns the fault on for one scope.
struct ScopedWriteFault {
  explicit ScopedWriteFault(const WriteFault& fault) { set_write_fault(fault); }
  ~ScopedWriteFault() { set_write_fault({}); }
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};
}  // namespace tw::files::testing
