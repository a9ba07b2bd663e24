#pragma once
// Authored fields of components and records, described once:
//
//   struct GunProperties { float minWallDistance = 1.3f; static void Describe(Fields<GunProperties>& f) {
//     f("minWallDistance", &GunProperties::minWallDistance); } };
//   class HandGun : public Component { ...
//     static void Describe(Fields<HandGun>& f) {
//       f.Inherit<Weapon>();                       // the base class's fields first
//       f("muzzle", &HandGun::muzzle);             // Ref<Transform>: a path in the same file
//       f("bulletTemplate", &HandGun::bulletTemplate);  // Ref<GameObject>: "@templates/name"
//       f("props", &HandGun::props);               // a nested record
//       f.Bind("Reload", &HandGun::Reload);        // an operation content may call by name
//     } };
//
// The one table serves the content loader (JSON to fields), template copies (fields to fields, with
// references into the copied tree remapped) and error messages.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

using Json = nlohmann::json;

/// An object entry's place in its file ("objects[0] 'Hero' > children[2] 'Gun'"), one label per level and
/// shared by everything read below it: nesting copies nothing per level, and the text is made only for a
/// message.
struct EntryPath {
  std::shared_ptr<const EntryPath> parent;
  std::string label;
  std::size_t depth = 1;

  static std::shared_ptr<const EntryPath> Below(std::shared_ptr<const EntryPath> parent, std::string label);
  std::string Text() const;
};

/// Where a value is being read from, for messages, and how references are resolved.
struct ReadContext {
  std::string file;
  /// The object entry read (none outside scenes and templates), and the place below it.
  std::shared_ptr<const EntryPath> entry;
  std::string where;
  /// Resolves "path/in/file" or "@template" to an object; throws ContentError when there is none.
  std::function<GameObject*(const std::string& path, const ReadContext& at)> resolve;
  /// References are resolved after the whole file is built; they are queued here.
  std::vector<std::function<void()>>* deferred = nullptr;

  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file, Where(), what); }
  /// The full place: the entry's path, then the member below it.
  std::string Where() const { return entry ? entry->Text() + where : where; }
  /// A context for a member or element below this one.
  ReadContext Sub(std::string_view part) const {
    ReadContext c = *this;
    c.where = where.empty() && !entry ? std::string(part) : where + "." + std::string(part);
    return c;
  }
};

/// Maps objects of a copied tree to their copies.
struct CopyContext {
  std::unordered_map<const Object*, Object*> map;
};

template <class T> class Fields;

/// Specialise for a type of your own with `static void Read(const Json&, M&, ReadContext&)` and
/// `static void Copy(const M&, M&, CopyContext&)`.
template <class M> struct FieldCodec;

/// Resolves an object to the referenced kind: the object, its transform, or its first component of T.
template <class T> T* ResolveTarget(GameObject* go);

namespace field_detail {
template <class X> struct IsVector : std::false_type {};
template <class X, class A> struct IsVector<std::vector<X, A>> : std::true_type {
  using Element = X;
};
template <class X> struct IsRef : std::false_type {};
template <class X> struct IsRef<Ref<X>> : std::true_type {
  using Target = X;
};
template <class X> struct IsShared : std::false_type {};
template <class X> struct IsShared<std::shared_ptr<X>> : std::true_type {
  using Target = std::remove_const_t<X>;
};
template <class M> concept HasCodec = requires(const Json& j, M& m, ReadContext& c) { FieldCodec<M>::Read(j, m, c); };
template <class M> concept Described = requires(Fields<M>& f) { M::Describe(f); };

std::string KindOf(const Json& j);
float ReadFloat(const Json& j, const ReadContext& cx);
[[noreturn]] void FailOutOfRange(const Json& j, const ReadContext& cx);

/// A whole number that fits I (a larger one would wrap into some other value).
template <class I>
I ReadWholeNumber(const Json& j, const ReadContext& cx) {
  if (!j.is_number_integer()) cx.Fail("expected a whole number, found " + KindOf(j));
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (!std::in_range<I>(v)) FailOutOfRange(j, cx);
    return static_cast<I>(v);
  }
  const auto v = j.get<std::int64_t>();
  if (!std::in_range<I>(v)) FailOutOfRange(j, cx);
  return static_cast<I>(v);
}
Color ParseColor(const Json& j, const ReadContext& cx);
}  // namespace field_detail

/// Loads an asset of type A by name or from an inline description (see Assets.h).
template <class A> std::shared_ptr<A> LoadAssetForField(const Json& j, const ReadContext& cx);

template <class M>
void ReadValue(const Json& j, M& out, ReadContext& cx) {
  using namespace field_detail;
  if constexpr (HasCodec<M>) {
    FieldCodec<M>::Read(j, out, cx);
  } else if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) cx.Fail("expected true or false, found " + KindOf(j));
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<M>) {
    out = ReadWholeNumber<M>(j, cx);
  } else if constexpr (std::is_floating_point_v<M>) {
    out = static_cast<M>(ReadFloat(j, cx));
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) cx.Fail("expected a text, found " + KindOf(j));
    out = j.get<std::string>();
  } else if constexpr (NamedEnum<M>) {
    if (j.is_number_integer()) {
      out = static_cast<M>(ReadWholeNumber<std::underlying_type_t<M>>(j, cx));
    } else if (j.is_string()) {
      auto v = EnumFromString<M>(j.get<std::string>());
      if (!v) cx.Fail("'" + j.get<std::string>() + "' is not one of the value names");
      out = *v;
    } else {
      cx.Fail("expected a value name, found " + KindOf(j));
    }
  } else if constexpr (std::is_enum_v<M>) {
    if (!j.is_number_integer()) cx.Fail("expected a whole number, found " + KindOf(j));
    out = static_cast<M>(ReadWholeNumber<std::underlying_type_t<M>>(j, cx));
  } else if constexpr (std::is_same_v<M, Vector2>) {
    if (!j.is_array() || j.size() != 2) cx.Fail("expected [x, y]");
    out = {ReadFloat(j[0], cx), ReadFloat(j[1], cx)};
  } else if constexpr (std::is_same_v<M, Vector3>) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 2)) cx.Fail("expected [x, y, z]");
    out = {ReadFloat(j[0], cx), ReadFloat(j[1], cx), j.size() == 3 ? ReadFloat(j[2], cx) : 0.0f};
  } else if constexpr (std::is_same_v<M, Vector3Int>) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) cx.Fail("expected [x, y, z] in whole numbers");
    for (const auto& e : j) {
      if (!e.is_number_integer()) cx.Fail("expected [x, y, z] in whole numbers");
    }
    out = {ReadWholeNumber<int>(j[0], cx), ReadWholeNumber<int>(j[1], cx), j.size() == 3 ? ReadWholeNumber<int>(j[2], cx) : 0};
  } else if constexpr (std::is_same_v<M, Quaternion>) {
    if (!j.is_array() || j.size() != 3) cx.Fail("expected Euler angles [x, y, z]");
    out = Quaternion::Euler(ReadFloat(j[0], cx), ReadFloat(j[1], cx), ReadFloat(j[2], cx));
  } else if constexpr (std::is_same_v<M, Color>) {
    out = ParseColor(j, cx);
  } else if constexpr (std::is_same_v<M, Rect>) {
    if (!j.is_array() || j.size() != 4) cx.Fail("expected [x, y, width, height]");
    out = {ReadFloat(j[0], cx), ReadFloat(j[1], cx), ReadFloat(j[2], cx), ReadFloat(j[3], cx)};
  } else if constexpr (IsVector<M>::value) {
    if (!j.is_array()) cx.Fail("expected a list, found " + KindOf(j));
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ReadContext sub = cx;
      sub.where.append("[").append(std::to_string(i)).append("]");
      ReadValue(j[i], out[i], sub);
    }
  } else if constexpr (IsRef<M>::value) {
    using Target = typename IsRef<M>::Target;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) cx.Fail("expected a path or \"@template\", found " + KindOf(j));
    const std::string path = j.get<std::string>();
    ReadContext at = cx;
    M* slot = &out;
    cx.deferred->push_back([slot, path, at] {
      GameObject* go = at.resolve(path, at);
      Target* t = ResolveTarget<Target>(go);
      if (!t) at.Fail("the object at '" + path + "' has no " + DemangledTypeName(typeid(Target)));
      *slot = t;
    });
  } else if constexpr (IsShared<M>::value) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    out = LoadAssetForField<typename IsShared<M>::Target>(j, cx);
  } else if constexpr (Described<M>) {
    Fields<M> f;
    M::Describe(f);
    f.ReadObject(out, j, cx);
  } else {
    static_assert(sizeof(M) == 0, "no way to read this field kind: describe it or give it a FieldCodec");
  }
}

template <class M>
void CopyValue(const M& src, M& dst, CopyContext& cx) {
  using namespace field_detail;
  if constexpr (HasCodec<M>) {
    FieldCodec<M>::Copy(src, dst, cx);
  } else if constexpr (IsRef<M>::value) {
    using Target = typename IsRef<M>::Target;
    Target* t = src.Get();
    if (t) {
      auto it = cx.map.find(static_cast<const Object*>(t));
      if (it != cx.map.end()) t = dynamic_cast<Target*>(it->second);
    }
    dst = t;
  } else if constexpr (IsVector<M>::value) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) CopyValue(src[i], dst[i], cx);
  } else if constexpr (Described<M>) {
    Fields<M> f;
    M::Describe(f);
    f.CopyAll(src, dst, cx);
  } else {
    dst = src;
  }
}

template <class T>
struct FieldEntry {
  std::string name;
  std::function<void(T&, const Json&, ReadContext&)> read;
  std::function<void(const T&, T&, CopyContext&)> copy;
};

template <class T>
class Fields {
 public:
  template <class M, class B>
    requires std::is_base_of_v<B, T>
  Fields& operator()(std::string name, M B::*member) {
    entries_.push_back({std::move(name),
                        [member](T& t, const Json& j, ReadContext& cx) { ReadValue(j, t.*member, cx); },
                        [member](const T& s, T& d, CopyContext& cx) { CopyValue(s.*member, d.*member, cx); }});
    return *this;
  }

  /// A value behind a getter and a setter (the setter runs when content sets it and when it is copied).
  template <class V, class B, class Arg>
    requires std::is_base_of_v<B, T>
  Fields& Property(std::string name, V (B::*get)() const, void (B::*set)(Arg)) {
    using M = std::remove_cvref_t<Arg>;
    entries_.push_back({std::move(name),
                        [get, set](T& t, const Json& j, ReadContext& cx) {
                          M value = (t.*get)();
                          ReadValue(j, value, cx);
                          (t.*set)(value);
                        },
                        [get, set](const T& s, T& d, CopyContext&) { (d.*set)((s.*get)()); }});
    return *this;
  }

  /// A field with its own reading and copying.
  Fields& Custom(std::string name, std::function<void(T&, const Json&, ReadContext&)> read,
                 std::function<void(const T&, T&, CopyContext&)> copy) {
    entries_.push_back({std::move(name), std::move(read), std::move(copy)});
    return *this;
  }

  /// Declares a named operation that content may call (animation events, buttons, pointer relays).
  /// The method takes nothing, an int, a float, a string or the whole OperationArg.
  template <class B, class Arg>
    requires std::is_base_of_v<B, T>
  Fields& Bind(std::string name, void (B::*method)(Arg)) {
    using A = std::remove_cvref_t<Arg>;
    operations_.push_back({std::move(name), [method](T& t, const OperationArg& a) {
                             if constexpr (std::is_same_v<A, int>) (t.*method)(a.intValue);
                             else if constexpr (std::is_same_v<A, float>) (t.*method)(a.floatValue);
                             else if constexpr (std::is_same_v<A, std::string>) (t.*method)(a.stringValue);
                             else {
                               static_assert(std::is_same_v<A, OperationArg>, "an operation takes int, float, string or OperationArg");
                               (t.*method)(a);
                             }
                           }});
    return *this;
  }
  template <class B>
    requires std::is_base_of_v<B, T>
  Fields& Bind(std::string name, void (B::*method)()) {
    operations_.push_back({std::move(name), [method](T& t, const OperationArg&) { (t.*method)(); }});
    return *this;
  }
  /// An operation that needs no instance (a static function of the class).
  Fields& Bind(std::string name, void (*function)()) {
    operations_.push_back({std::move(name), [function](T&, const OperationArg&) { function(); }});
    return *this;
  }

  /// A test of the whole component, made once the file it came from is built (every object and
  /// reference in place); it reports a fault through the context's Fail.
  Fields& Check(std::function<void(T&, const ReadContext&)> check) {
    checks_.push_back(std::move(check));
    return *this;
  }

  /// Takes the described fields and operations of a base class.
  template <class B>
    requires std::is_base_of_v<B, T>
  Fields& Inherit() {
    Fields<B> base;
    B::Describe(base);
    for (const FieldEntry<B>& e : base.entries()) {
      entries_.push_back({e.name, [r = e.read](T& t, const Json& j, ReadContext& cx) { r(t, j, cx); },
                          [c = e.copy](const T& s, T& d, CopyContext& cx) { c(s, d, cx); }});
    }
    for (const auto& op : base.operations()) {
      operations_.push_back({op.first, [c = op.second](T& t, const OperationArg& a) { c(t, a); }});
    }
    for (const auto& check : base.checks_) {
      checks_.push_back([check](T& t, const ReadContext& cx) { check(t, cx); });
    }
    return *this;
  }

  const std::vector<FieldEntry<T>>& entries() const { return entries_; }
  const std::vector<std::pair<std::string, std::function<void(T&, const OperationArg&)>>>& operations() const {
    return operations_;
  }

  const FieldEntry<T>* Find(std::string_view name) const {
    for (const auto& e : entries_) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }

  /// Reads every member of a JSON object into its field; an unknown member is an error. Members whose
  /// names are in `skip` are left for the caller.
  void ReadObject(T& target, const Json& obj, ReadContext& cx, std::initializer_list<std::string_view> skip = {}) const {
    if (!obj.is_object()) cx.Fail("expected an object with fields, found " + field_detail::KindOf(obj));
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool skipped = false;
      for (std::string_view s : skip) skipped = skipped || it.key() == s;
      if (skipped) continue;
      ReadContext sub = cx.Sub(it.key());
      const FieldEntry<T>* e = Find(it.key());
      if (!e) sub.Fail("unknown field");
      e->read(target, it.value(), sub);
    }
    for (const auto& check : checks_) {
      if (cx.deferred) {
        cx.deferred->push_back([&target, check, cx] { check(target, cx); });
      } else {
        check(target, cx);
      }
    }
  }

  void CopyAll(const T& src, T& dst, CopyContext& cx) const {
    for (const auto& e : entries_) e.copy(src, dst, cx);
  }

 private:
  std::vector<FieldEntry<T>> entries_;
  std::vector<std::pair<std::string, std::function<void(T&, const OperationArg&)>>> operations_;
  std::vector<std::function<void(T&, const ReadContext&)>> checks_;
  template <class> friend class Fields;
};

template <class T>
T* ResolveTarget(GameObject* go) {
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
    return go;
  } else {
    return go->template GetComponent<T>();
  }
}
