#pragma once
// Every callback the platform makes (hooks, routine steps, event handlers, buttons, animation events, the
// scene-loaded notice) runs inside a guard: an exception is logged as an error with its message and the
// place it came from, and the platform goes on with the next callback.
#include <exception>

class Object;

/// Logs an exception that left a callback, e.g. "[exception] Update (Door on 'Exit'): no key".
void ReportCallbackException(const char* what, const Object* where, const char* message);

/// Runs `f` as one guarded callback named `what`, made on behalf of `where` (may be null).
template <class F>
void RunGuarded(const char* what, const Object* where, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportCallbackException(what, where, e.what());
  } catch (...) {
    ReportCallbackException(what, where, "unknown exception");
  }
}
