/*
 * Keeps the component types that content can name, and attaches one to an object by that name.
 * Insert fills two indexes, by name and by C++ type; a name clash is only recorded there and is
 * thrown later by CheckNames, which lists all clashes at once.
 */
#include "platform/content/TypeRegistry.h"

#include <map>

#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"

struct ComponentTypeTable::Data {
  std::map<std::string, ComponentType, std::less<>> byName;
  std::map<std::type_index, const ComponentType*> byType;
  std::vector<std::string> conflicts;
};

ComponentTypeTable::ComponentTypeTable() : d_(std::make_unique<Data>()) {}
// Defined here, where Data is complete, because unique_ptr needs the full type to delete it.
ComponentTypeTable::~ComponentTypeTable() = default;

void ComponentTypeTable::Insert(ComponentType type) {
  if (auto it = d_->byName.find(type.name); it != d_->byName.end()) {
    // Registering one type twice under its name is harmless; two types under one name would have
    // content silently build the wrong one.
    if (it->second.type != type.type) {
      d_->conflicts.push_back("'" + type.name + "' is registered by both " + DemangledTypeName(*it->second.typeInfo) +
                              " and " + DemangledTypeName(*type.typeInfo));
    }
    return;
  }
  // Taken first, because type is moved from on the next line.
  const std::type_index index = type.type;
  auto [it, added] = d_->byName.emplace(type.name, std::move(type));
  // The pointer stays valid because map nodes do not move on later inserts. A type registered
  // under a second name is still found by type under its first, as try_emplace leaves an existing
  // entry alone.
  d_->byType.try_emplace(index, &it->second);
}

const ComponentType* ComponentTypeTable::Find(std::string_view name) const {
  auto it = d_->byName.find(name);
  return it == d_->byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentTypeTable::Find(const std::type_info& type) const {
  auto it = d_->byType.find(std::type_index(type));
  return it == d_->byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentTypeTable::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, type] : d_->byName) out.push_back(name);
  return out;
}

void ComponentTypeTable::CheckNames() const {
  if (d_->conflicts.empty()) return;
  std::string all;
  for (const std::string& c : d_->conflicts) all += (all.empty() ? "" : "; ") + c;
  throw ContentError("component types", "", "a component name must name one type: " + all);
}

ComponentTypeTable& TypeRegistry::Global() {
  static ComponentTypeTable table;
  return table;
}

Component* TypeRegistry::Add(GameObject& go, std::string_view name) {
  const ComponentType* type = Find(name);
  if (!type) throw std::invalid_argument("unknown component type '" + std::string(name) + "'");
  if (type->isTransform) throw std::invalid_argument("'" + std::string(name) + "' is a transform, not a component");
  // The name passed on is the one in the registered entry, so it does not depend on the caller's
  // text.
  return go.Attach(type->make(), type->hooks, &type->name);
}
