/*
 * Reads a clip record from JSON into an AnimationClip and samples its property tracks at a given
 * time. Reading is strict: the first fault throws with the file and field, so a clip that is
 * returned has its events within its length and in time order, and its keys in ascending time.
 * Evaluate and the animator's playback depend on that order and do not check it again.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/animation/AnimationJson.h"
#include "platform/content/TypeRegistry.h"

using animation_json::json;
using animation_json::Reader;

AnimatedValue PropertyTrack::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave a time strictly between the first and last key, so the search
  // cannot yield begin or end and both neighbours exist. With keys at 0, 0.5 and 2, time 1 gives a
  // at 0.5, b at 2 and a fraction of 0.5 / 1.5, a third.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PropertyKey& k) { return t < k.time; });
  const PropertyKey& a = *(next - 1);
  if (interpolation == TrackInterpolation::Step) return a.value;
  const PropertyKey& b = *next;
  const float span = b.time - a.time;
  return AnimatedValue::Lerp(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
}

AnimationClip AnimationClip::FromJson(const json& j, const std::string& name, const std::string& fileName,
                                      const std::string& field) {
  const Reader r(fileName);
  r.ExpectObject(j, field);
  r.OnlyKeys(j, field, {"length", "loop", "events", "tracks"});
  AnimationClip clip;
  clip.name = name;
  // The length is read before the events because "end" and the range check both use it. Zero is
  // allowed.
  clip.length = r.Number(r.Required(j, "length", field), Reader::Join(field, "length"));
  if (clip.length < 0) r.Fail(Reader::Join(field, "length"), "must not be negative");
  clip.loop = r.BoolOr(j, "loop", field, false);

  if (auto it = j.find("events"); it != j.end()) {
    const std::string ef = Reader::Join(field, "events");
    // Array checks the type before the first element is indexed; an empty list is accepted and
    // adds nothing.
    for (std::size_t i = 0; i < r.Array(*it, ef).size(); ++i) {
      const json& e = (*it)[i];
      const std::string f = Reader::Index(ef, i);
      r.ExpectObject(e, f);
      r.OnlyKeys(e, f, {"time", "function", "int", "float", "string"});
      AnimationEvent ev;
      const json& t = r.Required(e, "time", f);
      if (t.is_string() && t.get<std::string>() == "end") ev.time = clip.length;
      else if (IsFloat(t)) ev.time = t.get<float>();
      else r.Fail(Reader::Join(f, "time"), "expected a number of seconds or \"end\"");
      // Both ends are inclusive, so in a clip of 1.5 seconds an event at 1.5 is valid.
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
    // The sort is stable so that events at the same time fire in the order the file lists them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  if (auto it = j.find("tracks"); it != j.end()) {
    const std::string tf = Reader::Join(field, "tracks");
    for (std::size_t i = 0; i < r.Array(*it, tf).size(); ++i) {
      const json& t = (*it)[i];
      const std::string f = Reader::Index(tf, i);
      r.ExpectObject(t, f);
      r.OnlyKeys(t, f, {"path", "property", "component", "interpolation", "keys"});
      PropertyTrack track;
      if (auto p = t.find("path"); p != t.end()) track.path = r.String(*p, Reader::Join(f, "path"));
      const std::string prop = r.String(r.Required(t, "property", f), Reader::Join(f, "property"));
      // The name is resolved once, here, so the property must be registered before the clip is
      // read.
      track.property = AnimatedProperties::Find(prop);
      if (!track.property) {
        r.Fail(Reader::Join(f, "property"), "'" + prop + "' is not one of " + AnimatedProperties::Names());
      }
      if (auto c = t.find("component"); c != t.end()) {
        track.component = r.String(*c, Reader::Join(f, "component"));
        // Only the type's existence is checked; the track keeps the name, which the property's
        // setter receives on each call.
        if (!TypeRegistry::Find(track.component)) {
          r.Fail(Reader::Join(f, "component"), "there is no component type '" + track.component + "'");
        }
      } else if (prop == "enabled") {
        r.Fail(Reader::Join(f, "component"), "missing: name the component whose flag the track sets");
      }
      if (auto m = t.find("interpolation"); m != t.end()) {
        const std::string mode = r.String(*m, Reader::Join(f, "interpolation"));
        if (mode == "step") track.interpolation = TrackInterpolation::Step;
        else if (mode != "linear") r.Fail(Reader::Join(f, "interpolation"), "'" + mode + "' is not linear or step");
      }
      // This comes after the mode is read so that it overrides it: "linear" on a flag is accepted,
      // but the track still steps.
      if (!track.property->blends) track.interpolation = TrackInterpolation::Step;
      const std::string kf = Reader::Join(f, "keys");
      const json& keys = r.Array(r.Required(t, "keys", f), kf);
      // Evaluate returns zeros for a track without keys, which would, for example, scale the
      // object to nothing.
      if (keys.empty()) r.Fail(kf, "needs at least one key");
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string one = Reader::Index(kf, k);
        if (!keys[k].is_array() || keys[k].size() != 2) r.Fail(one, "expected [time, value]");
        PropertyKey key;
        key.time = r.Number(keys[k][0], one + "[0]");
        // A parser knows neither file nor field, so its message gets the key's place here, such as
        // tracks[0].keys[2][1]. A ContentError passes through unchanged.
        try {
          key.value = track.property->parse(keys[k][1]);
        } catch (const ContentError&) {
          throw;
        } catch (const std::exception& e) {
          r.Fail(one + "[1]", e.what());
        }
        // Equal times are allowed and make a jump: between earlier and later keys, two keys at 1
        // blend towards the first value and continue from the second.
        if (!track.keys.empty() && key.time < track.keys.back().time) r.Fail(one, "key times must not go back");
        track.keys.push_back(key);
      }
      clip.tracks.push_back(std::move(track));
    }
  }
  return clip;
}
