#pragma once
// Base of everything that draws in the scene: a material slot, a sorting order, and the list of live
// renderers the drawing backend walks each frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

enum class RendererKind { Mesh, Sprite, Line, Particles, Lightning, Shadow, Surround };

template <class T> class Fields;

class Renderer : public Component {
 public:
  explicit Renderer(RendererKind kind) : kind_(kind) {}

  RendererKind kind() const { return kind_; }

  /// The material as assigned, shared with every renderer that uses it (nullptr: a plain white one).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  /// This renderer's own material: on first access a copy of the shared one is made and used from then
  /// on, so that changing it affects this renderer only.
  const std::shared_ptr<Material>& material();
  /// Replaces the material (shared, not copied); the next material() copies it again.
  void SetMaterial(std::shared_ptr<Material> m);
  void SetSharedMaterial(std::shared_ptr<Material> m) { SetMaterial(std::move(m)); }
  /// Whether material() has made this renderer's own copy.
  bool hasOwnMaterial() const { return ownMaterial_; }

  /// Among blended things, a higher order is drawn later (on top); then farther ones first.
  int sortingOrder = 0;
  /// Multiplies the colour drawn (0: black, 1: as lit); rooms fade it for their light-up and light-down.
  float brightness = 1;

  /// World-space box around what this renderer draws.
  virtual Bounds bounds() const;

  /// "material" names a material file or describes one; a copy of a renderer that has made its own
  /// material gets its own copy of that one too.
  static void Describe(Fields<Renderer>& f);

  void OnEnable() override;
  void OnDisable() override;

  /// Renderers whose object is active and which are enabled, in the order they were enabled.
  static std::vector<Renderer*> Live();

 private:
  static void Compact();

  RendererKind kind_;
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  // Where this renderer sits in the enabled list, so switching thousands of renderers off stays linear.
  std::size_t listIndex_ = static_cast<std::size_t>(-1);
};

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;

  /// In content, "mesh" names a primitive ("cube", "quad", "plane", "sphere", "cylinder"); every filter
  /// naming one shares it, as copies share their original's mesh. Build a mesh of your own to change it.
  static void Describe(Fields<MeshFilter>& f);
};

/// Draws its object's MeshFilter mesh with its material.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}
  static void Describe(Fields<MeshRenderer>& f);
  Bounds bounds() const override;
};
