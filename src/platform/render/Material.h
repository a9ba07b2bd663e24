#pragma once
// How a renderer colours its geometry: a colour ("_Color"), an optional texture ("_MainTex") with offset
// and scale, and a few switches. Materials are shared between renderers; Renderer::material() gives a
// renderer its own copy.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Image.h"

enum class TextureWrap { Repeat, Clamp };
/// Auto: blended when the colour's alpha is below 1, opaque otherwise.
enum class BlendMode { Auto, Opaque, Transparent, Additive };
ENUM_NAMES(TextureWrap, {TextureWrap::Repeat, "Repeat"}, {TextureWrap::Clamp, "Clamp"});
ENUM_NAMES(BlendMode, {BlendMode::Auto, "Auto"}, {BlendMode::Opaque, "Opaque"}, {BlendMode::Transparent, "Transparent"},
           {BlendMode::Additive, "Additive"});

template <class T> class Fields;

class Material {
 public:
  Material() = default;
  explicit Material(std::string n, Color c = Color::white()) : name(std::move(n)), color(c) {}

  std::string name;
  Color color = Color::white();
  std::shared_ptr<const Image> mainTexture;
  Vector2 mainTextureOffset;
  Vector2 mainTextureScale{1, 1};
  TextureWrap wrapMode = TextureWrap::Repeat;
  BlendMode blendMode = BlendMode::Auto;
  /// Shaded by the scene's light; unlit materials show their colour as it is.
  bool lit = true;
  /// Draw both sides of each triangle.
  bool doubleSided = false;

  /// A material file's members: "color", "texture" (a picture name or description), "offset", "scale",
  /// "wrap", "blend", "lit", "doubleSided", and "colors" / "floats" keyed by property name.
  static void Describe(Fields<Material>& f);

  /// "_Color" (and "_TintColor") is `color`; other names are kept for whoever reads them back.
  void SetColor(std::string_view property, const Color& value);
  /// The colour of that name; clear when the material has none.
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  /// "_MainTex" is the main texture's offset and scale.
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;

  /// Whether drawing blends it over what is behind.
  bool transparent() const {
    return blendMode == BlendMode::Transparent || blendMode == BlendMode::Additive ||
           (blendMode == BlendMode::Auto && color.a < 0.999f);
  }

 private:
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};
