#pragma once
// Identity of engine objects and the weak reference that every cross-object link goes through.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

/// Raised when code reaches through a reference whose object has been destroyed (or was never set).
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Base of game objects and components: a unique id and a slot that tells weak references whether the
/// object still lives. Objects are freed only by the runtime, at the end of a frame.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the life of the process, increasing with creation.
  std::uint64_t GetInstanceID() const { return id_; }

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }

  /// True while the slot still belongs to an object of this generation.
  static bool Alive(std::uint32_t slot, std::uint32_t generation);

 private:
  std::uint64_t id_;
  std::uint32_t slot_;
  std::uint32_t generation_;
};

std::string DemangledTypeName(const std::type_info& type);

/// A weak reference: tests false once its target is destroyed; `->` on a dead or empty reference throws
/// MissingReferenceError. The only way to hold another object across calls.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) { Reset(other.Get()); }

  /// The target, or nullptr when it is gone.
  T* Get() const { return ptr_ && Object::Alive(slot_, generation_) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  /// The target as another type (nullptr-valued when it is not one).
  template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      const Object* o = target;
      slot_ = o->slot();
      generation_ = o->generation();
    } else {
      slot_ = generation_ = 0;
    }
  }

  /// Compares what the references reach now: a destroyed target equals nullptr.
  template <class U> bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(AsObject()) == static_cast<const void*>(o.AsObject());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  const Object* AsObject() const {
    T* p = Get();
    return p ? static_cast<const Object*>(p) : nullptr;
  }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) {
      throw MissingReferenceError(ptr_ ? "The object of type '" + DemangledTypeName(typeid(T)) +
                                             "' has been destroyed but you are still trying to access it."
                                       : "The variable of type '" + DemangledTypeName(typeid(T)) +
                                             "' has not been assigned.");
    }
    return p;
  }

  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};
