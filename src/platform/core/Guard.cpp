/*
 * Works out the place of a failed callback from the dynamic type of `where` and logs it as one
 * exception entry; a null `where` adds no place.
 */
#include "platform/core/Guard.h"

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ReportCallbackException(const char* what, const Object* where, const char* message) {
  std::string place;
  if (const auto* c = dynamic_cast<const Component*>(where)) {
    // A component without a registered name is shown by its C++ type name.
    place = fmt::format(" ({} on '{}')", c->typeName().empty() ? DemangledTypeName(typeid(*c)) : c->typeName(),
                        c->gameObject().name);
  } else if (const auto* go = dynamic_cast<const GameObject*>(where)) {
    place = fmt::format(" (on '{}')", go->name);
  }
  Log::Write(LogLevel::Exception, fmt::format("{}{}: {}", what, place, message));
}
