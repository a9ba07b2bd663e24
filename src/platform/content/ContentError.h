#pragma once
// A fault in the game's content files. The message names the file and the place in it.
#include <stdexcept>

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
