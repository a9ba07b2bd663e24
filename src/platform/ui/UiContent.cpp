// The UI as content: every element component by name, with fields named as their members. Bindings name
// their target as "Path/To/Object:ComponentType", as template overrides name components.
#include <string>

#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/PointerRelay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {
/// The component a binding calls: the one of the named type, or the only one besides the transform.
Component* PickComponent(GameObject& go, const std::string& path, const std::string& typeName, const ReadContext& at) {
  // The first entry is taken to be the transform: the code below counts and lists from index 1.
  const auto& comps = go.components();
  if (!typeName.empty()) {
    // type is used without a null check because ReadBindingTarget has already refused unknown
    // names before deferring this call.
    const ComponentType* type = TypeRegistry::Find(typeName);
    for (const auto& c : comps) {
      // Compares the exact dynamic type, so naming a base class does not find a component derived
      // from it. The first match wins when an object has several of one type.
      if (const Component& each = *c; std::type_index(typeid(each)) == type->type) return c.get();
    }
    at.Fail("the object at '" + path + "' has no " + typeName);
  }
  // Two entries mean the transform and one other component, so a binding without a type name is
  // unambiguous.
  if (comps.size() == 2) return comps[1].get();
  std::string names;
  for (std::size_t i = 1; i < comps.size(); ++i) {
    // A component without a registered name is listed by its C++ type name, so the message still
    // tells the candidates apart.
    const std::string& n = comps[i]->typeName();
    const Component& each = *comps[i];
    names += (names.empty() ? "" : ", ") + (n.empty() ? DemangledTypeName(typeid(each)) : n);
  }
  if (names.empty()) at.Fail("the object at '" + path + "' has no component to call");
  // No return follows, so this function relies on Fail not returning.
  at.Fail("the object at '" + path + "' has several components (" + names + "): name one as \"" + path + ":Type\"");
}

// Works in two steps. The form of the text and the type name are checked at once, while finding
// the object and its component is put off, because the target may come later in the content than
// the binding.
void ReadBindingTarget(OperationBinding& b, const Json& j, ReadContext& cx) {
  if (j.is_null()) {
    b.target = nullptr;
    return;
  }
  if (!j.is_string() || j.get<std::string>().empty()) cx.Fail("expected \"Path/To/Object:ComponentType\"");
  const std::string text = j.get<std::string>();
  // Splits at the last colon: "Menu/Play:Button" gives the path "Menu/Play" and the type "Button".
  // Without a colon the whole text is the path, and PickComponent chooses the component.
  const std::size_t colon = text.rfind(':');
  const std::string path = colon == std::string::npos ? text : text.substr(0, colon);
  const std::string typeName = colon == std::string::npos ? "" : text.substr(colon + 1);
  if (path.empty()) cx.Fail("no object path before ':'");
  if (colon != std::string::npos) {
    const ComponentType* type = TypeRegistry::Find(typeName);
    // Transforms are refused by name here, just as PickComponent passes over them when no type is
    // given.
    if (!type || type->isTransform) cx.Fail("unknown component type '" + typeName + "'");
  }
  // The deferred step writes through this pointer, so the binding must stay at the same address
  // until the step has run; a list that reallocates in between would leave it dangling.
  OperationBinding* binding = &b;
  // A copy, since the step runs after this call has returned and still needs the place in the
  // content for its messages.
  const ReadContext at = cx;
  cx.deferred->push_back([binding, path, typeName, at] {
    GameObject* go = at.resolve(path, at);
    Component* target = PickComponent(*go, path, typeName, at);
    binding->target = target;
    // The whole file has been read by now, so the operation's name is known too.
    ReadContext op = at;
    // Points messages at the neighbouring field: a place ending in ".target" becomes one ending in
    // ".operation".
    op.where = at.where.substr(0, at.where.rfind("target")) + "operation";
    if (binding->operation.empty()) op.Fail("no operation named for '" + path + "'");
    // Checking the name here makes a misspelt operation fail during loading instead of when the
    // event is first fired.
    if (!target->HasOperation(binding->operation)) {
      const std::string& type = target->typeName();
      op.Fail("'" + path + "' (" + (type.empty() ? DemangledTypeName(typeid(*target)) : type) +
              ") has no operation '" + binding->operation + "'");
    }
  });
}
}  // namespace

void OperationBinding::Describe(Fields<OperationBinding>& f) {
  // The target is a pointer to another component, so its copy goes through CopyValue with the copy
  // context; the arguments below are plain values and are assigned directly.
  f.Custom("target", ReadBindingTarget,
           [](const OperationBinding& s, OperationBinding& d, CopyContext& cx) { CopyValue(s.target, d.target, cx); });
  f("operation", &OperationBinding::operation);
  // Custom is used because the keys "int", "float" and "string" lead into the nested arg. Each
  // fills its own member, so giving one does not overwrite another.
  f.Custom(
      "int", [](OperationBinding& b, const Json& j, ReadContext& cx) { ReadValue(j, b.arg.intValue, cx); },
      [](const OperationBinding& s, OperationBinding& d, CopyContext&) { d.arg.intValue = s.arg.intValue; });
  f.Custom(
      "float", [](OperationBinding& b, const Json& j, ReadContext& cx) { ReadValue(j, b.arg.floatValue, cx); },
      [](const OperationBinding& s, OperationBinding& d, CopyContext&) { d.arg.floatValue = s.arg.floatValue; });
  f.Custom(
      "string", [](OperationBinding& b, const Json& j, ReadContext& cx) { ReadValue(j, b.arg.stringValue, cx); },
      [](const OperationBinding& s, OperationBinding& d, CopyContext&) { d.arg.stringValue = s.arg.stringValue; });
}

// Each value is applied through its setter instead of being written straight into the transform,
// so whatever the setters maintain stays in step with content.
void RectTransform::Describe(Fields<RectTransform>& f) {
  f.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  f.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  f.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  f.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  // Kept when the anchors or the parent's rectangle change, so it may come in any order.
  f.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

void Canvas::Describe(Fields<Canvas>& f) {
  f("renderMode", &Canvas::renderMode);
  f("sortingOrder", &Canvas::sortingOrder);
  f("overrideSorting", &Canvas::overrideSorting);
  f("faceCamera", &Canvas::faceCamera);
  f("worldRotation", &Canvas::worldRotation);
}

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
  f("uiScaleMode", &CanvasScaler::uiScaleMode);
  f("scaleFactor", &CanvasScaler::scaleFactor);
  f("referenceResolution", &CanvasScaler::referenceResolution);
  f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
  // The same member that the "canvasGroupAlpha" clip property writes, so a clip replaces the value
  // given here.
  f("alpha", &CanvasGroup::alpha);
  f("interactable", &CanvasGroup::interactable);
  f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// UiImage and Text take these fields in through Inherit, so a field added here becomes available
// in both.
void Graphic::Describe(Fields<Graphic>& f) {
  f("color", &Graphic::color);
  f("raycastTarget", &Graphic::raycastTarget);
}

void UiImage::Describe(Fields<UiImage>& f) {
  f.Inherit<Graphic>();
  f("sprite", &UiImage::sprite);
  f("imageType", &UiImage::type);  // "type" names the component in an entry
  f("fillMethod", &UiImage::fillMethod);
  f("fillOrigin", &UiImage::fillOrigin);
  // The one image field that goes through a setter; the others are stored as read.
  f.Property("fillAmount", &UiImage::fillAmount, &UiImage::SetFillAmount);
  f("preserveAspect", &UiImage::preserveAspect);
  f("sliceBorder", &UiImage::sliceBorder);
}

// Apart from the inherited ones, these fields all have a counterpart in Text::Key, by which a
// raster is matched to its settings. A new field that changes the look needs one too. Colour does
// not, as the raster is white and tinted when drawn.
void Text::Describe(Fields<Text>& f) {
  f.Inherit<Graphic>();
  f("text", &Text::text);
  f("fontSize", &Text::fontSize);
  f("alignment", &Text::alignment);
  f("horizontalOverflow", &Text::horizontalOverflow);
  f("verticalOverflow", &Text::verticalOverflow);
  f("lineSpacing", &Text::lineSpacing);
  f("resizeTextForBestFit", &Text::resizeTextForBestFit);
  f("resizeTextMinSize", &Text::resizeTextMinSize);
  f("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

void ColorBlock::Describe(Fields<ColorBlock>& f) {
  f("normalColor", &ColorBlock::normalColor);
  f("highlightedColor", &ColorBlock::highlightedColor);
  f("pressedColor", &ColorBlock::pressedColor);
  f("disabledColor", &ColorBlock::disabledColor);
  f("colorMultiplier", &ColorBlock::colorMultiplier);
}

// Shared by Button and Slider through Inherit. The colors field is a nested block with its own
// Describe above.
void Selectable::Describe(Fields<Selectable>& f) {
  f("interactable", &Selectable::interactable);
  f("transition", &Selectable::transition);
  f("colors", &Selectable::colors);
  f("targetGraphic", &Selectable::targetGraphic);
}

void Button::Describe(Fields<Button>& f) {
  f.Inherit<Selectable>();
  // The content key differs from the member: "onClick" fills onClickBindings. Slider and
  // PointerRelay name their events in the same way.
  f("onClick", &Button::onClickBindings);
}

void Slider::Describe(Fields<Slider>& f) {
  f.Inherit<Selectable>();
  f("fillRect", &Slider::fillRect);
  f("handleRect", &Slider::handleRect);
  f("onValueChanged", &Slider::onValueChangedBindings);
  // Content sets the range and the value without notifying: bound targets may not be built yet, and
  // nothing has changed for anyone to hear. Each range field keeps the value inside the range.
  f.Custom(
      "direction", [](Slider& s, const Json& j, ReadContext& cx) { ReadValue(j, s.direction_, cx); },
      [](const Slider& s, Slider& d, CopyContext&) { d.direction_ = s.direction_; });
  // Reading re-applies the current value through Set, while copying assigns the member alone.
  // During a copy the range is briefly mixed, for example a new minimum of 10 beside an old
  // maximum of 1, and limiting the value against that would spoil it.
  f.Custom(
      "minValue",
      [](Slider& s, const Json& j, ReadContext& cx) {
        ReadValue(j, s.min_, cx);
        s.Set(s.value_, false);
      },
      [](const Slider& s, Slider& d, CopyContext&) { d.min_ = s.min_; });
  f.Custom(
      "maxValue",
      [](Slider& s, const Json& j, ReadContext& cx) {
        ReadValue(j, s.max_, cx);
        s.Set(s.value_, false);
      },
      [](const Slider& s, Slider& d, CopyContext&) { d.max_ = s.max_; });
  f.Custom(
      "wholeNumbers",
      [](Slider& s, const Json& j, ReadContext& cx) {
        // Set runs again here because turning whole numbers on can make the current value invalid.
        ReadValue(j, s.whole_, cx);
        s.Set(s.value_, false);
      },
      [](const Slider& s, Slider& d, CopyContext&) { d.whole_ = s.whole_; });
  f.Custom(
      "value",
      [](Slider& s, const Json& j, ReadContext& cx) {
        // Read into a local so that value_ changes only inside Set, which applies the range; false
        // keeps listeners from being notified.
        float v = 0;
        ReadValue(j, v, cx);
        s.Set(v, false);
      },
      [](const Slider& s, Slider& d, CopyContext&) { d.value_ = s.value_; });
}

void ScrollRect::Describe(Fields<ScrollRect>& f) {
  f("content", &ScrollRect::content);
  f("viewport", &ScrollRect::viewport);
  f("horizontal", &ScrollRect::horizontal);
  f("vertical", &ScrollRect::vertical);
  f("movementType", &ScrollRect::movementType);
  f("inertia", &ScrollRect::inertia);
  f("decelerationRate", &ScrollRect::decelerationRate);
}

void Mask::Describe(Fields<Mask>& f) { f("showMaskGraphic", &Mask::showMaskGraphic); }

// A plain value used for a layout group's padding. Like ColorBlock and OperationBinding it is
// described but not registered, since it is no component.
void RectOffset::Describe(Fields<RectOffset>& f) {
  f("left", &RectOffset::left);
  f("right", &RectOffset::right);
  f("top", &RectOffset::top);
  f("bottom", &RectOffset::bottom);
}

void LayoutElement::Describe(Fields<LayoutElement>& f) {
  f("ignoreLayout", &LayoutElement::ignoreLayout);
  f("minWidth", &LayoutElement::minWidth);
  f("minHeight", &LayoutElement::minHeight);
  f("preferredWidth", &LayoutElement::preferredWidth);
  f("preferredHeight", &LayoutElement::preferredHeight);
  f("flexibleWidth", &LayoutElement::flexibleWidth);
  f("flexibleHeight", &LayoutElement::flexibleHeight);
}

// The common fields of both directions. Only the horizontal and vertical groups are registered
// below, so content names one of those and not this base.
void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
  f("padding", &LayoutGroup::padding);
  f("spacing", &LayoutGroup::spacing);
  f("childAlignment", &LayoutGroup::childAlignment);
  f("childControlWidth", &LayoutGroup::childControlWidth);
  f("childControlHeight", &LayoutGroup::childControlHeight);
  f("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
  f("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

// Neither direction adds fields of its own; the Inherit call is what makes the shared ones
// readable under its name.
void HorizontalLayoutGroup::Describe(Fields<HorizontalLayoutGroup>& f) { f.Inherit<LayoutGroup>(); }
void VerticalLayoutGroup::Describe(Fields<VerticalLayoutGroup>& f) { f.Inherit<LayoutGroup>(); }

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& f) {
  f("horizontalFit", &ContentSizeFitter::horizontalFit);
  f("verticalFit", &ContentSizeFitter::verticalFit);
}

void PointerRelay::Describe(Fields<PointerRelay>& f) {
  f("onPointerDown", &PointerRelay::onPointerDownBindings);
  f("onPointerUp", &PointerRelay::onPointerUpBindings);
  f("onClick", &PointerRelay::onClickBindings);
}

// The string is the name content uses, both for a component entry and after the colon in a binding
// target. Changing one breaks content that still uses the old name, even though the C++ type stays
// the same.
REGISTER_COMPONENT(RectTransform, "RectTransform");
REGISTER_COMPONENT(Canvas, "Canvas");
REGISTER_COMPONENT(CanvasScaler, "CanvasScaler");
REGISTER_COMPONENT(CanvasGroup, "CanvasGroup");
REGISTER_COMPONENT(UiImage, "UiImage");
REGISTER_COMPONENT(Text, "Text");
REGISTER_COMPONENT(Button, "Button");
REGISTER_COMPONENT(Slider, "Slider");
REGISTER_COMPONENT(ScrollRect, "ScrollRect");
REGISTER_COMPONENT(Mask, "Mask");
REGISTER_COMPONENT(RectMask2D, "RectMask2D");
REGISTER_COMPONENT(LayoutElement, "LayoutElement");
REGISTER_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup");
REGISTER_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup");
REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter");
REGISTER_COMPONENT(PointerRelay, "PointerRelay");
