// What clips animate of the UI: a graphic's colour and alpha, and a canvas group's alpha.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/animation/AnimatedProperty.h"
#include "platform/core/GameObject.h"
#include "platform/render/ColorParsing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace {
// Nothing reads this bool: initialising it runs the lambda, and that is what registers the
// properties. Each setter leaves an object without the matching component untouched.
const bool kUiProperties = [] {
  AnimatedProperties::Register({"alpha", true, ParseNumberKey, [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  if (auto* g = go.GetComponent<Graphic>()) g->color.a = v.x;
                                }});
  AnimatedProperties::Register({"canvasGroupAlpha", true, ParseNumberKey,
                                [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  if (auto* g = go.GetComponent<CanvasGroup>()) g->alpha = v.x;
                                }});
  // Assigns the whole colour, alpha included, so on a graphic that is also animated through
  // "alpha" the setter applied last decides the alpha.
  AnimatedProperties::Register({"color", true, ParseColorKey, [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  if (auto* g = go.GetComponent<Graphic>()) g->color = ColorOfKey(v);
                                }});
  return true;
}();
}  // namespace
