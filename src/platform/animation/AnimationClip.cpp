#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/animation/AnimationJson.h"

using animation_json::json;
using animation_json::Reader;

Vector3 PropertyTrack::Evaluate(float time) const {
  if (keys.empty()) return Vector3();
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PropertyKey& k) { return t < k.time; });
  if (property == AnimatedProperty::Active) return (next - 1)->value;  // switches, never fades
  const PropertyKey& b = *next;
  const PropertyKey& a = *(next - 1);
  const float span = b.time - a.time;
  const float f = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * f;
}

namespace {
struct PropertyName {
  const char* name;
  AnimatedProperty property;
};
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition},
    {"localScale", AnimatedProperty::LocalScale},
    {"alpha", AnimatedProperty::GraphicAlpha},
    {"canvasGroupAlpha", AnimatedProperty::CanvasGroupAlpha},
    {"active", AnimatedProperty::Active},
};

Vector3 KeyValue(const Reader& r, const json& v, AnimatedProperty p, const std::string& field) {
  const bool vector = p == AnimatedProperty::LocalPosition || p == AnimatedProperty::LocalScale;
  if (!vector) {
    if (p == AnimatedProperty::Active && v.is_boolean()) return Vector3(v.get<bool>() ? 1.0f : 0.0f, 0, 0);
    return Vector3(r.Number(v, field), 0, 0);
  }
  if (!v.is_array() || v.size() < 2 || v.size() > 3) r.Fail(field, "expected [x, y] or [x, y, z]");
  Vector3 out(r.Number(v[0], field + "[0]"), r.Number(v[1], field + "[1]"), p == AnimatedProperty::LocalScale ? 1.0f : 0.0f);
  if (v.size() == 3) out.z = r.Number(v[2], field + "[2]");
  return out;
}
}  // namespace

AnimationClip AnimationClip::FromJson(const json& j, const std::string& name, const std::string& fileName,
                                      const std::string& field) {
  const Reader r(fileName);
  r.ExpectObject(j, field);
  r.OnlyKeys(j, field, {"length", "loop", "events", "tracks"});
  AnimationClip clip;
  clip.name = name;
  clip.length = r.Number(r.Required(j, "length", field), Reader::Join(field, "length"));
  if (clip.length < 0) r.Fail(Reader::Join(field, "length"), "must not be negative");
  clip.loop = r.BoolOr(j, "loop", field, false);

  if (auto it = j.find("events"); it != j.end()) {
    const std::string ef = Reader::Join(field, "events");
    for (std::size_t i = 0; i < r.Array(*it, ef).size(); ++i) {
      const json& e = (*it)[i];
      const std::string f = Reader::Index(ef, i);
      r.ExpectObject(e, f);
      r.OnlyKeys(e, f, {"time", "function", "int", "float", "string"});
      AnimationEvent ev;
      const json& t = r.Required(e, "time", f);
      if (t.is_string() && t.get<std::string>() == "end") ev.time = clip.length;
      else if (t.is_number()) ev.time = t.get<float>();
      else r.Fail(Reader::Join(f, "time"), "expected a number of seconds or \"end\"");
      if (ev.time < 0 || ev.time > clip.length) {
        r.Fail(Reader::Join(f, "time"), fmt::format("{} is outside the clip (0 to {})", ev.time, clip.length));
      }
      ev.functionName = r.String(r.Required(e, "function", f), Reader::Join(f, "function"));
      if (ev.functionName.empty()) r.Fail(Reader::Join(f, "function"), "must not be empty");
      if (auto a = e.find("int"); a != e.end()) ev.arg.intValue = r.Integer(*a, Reader::Join(f, "int"));
      if (auto a = e.find("float"); a != e.end()) ev.arg.floatValue = r.Number(*a, Reader::Join(f, "float"));
      if (auto a = e.find("string"); a != e.end()) ev.arg.stringValue = r.String(*a, Reader::Join(f, "string"));
      clip.events.push_back(std::move(ev));
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  if (auto it = j.find("tracks"); it != j.end()) {
    const std::string tf = Reader::Join(field, "tracks");
    for (std::size_t i = 0; i < r.Array(*it, tf).size(); ++i) {
      const json& t = (*it)[i];
      const std::string f = Reader::Index(tf, i);
      r.ExpectObject(t, f);
      r.OnlyKeys(t, f, {"path", "property", "keys"});
      PropertyTrack track;
      if (auto p = t.find("path"); p != t.end()) track.path = r.String(*p, Reader::Join(f, "path"));
      const std::string prop = r.String(r.Required(t, "property", f), Reader::Join(f, "property"));
      bool known = false;
      for (const PropertyName& pn : kProperties) {
        if (prop == pn.name) {
          track.property = pn.property;
          known = true;
        }
      }
      if (!known) {
        r.Fail(Reader::Join(f, "property"),
               "'" + prop + "' is not one of localPosition, localScale, alpha, canvasGroupAlpha, active");
      }
      const std::string kf = Reader::Join(f, "keys");
      const json& keys = r.Array(r.Required(t, "keys", f), kf);
      if (keys.empty()) r.Fail(kf, "needs at least one key");
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string one = Reader::Index(kf, k);
        if (!keys[k].is_array() || keys[k].size() != 2) r.Fail(one, "expected [time, value]");
        PropertyKey key;
        key.time = r.Number(keys[k][0], one + "[0]");
        key.value = KeyValue(r, keys[k][1], track.property, one + "[1]");
        if (!track.keys.empty() && key.time < track.keys.back().time) r.Fail(one, "key times must not go back");
        track.keys.push_back(key);
      }
      clip.tracks.push_back(std::move(track));
    }
  }
  return clip;
}
