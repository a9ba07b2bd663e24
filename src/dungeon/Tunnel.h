#pragma once
// The corridor between two doors: a smooth core path leaving each door straight out, a detail path
// copied from it with more curves and shaken by noise (the one the hero walks), and the tube mesh along
// the detail path.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class BezierSpline;
class Door;
class ProceduralCylinder;
class Room;

class Tunnel : public Component {
 public:
  Ref<Room> r1, r2;
  Ref<Transform> pos1, pos2;
  Vector3 normal1, normal2;
  Ref<BezierSpline> coreSpline;
  Ref<BezierSpline> spline;
  float noiseModifierMult = 1;
  float distancePerCurve = 10;
  float normalMultiplier = 5;
  Vector3 door1Point, door2Point, door1NormalPoint, door2NormalPoint;
  Ref<Door> door1, door2;
  bool firstGen = true;
  /// Corridors report no length, so a passage completes at once.
  float Length = 0;
  Ref<ProceduralCylinder> tube;

  /// Joins the two doors (the first room's, then the second's) and lays the path.
  void init(Door& doorOut, Door& doorIn);
  void generate();
  /// The point moved on the ground by noise; its height stays.
  Vector3 ModifyWithNoise(const Vector3& pos) const;
  /// The door at the other end from `door`; none for a door of another corridor.
  Door* getOtherDoor(const Door& door) const;

  static void Describe(Fields<Tunnel>& f);
};

/// A tube along a corridor's detail path, seen from inside: rings of vertices at even steps of the path.
class ProceduralCylinder : public Component {
 public:
  static constexpr int DEFAULT_RADIAL_SEGMENTS = 8;
  static constexpr int DEFAULT_HEIGHT_SEGMENTS = 2;
  static constexpr int MIN_RADIAL_SEGMENTS = 3;
  static constexpr int MIN_HEIGHT_SEGMENTS = 1;
  static constexpr float DEFAULT_RADIUS = 1.0f;
  static constexpr float DEFAULT_HEIGHT = 1.0f;

  int radialSegments = DEFAULT_RADIAL_SEGMENTS;
  int heightSegments = DEFAULT_HEIGHT_SEGMENTS;
  float radius = DEFAULT_RADIUS;
  float length = DEFAULT_HEIGHT;
  int numVertexColumns = 0;
  int numVertexRows = 0;

  void Rebuild(const Tunnel& tunnel);

  static void Describe(Fields<ProceduralCylinder>& f);
};
