#pragma once
// A display for tests that open a window: $DISPLAY when set, otherwise a private Xvfb started on a free
// display number (kept until the test program ends). Without either, tests skip.
#include <string>

class VirtualDisplay {
 public:
  /// The process-wide display, started on first use.
  static VirtualDisplay& Get();
  bool available() const { return available_; }
  /// Why there is no display (empty when there is one).
  const std::string& reason() const { return reason_; }

  ~VirtualDisplay();

 private:
  VirtualDisplay();
  bool available_ = false;
  std::string reason_;
  int pid_ = -1;
};
