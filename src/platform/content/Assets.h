#pragma once
// Shared, read-only data that content refers to by name: sprites, sound clips, materials, animator
// controllers, text files. Each kind is a C++ type with a loader registered once:
//
//   Assets::RegisterKind<AudioClip>("sounds", [](const Json& spec, const std::string& name) {
//     return std::make_shared<AudioClip>(AudioClip::Synthesise(spec)); });
//
// A field `std::shared_ptr<const AudioClip> clip;` then reads "clip": "shot" as content/sounds/shot.json,
// or an inline description "clip": {...}. Loaded assets are cached by name.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/Fields.h"

class Assets {
 public:
  template <class A> using Loader = std::function<std::shared_ptr<A>(const Json& spec, const std::string& name)>;

  /// `folder` is the content subfolder of this kind; files are <folder>/<name><extension>, parsed as JSON,
  /// or read as plain text when `rawText` is set (the loader then gets the text as a JSON string).
  template <class A>
  static void RegisterKind(std::string folder, Loader<A> loader, bool rawText = false, std::string extension = ".json") {
    Kind<A>() = KindInfo<A>{std::move(folder), std::move(loader), rawText, std::move(extension), true};
  }
  template <class A> static bool HasKind() { return Kind<A>().registered; }

  /// The named asset; throws ContentError naming the file when it is missing or malformed.
  template <class A> static std::shared_ptr<A> Get(const std::string& name) {
    auto& cache = Cache<A>();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const KindInfo<A>& k = RequireKind<A>();
    const std::filesystem::path file = root() / k.folder / (name + k.extension);
    const Json spec = k.rawText ? Json(ReadText(file)) : ReadJson(file);
    std::shared_ptr<A> asset;
    try {
      asset = k.loader(spec, name);
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      throw ContentError(file.string(), "", e.what());
    }
    cache[name] = asset;
    return asset;
  }

  /// An asset described inline in another file.
  template <class A> static std::shared_ptr<A> FromJson(const Json& spec, const ReadContext& cx) {
    const KindInfo<A>& k = RequireKind<A>();
    try {
      return k.loader(spec, cx.Where());
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      cx.Fail(e.what());
    }
  }

  /// Adds an asset made in code under a name (tests, generated pictures).
  template <class A> static void Put(const std::string& name, std::shared_ptr<A> asset) { Cache<A>()[name] = std::move(asset); }

  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  /// Forgets every loaded asset (a new content folder, or between tests).
  static void ClearCaches();

  static Json ReadJson(const std::filesystem::path& file);
  static std::string ReadText(const std::filesystem::path& file);

 private:
  template <class A> struct KindInfo {
    std::string folder;
    Loader<A> loader;
    bool rawText = false;
    std::string extension;
    bool registered = false;
  };
  template <class A> static KindInfo<A>& Kind() {
    static KindInfo<A> k;
    return k;
  }
  template <class A> static const KindInfo<A>& RequireKind() {
    const KindInfo<A>& k = Kind<A>();
    if (!k.registered) throw std::logic_error("no asset kind is registered for " + DemangledTypeName(typeid(A)));
    return k;
  }
  template <class A> static std::map<std::string, std::shared_ptr<A>>& Cache() {
    static std::map<std::string, std::shared_ptr<A>> c;
    static const bool hooked = (OnClear([] { c.clear(); }), true);
    (void)hooked;
    return c;
  }
  static void OnClear(std::function<void()> clear);
};

template <class A>
std::shared_ptr<A> LoadAssetForField(const Json& j, const ReadContext& cx) {
  if (j.is_string()) {
    try {
      return Assets::Get<A>(j.get<std::string>());
    } catch (const ContentError& e) {
      cx.Fail(e.what());
    }
  }
  if (j.is_object()) return Assets::FromJson<A>(j, cx);
  cx.Fail("expected an asset name or description, found " + field_detail::KindOf(j));
}

/// Reads an asset's description into a described record. Faults come out as "field: what", for the asset
/// loader to put behind the asset's file (or behind the field that describes it inline).
template <class T>
void ReadAssetRecord(T& target, const Json& spec) {
  std::vector<std::function<void()>> deferred;
  ReadContext cx;
  cx.deferred = &deferred;
  cx.resolve = [](const std::string& path, const ReadContext& at) -> GameObject* {
    at.Fail("an asset cannot refer to the object '" + path + "'");
  };
  try {
    Fields<T> f;
    T::Describe(f);
    f.ReadObject(target, spec, cx);
  } catch (const ContentError& e) {
    std::string what = e.what();
    if (what.starts_with(": ")) what.erase(0, 2);  // the record has no file of its own
    throw std::invalid_argument(what);
  }
}

/// A plain text file of the content folder.
struct TextAsset {
  std::string name;
  std::string text;
};
