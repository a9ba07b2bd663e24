#pragma once
// Layer masks as authored fields: a list of layer names (["MainWall", "RicochetElement"]) or the mask's
// number. An unknown name is a content fault naming the field.
#include "platform/content/Fields.h"
#include "platform/physics/LayerMask.h"

template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& j, LayerMask& out, ReadContext& cx) {
    if (j.is_number_integer()) {
      out = LayerMask(j.get<int>());
      return;
    }
    if (!j.is_array()) cx.Fail("expected a list of layer names or a number, found " + field_detail::KindOf(j));
    int mask = 0;
    for (const auto& name : j) {
      if (!name.is_string()) cx.Fail("expected a layer name, found " + field_detail::KindOf(name));
      const int layer = LayerMask::NameToLayer(name.get<std::string>());
      if (layer < 0) cx.Fail("'" + name.get<std::string>() + "' is not a layer");
      mask |= 1 << layer;
    }
    out = LayerMask(mask);
  }
  static void Copy(const LayerMask& src, LayerMask& dst, CopyContext&) { dst = src; }
};
