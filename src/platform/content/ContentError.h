#pragma once
#include <stdexcept>
#include <string>

/// A fault in the game's content: bad JSON, an unknown component or field, a value of the wrong kind, a
/// dangling path. The message names the file and the field.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& where, const std::string& what)
      : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + what), file_(file) {}
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};
