#include "platform/content/TypeRegistry.h"

#include <map>

#include "platform/core/GameObject.h"

namespace {
struct Table {
  std::map<std::string, ComponentType, std::less<>> byName;
  std::map<std::type_index, const ComponentType*> byType;
};
Table& TheTable() {
  static Table t;
  return t;
}
}  // namespace

void TypeRegistry::Insert(ComponentType type) {
  Table& t = TheTable();
  const std::string name = type.name;
  const std::type_index index = type.type;
  auto [it, added] = t.byName.insert_or_assign(name, std::move(type));
  t.byType[index] = &it->second;
  (void)added;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
  const Table& t = TheTable();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::Find(const std::type_info& type) {
  const Table& t = TheTable();
  auto it = t.byType.find(std::type_index(type));
  return it == t.byType.end() ? nullptr : it->second;
}

Component* TypeRegistry::Add(GameObject& go, std::string_view name) {
  const ComponentType* type = Find(name);
  if (!type) throw std::invalid_argument("unknown component type '" + std::string(name) + "'");
  if (type->isTransform) throw std::invalid_argument("'" + std::string(name) + "' is a transform, not a component");
  return go.Attach(type->make(), type->hooks, &type->name);
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, type] : TheTable().byName) out.push_back(name);
  return out;
}
