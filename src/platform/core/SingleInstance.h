#pragma once
// The one live instance of a class, reached through a static member that owns it:
//
//   class LoadingScreen : public Component {
//    public:
//     static inline SingleInstance<LoadingScreen, InstancePolicy::KeepFirstAndPersist> instance;
//     void Awake() override {
//       if (!instance.Claim(*this)) return;  // a copy: it is on its way out
//       ...
//     }
//   };
//
// `Claim(self)` applies the policy when an object is created while another may be the instance:
//   KeepFirstAndPersist  the first stays and its root object is kept across scene changes; a later copy
//                        destroys its whole object (at the end of the frame) and Claim returns false.
//   KeepFirst            the first stays; a later copy destroys its own component and Claim returns false.
//   NewestWins           the newcomer becomes the instance; the older one is left as it is.
// Claiming again as the current instance is harmless and returns true. The instance is a `Ref`: once its
// object is destroyed (with its scene, say) it counts as absent and the next Claim succeeds. It reads like
// a `Ref<T>` (`instance->Shot()`, `if (instance)`, `instance.Get()`) and is cleared when a runtime ends.
#include "platform/core/Component.h"
#include "platform/core/StaticResets.h"

enum class InstancePolicy { KeepFirstAndPersist, KeepFirst, NewestWins };

template <class T, InstancePolicy Policy>
class SingleInstance {
 public:
  SingleInstance() {
    StaticResets::Add([this] { ref_ = nullptr; });
  }
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  /// Makes `self` the instance unless the policy keeps another; true when `self` is the instance.
  bool Claim(T& self) {
    T* current = ref_.Get();
    if (current && current != &self && Policy != InstancePolicy::NewestWins) {
      if constexpr (Policy == InstancePolicy::KeepFirstAndPersist) {
        Destroy(&self.gameObject());
      } else {
        Destroy(static_cast<Component*>(&self));
      }
      return false;
    }
    ref_ = &self;
    // The root: a manager may sit in a group of managers, which is kept whole.
    if constexpr (Policy == InstancePolicy::KeepFirstAndPersist) DontDestroyOnLoad(&self.transform().root().gameObject());
    return true;
  }
  /// Stops `self` being the instance (nothing when another is).
  void Release(const T& self) {
    if (ref_.Get() == &self) ref_ = nullptr;
  }
  bool Is(const T& self) const { return ref_.Get() == &self; }

  T* Get() const { return ref_.Get(); }
  T* operator->() const { return ref_.operator->(); }
  T& operator*() const { return *ref_; }
  explicit operator bool() const { return static_cast<bool>(ref_); }
  operator const Ref<T>&() const { return ref_; }
  const Ref<T>& ref() const { return ref_; }

 private:
  Ref<T> ref_;
};
