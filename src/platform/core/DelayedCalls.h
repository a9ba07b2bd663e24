#pragma once
// Delayed calls by name, in scaled time: several of one name may be pending; they survive their owner's
// deactivation and end with its destruction. Due calls run in due-time order, then in the order asked.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

class DelayedCalls {
 public:
  void Add(Component& owner, std::string name, double due, std::function<void()> call);
  /// Cancels the owner's calls of this name, or all of its calls.
  void Cancel(const Component& owner, std::string_view name, bool all);
  bool IsPending(const Component& owner, std::string_view name) const;
  /// Runs the calls due by `now`, each in a guard of its own.
  void RunDue(double now);
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Ref<Component> owner;
    std::string name;
    double due;
    std::uint64_t order;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
  std::uint64_t nextOrder_ = 1;
};
