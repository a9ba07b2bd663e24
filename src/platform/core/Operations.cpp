/*
 * Keeps one operation table per type in a process-wide map. Declare replaces whatever the type
 * had, and Of looks up exactly the given type without trying its bases. Within a table, names stay
 * unique because Add overwrites an entry of the same name.
 */
#include "platform/core/Operations.h"

#include <typeindex>
#include <unordered_map>

namespace {
std::unordered_map<std::type_index, std::shared_ptr<const OperationTable>>& Tables() {
  static std::unordered_map<std::type_index, std::shared_ptr<const OperationTable>> tables;
  return tables;
}
}  // namespace

void OperationTable::Add(std::string name, std::function<void(Component&, const OperationArg&)> call) {
  for (Entry& e : entries_) {
    if (e.name == name) {
      e.call = std::move(call);  // a subclass redeclares its base's operation
      return;
    }
  }
  entries_.push_back({std::move(name), std::move(call)});
}

const OperationTable::Entry* OperationTable::Find(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const OperationTable* OperationTable::Of(const std::type_info& type) {
  const auto& tables = Tables();
  auto it = tables.find(std::type_index(type));
  // The map shares ownership of the result, so a later Declare for the same type may free it.
  return it == tables.end() ? nullptr : it->second.get();
}

void OperationTable::Declare(const std::type_info& type, std::shared_ptr<const OperationTable> table) {
  Tables()[std::type_index(type)] = std::move(table);
}
