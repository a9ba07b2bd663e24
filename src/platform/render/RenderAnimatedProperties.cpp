// What clips animate of drawing: a sprite renderer's sprite (switched by sprite name at each key) and
// tint, the "_Color" of a renderer's own material, and the brightness of everything under an object.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/animation/AnimatedProperty.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/ColorParsing.h"
#include "platform/render/SpriteRenderer.h"

namespace {
const bool kRenderProperties = [] {
  AnimatedProperties::Register({"sprite", false,
                                [](const nlohmann::json& j) {
                                  if (!j.is_string()) throw std::invalid_argument("expected a sprite name");
                                  AnimatedValue v;
                                  v.asset = FindSprite(j.get<std::string>());
                                  return v;
                                },
                                [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  auto* r = go.GetComponent<SpriteRenderer>();
                                  if (!r) return;
                                  auto sprite = std::static_pointer_cast<const Sprite>(v.asset);
                                  if (r->sprite != sprite) r->sprite = std::move(sprite);
                                }});
  AnimatedProperties::Register({"tint", true, ParseColorKey, [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  if (auto* r = go.GetComponent<SpriteRenderer>()) r->color = ColorOfKey(v);
                                }});
  AnimatedProperties::Register({"_Color", true, ParseColorKey, [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  if (auto* r = go.GetComponent<Renderer>()) r->material()->color = ColorOfKey(v);
                                }});
  // A room's light-up and light-down: every renderer under the track's object, however many it holds.
  AnimatedProperties::Register({"brightness", true, ParseNumberKey, [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  for (Renderer* r : go.GetComponentsInChildren<Renderer>(true)) r->brightness = v.x;
                                }});
  return true;
}();
}  // namespace
