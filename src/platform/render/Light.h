#pragma once
// The scene's light as components: one directional light (it shines along its object's forward) and an
// ambient term. Lit meshes take ambient + light colour x intensity x the facing of their normal. A scene
// with neither keeps a soft default: light from above, a little from the front and right.
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

template <class T> class Fields;

/// A colour and an intensity, and the list of the enabled lights of its kind (the first one counts).
template <class Kind>
class SceneLight : public Component {
 public:
  Color color = Color::white();
  float intensity = Kind::kDefaultIntensity;

  // The list holds the base: by the time this destructor runs the derived part is gone, so a cast to
  // Kind here would be undefined.
  ~SceneLight() override { std::erase(Enabled(), this); }
  void OnEnable() override { Enabled().push_back(this); }
  void OnDisable() override { std::erase(Enabled(), this); }
  static const Kind* First() {
    for (SceneLight* k : Enabled()) {
      if (k->isActiveAndEnabled()) return static_cast<const Kind*>(k);
    }
    return nullptr;
  }

 private:
  static std::vector<SceneLight*>& Enabled() {
    // Never freed: components may outlive the end of main (a static runtime), and unregister here.
    static auto* list = new std::vector<SceneLight*>();
    return *list;
  }
};

class DirectionalLight : public SceneLight<DirectionalLight> {
 public:
  static constexpr float kDefaultIntensity = 0.45f;
  static void Describe(Fields<DirectionalLight>& f);
};

class AmbientLight : public SceneLight<AmbientLight> {
 public:
  static constexpr float kDefaultIntensity = 0.55f;
  static void Describe(Fields<AmbientLight>& f);
};

/// What lit meshes are shaded with this frame: the first enabled light and ambient, or the defaults.
struct SceneLighting {
  Vector3 towardLight;  // unit vector from a surface to the light
  Color light;          // colour times intensity
  Color ambient;

  static SceneLighting Current();
};
