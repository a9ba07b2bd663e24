/*
 * Keeps pending calls in one unsorted list; RunDue moves the due ones out, sorts them and runs
 * them under guards, dropping calls whose owner is gone.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Guard.h"

namespace {
// With due 1.0 and now 0.9999995, the call runs in this RunDue instead of the next.
constexpr double kTimeSlack = 1e-6;  // absorbs float drift in the sums of frame deltas
}  // namespace

void DelayedCalls::Add(Component& owner, std::string name, double due, std::function<void()> call) {
  calls_.push_back({Ref<Component>(&owner), std::move(name), due, nextOrder_++, std::move(call)});
}

void DelayedCalls::RunDue(double now) {
  if (calls_.empty()) return;
  // Due calls leave calls_ before the first one runs, so a call may add or cancel others without
  // disturbing the loop below.
  std::vector<Call> due;
  std::erase_if(calls_, [&](Call& c) {
    if (!c.owner) return true;
    if (c.due > now + kTimeSlack) return false;
    due.push_back(std::move(c));
    return true;
  });
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Call& c : due) {
    Component* owner = c.owner.Get();
    // An earlier call of this batch may have destroyed the owner.
    if (!owner || owner->IsDestroyPending()) continue;
    RunGuarded(("Invoke " + c.name).c_str(), owner, [&] { c.call(); });
  }
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name, bool all) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner.Get() == &owner && (all || c.name == name); });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner.Get() == &owner && c.name == name; });
}
