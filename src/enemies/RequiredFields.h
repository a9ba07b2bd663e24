#pragma once
// A content check for the references a kind cannot work without: the first one left empty is a fault
// that names its field.
#include <initializer_list>
#include <utility>

#include "platform/content/Fields.h"

/// Each entry is a field's name and whether it is set.
inline void RequireSet(const ReadContext& cx, std::initializer_list<std::pair<const char*, bool>> fields) {
  for (const auto& [name, set] : fields) {
    if (!set) cx.Sub(name).Fail("must be set");
  }
}
