#pragma once
// Static state of the game (single instances, static events, flags such as `isInitialized`, run totals)
// goes back to its starting values when a runtime ends, so no test or run sees what the last one left.
// A class with statics registers its reset once, in its own .cpp, beside the definitions:
//
//   RESET_STATICS(PauseManager) {
//     PauseManager::paused = false;
//     PauseManager::pausedEvent.Clear();
//   }
//
// The tag names the reset function and must be unique within the file. Every reset runs when a `Runtime`
// is destroyed, after its objects have had their OnDestroy; resets run in registration order and must not
// need a runtime. A `SingleInstance` registers its own reset.
#include <functional>

class StaticResets {
 public:
  /// Registers a reset; returns true so it can initialise a namespace-scope constant.
  static bool Add(std::function<void()> reset);
  /// Runs every registered reset (the runtime calls this as it ends).
  static void RunAll();
};

#define STATIC_RESETS_CONCAT_INNER(a, b) a##b
#define STATIC_RESETS_CONCAT(a, b) STATIC_RESETS_CONCAT_INNER(a, b)
#define RESET_STATICS(TAG)                                                            \
  static void STATIC_RESETS_CONCAT(ResetStaticsOf_, TAG)();                           \
  [[maybe_unused]] static const bool STATIC_RESETS_CONCAT(kStaticResetOf_, TAG) =     \
      ::StaticResets::Add(&STATIC_RESETS_CONCAT(ResetStaticsOf_, TAG));               \
  static void STATIC_RESETS_CONCAT(ResetStaticsOf_, TAG)()
