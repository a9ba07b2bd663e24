// Drawing as content: cameras, renderers, particle systems, bolts and the saturation effect by name, and
// these asset kinds:
//   sprites         content/sprites/<name>.json, the same picture files the UI reads, with an optional
//                   "pixelsPerUnit" (100) and "pivot" ([0.5, 0.5]) placing the picture in the world;
//   materials       content/materials/<name>.json (see Material::Describe);
//   sheets          content/sheets/<name>.json, frames of one size on one picture (see SpriteSheet);
//   palettes        content/palettes/<name>.json, a setting's colours (see Palette);
//   renderTextures  content/renderTextures/<name>.json, {"width": w, "height": h}: one texture per name, so
//                   a camera and whatever shows its picture can name the same one.
// Fields that take an asset also take its description inline.
#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LightningBoltRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SaturationEffect.h"
#include "platform/render/ShapeRasteriser.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

/// A number for a constant, or [min, max].
template <>
struct FieldCodec<ParticleRange> {
  // A single number sets both ends, which ParticleSystem::Draw treats as a constant. A pair in
  // descending order is accepted too, as Draw sorts the ends.
  static void Read(const Json& j, ParticleRange& out, ReadContext& cx) {
    if (j.is_number()) {
      out = ParticleRange(field_detail::ReadFloat(j, cx));
    } else if (j.is_array() && j.size() == 2) {
      out = ParticleRange(field_detail::ReadFloat(j[0], cx), field_detail::ReadFloat(j[1], cx));
    } else {
      cx.Fail("expected a number or [min, max], found " + field_detail::KindOf(j));
    }
  }
  static void Copy(const ParticleRange& src, ParticleRange& dst, CopyContext&) { dst = src; }
};

namespace {
// The copy step for a field that is only another spelling of one copied elsewhere.
template <class T>
void CopyNothing(const T&, T&, CopyContext&) {}

/// Where a sprite's picture sits in the world.
struct SpritePlacement {
  // These defaults stand when a description leaves the key out: 100 pixels make one world unit, so
  // a picture 200 pixels wide spans 2 units.
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  static void Describe(Fields<SpritePlacement>& f) {
    f("pixelsPerUnit", &SpritePlacement::pixelsPerUnit);
    f("pivot", &SpritePlacement::pivot);
  }
  /// The placement a picture file gives (its other members describe the picture).
  static SpritePlacement Of(const Json& spec);
};

// Passes on only the two placement keys, so that the record reader never meets the fields that
// describe the picture itself.
SpritePlacement SpritePlacement::Of(const Json& spec) {
  Json placementSpec = Json::object();
  for (const char* key : {"pixelsPerUnit", "pivot"}) {
    if (auto it = spec.find(key); it != spec.end()) placementSpec[key] = *it;
  }
  SpritePlacement placement;
  ReadAssetRecord(placement, placementSpec);
  // Written as a negated comparison so that a value that is not a number is refused along with
  // zero and negatives. Sizes in the world come from dividing by this.
  if (!(placement.pixelsPerUnit > 0)) throw std::invalid_argument("pixelsPerUnit: must be positive");
  return placement;
}

// Builds the sprite in two independent readings of one description: its placement, then its
// pixels. A failure in either throws before any sprite exists.
std::shared_ptr<Sprite> LoadSprite(const Json& spec, const std::string& name) {
  if (!spec.is_object()) throw std::invalid_argument("expected a picture description, found " + field_detail::KindOf(spec));
  const SpritePlacement placement = SpritePlacement::Of(spec);
  auto image = std::make_shared<Image>(RasteriseShape(spec));
  // A name that the rasteriser already gave the picture is kept.
  if (image->name.empty()) image->name = name;
  auto sprite = Sprite::Create(std::move(image), placement.pixelsPerUnit, placement.pivot);
  sprite->name = name;
  return sprite;
}

// Draws every frame separately, checks that they match in size, then joins them side by side into
// one picture. Each frame becomes a sprite that shares that picture and differs in its rect.
std::shared_ptr<SpriteSheet> LoadSheet(const Json& spec, const std::string& name) {
  if (!spec.is_object()) throw std::invalid_argument("expected {\"size\", \"frames\"}");
  // A misspelt key is reported here instead of being silently ignored.
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    if (it.key() != "size" && it.key() != "frames" && it.key() != "pixelsPerUnit" && it.key() != "pivot") {
      throw std::invalid_argument(it.key() + ": unknown field");
    }
  }
  const SpritePlacement placement = SpritePlacement::Of(spec);
  const auto frames = spec.find("frames");
  // At least one frame is guaranteed from here on, which the calls to front() below and the error
  // text in FindSprite depend on.
  if (frames == spec.end() || !frames->is_array() || frames->empty()) {
    throw std::invalid_argument("frames: expected a list of at least one shape description");
  }
  std::vector<Image> pictures;
  for (std::size_t i = 0; i < frames->size(); ++i) {
    // A copy, so that filling in the size leaves the sheet's description unchanged.
    Json frame = (*frames)[i];
    // The sheet's size is only a default; a frame that states its own keeps it, but must still
    // match the first frame.
    if (frame.is_object() && !frame.contains("size") && spec.contains("size")) frame["size"] = spec["size"];
    try {
      pictures.push_back(RasteriseShape(frame));
    } catch (const std::invalid_argument& e) {
      // Adds the frame's position to the message, so that a fault in the third frame reads
      // "frames[2]." followed by the rasteriser's text.
      throw std::invalid_argument("frames[" + std::to_string(i) + "]." + e.what());
    }
    // One width for all is what lets a frame be found by multiplying its index.
    if (pictures.back().width != pictures.front().width || pictures.back().height != pictures.front().height) {
      throw std::invalid_argument("frames[" + std::to_string(i) + "].size: every frame must have the size of the first");
    }
  }
  // Three frames of 32x16 make a picture of 96x16, with the last frame starting at x = 64.
  const int w = pictures.front().width, h = pictures.front().height, n = static_cast<int>(pictures.size());
  auto image = std::make_shared<Image>(w * n, h);
  image->name = name;
  for (int f = 0; f < n; ++f) {
    for (int y = 0; y < h; ++y) {
      // Copies one row at a time, because a frame's rows are not adjacent in the wide picture.
      // Each pixel takes four bytes, hence the factor 4.
      std::copy_n(pictures[static_cast<std::size_t>(f)].At(0, y), static_cast<std::size_t>(w) * 4, image->At(f * w, y));
    }
  }
  auto sheet = std::make_shared<SpriteSheet>();
  sheet->image = image;
  for (int f = 0; f < n; ++f) {
    auto sprite = Sprite::Create(image, placement.pixelsPerUnit, placement.pivot);
    // Selects this frame's columns at full height: for frame 2 of width 32 the rect is (64, 0, 32,
    // 16).
    sprite->rect = Rect(static_cast<float>(f * w), 0, static_cast<float>(w), static_cast<float>(h));
    // The same "sheet#index" form that FindSprite takes apart.
    sprite->name = name + "#" + std::to_string(f);
    sheet->frames.push_back(std::move(sprite));
  }
  return sheet;
}

// Reads one required side of a texture; there is no default, so a missing key is an error, and so
// is a number with a fraction.
int ReadSide(const Json& spec, const char* key) {
  auto it = spec.find(key);
  if (it == spec.end()) throw std::invalid_argument(std::string(key) + ": missing");
  if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + ": expected a whole number of pixels");
  // Checked at the wider type, so that a huge number is refused before the cast to int could
  // change it.
  const long long v = it->get<long long>();
  if (v < 1 || v > kMaxShapeSide) {
    throw std::invalid_argument(std::string(key) + ": must be in 1.." + std::to_string(kMaxShapeSide));
  }
  return static_cast<int>(v);
}

// The name goes unused: a texture is fully described by its two sides, and any other key is
// refused.
std::shared_ptr<RenderTexture> LoadRenderTexture(const Json& spec, const std::string&) {
  if (!spec.is_object()) throw std::invalid_argument("expected {\"width\": w, \"height\": h}");
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    if (it.key() != "width" && it.key() != "height") throw std::invalid_argument(it.key() + ": unknown field");
  }
  return std::make_shared<RenderTexture>(ReadSide(spec, "width"), ReadSide(spec, "height"));
}

/// One mesh per primitive, shared by every filter that names it.
std::shared_ptr<Mesh> SharedPrimitive(PrimitiveType type) {
  // Filters that name the same primitive get the same Mesh object, so changing its geometry
  // changes all of them. The map also keeps every mesh it has made until the program ends.
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> primitives;
  // A reference into the map: a first request finds an empty pointer here and fills the entry in
  // place.
  std::shared_ptr<Mesh>& mesh = primitives[type];
  if (!mesh) mesh = Mesh::CreatePrimitive(type);
  return mesh;
}

// The constant exists to run these registrations while statics are initialised, before content is
// loaded by kind. Each kind pairs a folder name with a function that builds the asset from its
// description and name.
const bool kAssetKinds = [] {
  Assets::RegisterKind<Sprite>("sprites", LoadSprite);
  Assets::RegisterKind<SpriteSheet>("sheets", LoadSheet);
  Assets::RegisterKind<Palette>("palettes", [](const Json& spec, const std::string& name) {
    auto p = std::make_shared<Palette>();
    p->name = name;
    ReadAssetRecord(*p, spec);
    return p;
  });
  Assets::RegisterKind<Material>("materials", [](const Json& spec, const std::string& name) {
    auto m = std::make_shared<Material>(name);
    ReadAssetRecord(*m, spec);
    return m;
  });
  Assets::RegisterKind<RenderTexture>("renderTextures", LoadRenderTexture);
  return true;
}();
}  // namespace

// Binds content names to members. A plain pair of name and member serves reading and copying
// alike, while Custom supplies a separate function for each. The strings are the content format,
// so renaming one breaks files that use it.
void Material::Describe(Fields<Material>& f) {
  f("color", &Material::color);
  // A setting's colour instead of a fixed one: "palette": ["laboratory", "Walls"].
  f.Custom(
      "palette",
      [](Material& m, const Json& j, ReadContext& cx) {
        // The lines below index the array and dereference the role without testing again, so they
        // depend on Fail not returning.
        if (!j.is_array() || j.size() != 2 || !j[0].is_string() || !j[1].is_string()) {
          cx.Fail("expected [palette name, role]");
        }
        // Goes through the field's asset loader, so the palette can be named here as in any asset
        // field.
        const auto palette = LoadAssetForField<Palette>(j[0], cx);
        const auto role = EnumFromString<PaletteRole>(j[1].get<std::string>());
        if (!role) cx.Fail("'" + j[1].get<std::string>() + "' is not a palette role (Floor, FloorAlt, Walls, WallTop, Props, PropAccent, Dark)");
        // Takes the colour by value: the material keeps no link to the palette, and changing the
        // palette later does not recolour it.
        m.color = (*palette)[*role];
      },
      [](const Material&, Material&, CopyContext&) {});  // the colour it set is copied with "color"
  f("texture", &Material::mainTexture);
  f("offset", &Material::mainTextureOffset);
  f("scale", &Material::mainTextureScale);
  f("wrap", &Material::wrapMode);
  f("blend", &Material::blendMode);
  f("lit", &Material::lit);
  f("doubleSided", &Material::doubleSided);
  // Reading sets the named colours one at a time; copying takes over the source's whole set.
  f.Custom(
      "colors",
      [](Material& m, const Json& j, ReadContext& cx) {
        if (!j.is_object()) cx.Fail("expected {\"_Name\": colour, ...}");
        for (auto it = j.begin(); it != j.end(); ++it) {
          // A context of its own for each key, so that a bad value is reported under its name.
          ReadContext sub = cx.Sub(it.key());
          Color c;
          ReadValue(it.value(), c, sub);
          m.SetColor(it.key(), c);
        }
      },
      [](const Material& s, Material& d, CopyContext&) { d.colors_ = s.colors_; });
  // Works like "colors", for single numbers.
  f.Custom(
      "floats",
      [](Material& m, const Json& j, ReadContext& cx) {
        if (!j.is_object()) cx.Fail("expected {\"_Name\": number, ...}");
        for (auto it = j.begin(); it != j.end(); ++it) {
          ReadContext sub = cx.Sub(it.key());
          float v = 0;
          ReadValue(it.value(), v, sub);
          m.SetFloat(it.key(), v);
        }
      },
      [](const Material& s, Material& d, CopyContext&) { d.floats_ = s.floats_; });
}

void Camera::Describe(Fields<Camera>& f) {
  f("orthographic", &Camera::orthographic);
  // A second spelling of "orthographic" that takes a word; both write the same member.
  f.Custom(
      "projection",
      [](Camera& c, const Json& j, ReadContext& cx) {
        std::string name;
        ReadValue(j, name, cx);
        if (name != "Perspective" && name != "Orthographic") cx.Fail("expected \"Perspective\" or \"Orthographic\"");
        c.orthographic = name == "Orthographic";
      },
      CopyNothing<Camera>);  // "orthographic" carries it
  f("fieldOfView", &Camera::fieldOfView);
  f("orthographicSize", &Camera::orthographicSize);
  f("nearClipPlane", &Camera::nearClipPlane);
  f("farClipPlane", &Camera::farClipPlane);
  f("clearFlags", &Camera::clearFlags);
  f("backgroundColor", &Camera::backgroundColor);
  f("depth", &Camera::depth);
  f.Custom(
      "cullingMask",
      [](Camera& c, const Json& j, ReadContext& cx) {
        // A number is taken as the finished bit mask: 1 shows layer 0 only, and -1 converts to all
        // 32 bits set.
        if (j.is_number_integer()) {
          c.cullingMask = static_cast<unsigned>(j.get<long long>());
          return;
        }
        if (!j.is_array()) cx.Fail("expected a layer mask number or a list of layer names");
        // Collected in a local, so that an unknown name halfway through the list leaves the
        // camera's mask untouched. An empty list gives 0, which selects no layer.
        unsigned mask = 0;
        for (std::size_t i = 0; i < j.size(); ++i) {
          ReadContext sub = cx;
          // Extends the reported place with the index, so an error points at the entry in the
          // list.
          sub.where.append("[").append(std::to_string(i)).append("]");
          std::string name;
          ReadValue(j[i], name, sub);
          // Layer names come from a hook; until one is set, only "Default" is known, as layer 0.
          const int layer = ContentLoader::layerByName ? ContentLoader::layerByName(name) : (name == "Default" ? 0 : -1);
          // The mask has 32 bits, so a larger layer could not be shifted into it.
          if (layer < 0 || layer > 31) sub.Fail("unknown layer '" + name + "'");
          // Layers 0 and 3 give 1 | 8 = 9; naming a layer twice changes nothing.
          mask |= 1u << layer;
        }
        c.cullingMask = mask;
      },
      [](const Camera& s, Camera& d, CopyContext&) { d.cullingMask = s.cullingMask; });
  f("rect", &Camera::rect);
  f("targetTexture", &Camera::targetTexture);
}

// Finds either a sprite of its own or one frame of a sheet: "run" is looked up among the sprites,
// "run#2" is frame 2 of the sheet "run". The clips' "sprite" property and SpriteRenderer's field
// both resolve names here.
std::shared_ptr<const Sprite> FindSprite(const std::string& name) {
  // The last mark counts, so a sheet's own name may contain one.
  const auto hash = name.rfind('#');
  if (hash == std::string::npos) return Assets::Get<Sprite>(name);
  const auto sheet = Assets::Get<SpriteSheet>(name.substr(0, hash));
  const std::string index = name.substr(hash + 1);
  // Receives how many characters the number took up, which exposes trailing text: "2x" parses as 2
  // but uses one character of two.
  std::size_t used = 0;
  // Stays at -1 when parsing throws, so the range test below refuses the name. That also covers an
  // empty index, where used and the length are both 0.
  int i = -1;
  try {
    i = std::stoi(index, &used);
  } catch (const std::exception&) {
  }
  if (used != index.size() || i < 0 || i >= static_cast<int>(sheet->frames.size())) {
    throw std::invalid_argument("'" + name + "': the sheet has frames 0 to " + std::to_string(sheet->frames.size() - 1));
  }
  return sheet->frames[static_cast<std::size_t>(i)];
}

// Holds the fields that every kind of renderer shares; the derived types take them over through
// Inherit.
void Renderer::Describe(Fields<Renderer>& f) {
  f.Custom(
      "material",
      [](Renderer& r, const Json& j, ReadContext& cx) {
        std::shared_ptr<Material> m;
        // Read into a local first, so that a description that fails leaves the renderer's present
        // material in place.
        ReadValue(j, m, cx);
        r.SetMaterial(std::move(m));
      },
      [](const Renderer& s, Renderer& d, CopyContext&) {
        // A renderer's own material stays its own: the copy gets a copy of it, not a share.
        d.material_ = s.ownMaterial_ && s.material_ ? std::make_shared<Material>(*s.material_) : s.material_;
        // The flag travels with the material: without it the copy would not know that the material
        // it holds is its own.
        d.ownMaterial_ = s.ownMaterial_;
      });
  f("sortingOrder", &Renderer::sortingOrder);
  f("brightness", &Renderer::brightness);
}

// Accepts primitives only, by name; null removes the mesh. Copies share the source's mesh.
void MeshFilter::Describe(Fields<MeshFilter>& f) {
  f.Custom(
      "mesh",
      [](MeshFilter& m, const Json& j, ReadContext& cx) {
        if (j.is_null()) {
          m.mesh = nullptr;
          return;
        }
        const char* kNames = "cube, quad, plane, sphere or cylinder";
        if (!j.is_string()) cx.Fail(std::string("expected a primitive name: ") + kNames);
        std::string name = j.get<std::string>();
        // The enum's names start with a capital, content may use a small letter: "cube" becomes
        // "Cube". Only the first letter is changed, so "CUBE" is still refused.
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        const auto type = EnumFromString<PrimitiveType>(name);
        if (!type) cx.Fail("'" + j.get<std::string>() + "' is not a primitive: " + kNames);
        m.mesh = SharedPrimitive(*type);
      },
      [](const MeshFilter& s, MeshFilter& d, CopyContext&) { d.mesh = s.mesh; });
}

// Adds nothing of its own to the material, sorting order and brightness of Renderer.
void MeshRenderer::Describe(Fields<MeshRenderer>& f) { f.Inherit<Renderer>(); }

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
  f.Inherit<Renderer>();
  f.Custom(
      "sprite",
      [](SpriteRenderer& r, const Json& j, ReadContext& cx) {
        // Strings are handled apart from other values because FindSprite also understands
        // "sheet#index".
        if (j.is_string()) {
          try {
            r.sprite = FindSprite(j.get<std::string>());
          } catch (const std::exception& e) {
            // FindSprite knows nothing of the field being read, so its error is passed on through
            // the read context.
            cx.Fail(e.what());
          }
          return;
        }
        // Anything but a string, such as an inline description, takes the general asset path.
        std::shared_ptr<const Sprite> s;
        ReadValue(j, s, cx);
        r.sprite = std::move(s);
      },
      [](const SpriteRenderer& s, SpriteRenderer& d, CopyContext&) { d.sprite = s.sprite; });
  f("color", &SpriteRenderer::color);
  f("flipX", &SpriteRenderer::flipX);
  f("flipY", &SpriteRenderer::flipY);
  f("alignment", &SpriteRenderer::alignment);
}

void LineRenderer::Describe(Fields<LineRenderer>& f) {
  f.Inherit<Renderer>();
  f("positions", &LineRenderer::positions);
  f("startWidth", &LineRenderer::startWidth);
  f("endWidth", &LineRenderer::endWidth);
  f("startColor", &LineRenderer::startColor);
  f("endColor", &LineRenderer::endColor);
  f("useWorldSpace", &LineRenderer::useWorldSpace);
  f("loop", &LineRenderer::loop);
}

// Used for each entry in the "bursts" list of the emission module.
void ParticleBurst::Describe(Fields<ParticleBurst>& f) {
  f("time", &ParticleBurst::time);
  f("count", &ParticleBurst::count);
}

// The modules are nested records, each with its own Describe; a field missing from the content
// keeps the default given in the struct.
void ParticleSystem::MainModule::Describe(Fields<MainModule>& f) {
  f("duration", &MainModule::duration);
  f("looping", &MainModule::looping);
  f("startLifetime", &MainModule::startLifetime);
  f("startSpeed", &MainModule::startSpeed);
  f("startSize", &MainModule::startSize);
  f("startColor", &MainModule::startColor);
  f("gravityModifier", &MainModule::gravityModifier);
  f("simulationSpace", &MainModule::simulationSpace);
  f("playOnAwake", &MainModule::playOnAwake);
  f("maxParticles", &MainModule::maxParticles);
  f("useUnscaledTime", &MainModule::useUnscaledTime);
}

void ParticleSystem::EmissionModule::Describe(Fields<EmissionModule>& f) {
  f("enabled", &EmissionModule::enabled);
  f("rateOverTime", &EmissionModule::rateOverTime);
  f("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Describe(Fields<ShapeModule>& f) {
  f("shape", &ShapeModule::shape);
  f("radius", &ShapeModule::radius);
  f("angle", &ShapeModule::angle);
}

void ParticleSystem::ColorOverLifetime::Describe(Fields<ColorOverLifetime>& f) {
  f("enabled", &ColorOverLifetime::enabled);
  f("start", &ColorOverLifetime::start);
  f("end", &ColorOverLifetime::end);
}

void ParticleSystem::SizeOverLifetime::Describe(Fields<SizeOverLifetime>& f) {
  f("enabled", &SizeOverLifetime::enabled);
  f("start", &SizeOverLifetime::start);
  f("end", &SizeOverLifetime::end);
}

// Ties the modules together under their record names, next to the fields of Renderer.
void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Inherit<Renderer>();
  f("main", &ParticleSystem::main);
  f("emission", &ParticleSystem::emission);
  f("shape", &ParticleSystem::shape);
  f("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  f("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

void LightningBoltRenderer::Describe(Fields<LightningBoltRenderer>& f) {
  f.Inherit<Renderer>();
  f("startObject", &LightningBoltRenderer::startObject);
  f("startPosition", &LightningBoltRenderer::startPosition);
  f("endObject", &LightningBoltRenderer::endObject);
  f("endPosition", &LightningBoltRenderer::endPosition);
  f("generations", &LightningBoltRenderer::generations);
  f("chaosFactor", &LightningBoltRenderer::chaosFactor);
  f("duration", &LightningBoltRenderer::duration);
  f("width", &LightningBoltRenderer::width);
  f("color", &LightningBoltRenderer::color);
  f("manualMode", &LightningBoltRenderer::manualMode);
}

void SaturationEffect::Describe(Fields<SaturationEffect>& f) { f("saturation", &SaturationEffect::saturation); }

// Registration makes each type available to content under the quoted name, which existing files
// depend on.
REGISTER_COMPONENT(Camera, "Camera");
REGISTER_COMPONENT(MeshFilter, "MeshFilter");
REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");
REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer");
REGISTER_COMPONENT(LineRenderer, "LineRenderer");
REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");
REGISTER_COMPONENT(LightningBoltRenderer, "LightningBoltRenderer");
REGISTER_COMPONENT(SaturationEffect, "SaturationEffect");
