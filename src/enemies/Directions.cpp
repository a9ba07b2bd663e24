#include "enemies/Directions.h"

const std::array<Vector3, 8>& Directions::EightDirections() {
  static const std::array<Vector3, 8> directions = {
      Vector3(0, 0, 1),  Vector3(1, 0, 1),   Vector3(1, 0, 0),  Vector3(1, 0, -1),
      Vector3(0, 0, -1), Vector3(-1, 0, -1), Vector3(-1, 0, 0), Vector3(-1, 0, 1),
  };
  return directions;
}
