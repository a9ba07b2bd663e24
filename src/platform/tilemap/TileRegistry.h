#pragma once
// Tile classes by name, for content: game code registers its classes once at start-up.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/tilemap/TileBase.h"

class TileRegistry {
 public:
  using Factory = std::function<std::shared_ptr<TileBase>()>;

  /// The registry content loads with; it knows "Tile" from the start.
  static TileRegistry& Global();

  /// Registering a name twice is a programming fault (std::logic_error).
  void Register(const std::string& className, Factory factory);
  template <class T> void Register(const std::string& className) {
    Register(className, [] { return std::make_shared<T>(); });
  }
  bool Contains(const std::string& className) const { return factories_.count(className) != 0; }
  std::vector<std::string> classNames() const;

  /// A new tile of that class with these parameters; nullptr for an unknown class. Throws what the tile's
  /// parameter check throws.
  std::shared_ptr<TileBase> Create(const std::string& className,
                                   const nlohmann::json& parameters = nlohmann::json::object()) const;

 private:
  std::map<std::string, Factory> factories_;
};
