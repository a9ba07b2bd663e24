#pragma once
// Multicast events. Handlers run in subscription order; a raise walks a snapshot of the list, so handlers
// may add or remove handlers (themselves included) without disturbing the raise in progress. A handler
// whose owner has been destroyed is skipped and dropped. Raising with no handlers does nothing.
// `Raise` lets an exception from a handler reach the raiser, as a direct call would: game code raising its
// own events. The platform raises with `RaiseGuarded`: each handler runs in a guard of its own, so one
// that throws is logged and the handlers after it still run.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/Object.h"

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  /// A member function of an owner; removable with the same pair.
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Add(C* owner, M method) {
    Ref<Object> ref;
    if constexpr (std::is_base_of_v<Object, C>) ref = Ref<Object>(static_cast<Object*>(owner));
    handlers_.push_back(Handler{ref, std::is_base_of_v<Object, C>, KeyOf(owner, method),
                                [owner, method](Args... a) { (owner->*method)(a...); }});
  }
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Remove(C* owner, M method) {
    RemoveKey(KeyOf(owner, method));
  }

  /// Any callable that lives as long as `owner`; returns a token for RemoveToken.
  std::uint64_t Add(Object* owner, Fn fn) {
    const std::uint64_t token = ++nextToken_;
    Key k{};
    k.token = token;
    handlers_.push_back(Handler{Ref<Object>(owner), owner != nullptr, k, std::move(fn)});
    return token;
  }
  /// A free function; removable with the same function.
  void Add(void (*fn)(Args...)) {
    handlers_.push_back(Handler{Ref<Object>(), false, KeyOf(fn), fn});
  }
  void Remove(void (*fn)(Args...)) { RemoveKey(KeyOf(fn)); }
  void RemoveToken(std::uint64_t token) {
    Key k{};
    k.token = token;
    RemoveKey(k);
  }
  /// Drops every handler of this owner.
  void RemoveAll(const Object* owner) {
    std::erase_if(handlers_, [owner](const Handler& h) { return h.hasOwner && h.owner.Get() == owner; });
  }
  void Clear() { handlers_.clear(); }

  void Raise(Args... args) {
    Walk([&](const Handler& h) { h.fn(args...); });
  }
  void operator()(Args... args) { Raise(args...); }
  /// Raises with every handler guarded on its own; `what` and `where` (may be null) name the callback in
  /// the log, and a handler's owner, when it has one, names the place.
  void RaiseGuarded(const char* what, const Object* where, Args... args) {
    Walk([&](const Handler& h) {
      RunGuarded(what, h.hasOwner ? h.owner.Get() : where, [&] { h.fn(args...); });
    });
  }

  /// Live handlers.
  std::size_t count() const {
    std::size_t n = 0;
    for (const Handler& h : handlers_) n += (!h.hasOwner || h.owner) ? 1 : 0;
    return n;
  }
  bool empty() const { return count() == 0; }

 private:
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::uint64_t token = 0;
    bool operator==(const Key& o) const { return owner == o.owner && method == o.method && token == o.token; }
  };
  struct Handler {
    Ref<Object> owner;
    bool hasOwner;
    Key key;
    Fn fn;
  };

  template <class Call> void Walk(Call&& call) {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    bool sawDead = false;
    for (const Handler& h : snapshot) {
      if (h.hasOwner && !h.owner) {
        sawDead = true;
        continue;
      }
      call(h);
    }
    if (sawDead) std::erase_if(handlers_, [](const Handler& h) { return h.hasOwner && !h.owner; });
  }

  template <class C, class M> static Key KeyOf(C* owner, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method));
    Key k{};
    k.owner = static_cast<const void*>(owner);
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
  static Key KeyOf(void (*fn)(Args...)) {
    Key k{};
    std::memcpy(k.method.data(), &fn, sizeof(fn));
    return k;
  }
  /// Removes the last handler with this key: added twice and removed once, it still runs once.
  void RemoveKey(const Key& k) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->key == k) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Handler> handlers_;
  std::uint64_t nextToken_ = 0;
};
