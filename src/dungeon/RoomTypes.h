#pragma once
// The enumerations of room building: prop footprints, wall facings and the kinds of placed objects.
#include "platform/content/EnumNames.h"
#include "platform/math/Vector3.h"

enum class SizeType { _1x1 = 0, _1x2 = 1, _2x1 = 2, _1x3 = 3, _3x1 = 4, _2x2 = 5 };
ENUM_NAMES(SizeType, {SizeType::_1x1, "_1x1"}, {SizeType::_1x2, "_1x2"}, {SizeType::_2x1, "_2x1"},
           {SizeType::_1x3, "_1x3"}, {SizeType::_3x1, "_3x1"}, {SizeType::_2x2, "_2x2"});

/// Which way a tile faces; wall tiles face into their room.
enum class WallFace { none = 0, forward = 1, left = 2, back = 3, right = 4 };
ENUM_NAMES(WallFace, {WallFace::none, "none"}, {WallFace::forward, "forward"}, {WallFace::left, "left"},
           {WallFace::back, "back"}, {WallFace::right, "right"});

enum class RoomObjType {
  none = 0,
  wall = 1,
  enemy = 2,
  door = 3,
  tunnel = 4,
  cornerwall = 5,
  topside = 6,
  leftside = 7,
  bottomside = 8,
  rightside = 9,
  rock = 10,
  innerwall = 11,
  innercornerwall = 12,
  boss = 13,
};
ENUM_NAMES(RoomObjType, {RoomObjType::none, "none"}, {RoomObjType::wall, "wall"}, {RoomObjType::enemy, "enemy"},
           {RoomObjType::door, "door"}, {RoomObjType::tunnel, "tunnel"}, {RoomObjType::cornerwall, "cornerwall"},
           {RoomObjType::topside, "topside"}, {RoomObjType::leftside, "leftside"},
           {RoomObjType::bottomside, "bottomside"}, {RoomObjType::rightside, "rightside"},
           {RoomObjType::rock, "rock"}, {RoomObjType::innerwall, "innerwall"},
           {RoomObjType::innercornerwall, "innercornerwall"}, {RoomObjType::boss, "boss"});

/// The ground direction of a facing; none has none.
inline Vector3 WallFaceDirection(WallFace face) {
  switch (face) {
    case WallFace::forward: return {0, 0, 1};
    case WallFace::left: return {-1, 0, 0};
    case WallFace::back: return {0, 0, -1};
    case WallFace::right: return {1, 0, 0};
    case WallFace::none: break;
  }
  return {0, 0, 0};
}
