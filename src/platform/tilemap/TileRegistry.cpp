/*
 * Maps class names to factories and builds configured tiles from them. The global registry gets
 * its plain tile while it is being initialised, so no caller sees it without one.
 */
#include "platform/tilemap/TileRegistry.h"

#include <stdexcept>

TileRegistry& TileRegistry::Global() {
  static TileRegistry registry = [] {
    TileRegistry r;
    r.Register<Tile>("Tile");
    return r;
  }();
  return registry;
}

void TileRegistry::Register(const std::string& className, Factory factory) {
  if (className.empty() || !factory) throw std::logic_error("A tile class needs a name and a factory");
  // emplace leaves an existing entry alone, so the first factory survives a refused duplicate.
  if (!factories_.emplace(className, std::move(factory)).second) {
    throw std::logic_error("Tile class registered twice: " + className);
  }
}

std::vector<std::string> TileRegistry::classNames() const {
  std::vector<std::string> out;
  for (const auto& [name, f] : factories_) out.push_back(name);
  return out;
}

std::shared_ptr<TileBase> TileRegistry::Create(const std::string& className, const nlohmann::json& parameters) const {
  const auto it = factories_.find(className);
  if (it == factories_.end()) return nullptr;
  std::shared_ptr<TileBase> tile = it->second();
  if (!tile) return nullptr;
  // Both names are set before the parameters, so a tile's OnParameters can already use them.
  tile->className_ = className;
  tile->name = className;
  tile->SetParameters(parameters);
  return tile;
}
