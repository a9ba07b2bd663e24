#pragma once
// Named axes that on-screen controls feed (the stick registers "Horizontal" and "Vertical" after it
// is enabled and unregisters them when disabled). A separate name space from the pad-style axes of
// Input::GetAxis. Reading an axis that is not registered gives 0; registering twice keeps the one
// axis and its value; unregistering an unknown name and setting an unregistered axis do nothing.
#include <string_view>

class VirtualAxes {
 public:
  static void Register(std::string_view name);
  static void Unregister(std::string_view name);
  static bool IsRegistered(std::string_view name);
  /// Returns false (and changes nothing) when the axis is not registered.
  static bool Set(std::string_view name, float value);
  static float Get(std::string_view name);
  /// Forgets every axis (a new runtime starts with none).
  static void Clear();
};
