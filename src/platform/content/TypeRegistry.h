#pragma once
// Component types by name, for content files and template copies.
//
//   REGISTER_COMPONENT(HandGun, "HandGun");   // at namespace scope, in the component's .cpp
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  const std::type_info* typeInfo = &typeid(void);
  unsigned hooks = 0;
  bool isTransform = false;
  std::function<std::unique_ptr<Component>()> make;
  /// Reads the members of a JSON object into the component's fields (members named in skip are left).
  std::function<void(Component&, const Json&, ReadContext&, std::initializer_list<std::string_view>)> read;
  std::function<void(const Component&, Component&, CopyContext&)> copy;
};

/// The entry of a component type: how content makes, reads and copies it. Its named operations are
/// declared for the type as a side effect.
template <class T> ComponentType MakeComponentType(std::string name);

/// Component types by name and by C++ type. A name taken by a second type keeps the first and is
/// remembered as a conflict, which CheckNames reports.
class ComponentTypeTable {
 public:
  ComponentTypeTable();
  ~ComponentTypeTable();
  void Insert(ComponentType type);
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(const std::type_info& type) const;
  std::vector<std::string> Names() const;
  /// Throws ContentError naming every name that two types were registered under.
  void CheckNames() const;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

class TypeRegistry {
 public:
  template <class T> static bool Register(std::string name) {
    Global().Insert(MakeComponentType<T>(std::move(name)));
    return true;
  }
  static const ComponentType* Find(std::string_view name) { return Global().Find(name); }
  static const ComponentType* Find(const std::type_info& type) { return Global().Find(type); }
  /// The registered type of a live component (by its dynamic type), or nullptr.
  static const ComponentType* Of(const Component& c) { return Find(typeid(c)); }
  /// Adds a component of a registered type by name; throws std::invalid_argument when unknown.
  static Component* Add(GameObject& go, std::string_view name);
  static std::vector<std::string> Names() { return Global().Names(); }
  /// The start-up check the content loader makes: throws ContentError when two component types were
  /// registered under one name (content would otherwise build whichever came first).
  static void CheckNames() { Global().CheckNames(); }

 private:
  static ComponentTypeTable& Global();
};

template <class T>
ComponentType MakeComponentType(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(field_detail::Described<T> || !requires { &T::Describe; },
                "a component that inherits Describe must declare its own Describe(Fields<Self>&) calling Inherit<Base>()");
  ComponentType t;
  t.name = std::move(name);
  t.type = typeid(T);
  t.typeInfo = &typeid(T);
  t.isTransform = std::is_base_of_v<Transform, T>;
  if constexpr (!std::is_base_of_v<Transform, T>) t.hooks = Component::HookMaskOf<T>();
  t.make = [] { return std::unique_ptr<Component>(new T()); };
  auto fields = std::make_shared<Fields<T>>();
  if constexpr (field_detail::Described<T>) T::Describe(*fields);
  if (!fields->operations().empty()) {
    auto table = std::make_shared<OperationTable>();
    for (const auto& op : fields->operations()) {
      // A named copy, not a structured binding: clang refuses to capture those.
      auto call = op.second;
      table->Add(op.first, [call](Component& c, const OperationArg& a) { call(static_cast<T&>(c), a); });
    }
    OperationTable::Declare(typeid(T), std::move(table));
  }
  t.read = [fields](Component& c, const Json& j, ReadContext& cx, std::initializer_list<std::string_view> skip) {
    fields->ReadObject(static_cast<T&>(c), j, cx, skip);
  };
  t.copy = [fields](const Component& s, Component& d, CopyContext& cx) {
    fields->CopyAll(static_cast<const T&>(s), static_cast<T&>(d), cx);
  };
  return t;
}

#define REGISTRY_CONCAT_INNER(a, b) a##b
#define REGISTRY_CONCAT(a, b) REGISTRY_CONCAT_INNER(a, b)
#define REGISTER_COMPONENT(T, NAME) \
  [[maybe_unused]] static const bool REGISTRY_CONCAT(kRegistered_, __COUNTER__) = ::TypeRegistry::Register<T>(NAME)
