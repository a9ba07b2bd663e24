/*
 * Gives the animation loaders checked access to JSON: each accessor tests the type, then returns
 * the value or throws an AnimationDataError naming the file and field. Callers build the field
 * path with Join and Index as they descend, and pass it along with each value.
 */
#pragma once
// Reading animation records from JSON with errors that say where: "file: field.path: problem".
#include <fmt/format.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/content/JsonText.h"

namespace animation_json {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Being noreturn, it lets the accessors below go straight on to use the value after a failed
  // check has thrown.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw AnimationDataError(file_, field, problem);
  }

  // An empty base is the record at the file's root, so the key stands alone: "length", but
  // "clips[0].length" under "clips[0]".
  static std::string Join(const std::string& base, const std::string& key) { return base.empty() ? key : base + "." + key; }
  static std::string Index(const std::string& base, std::size_t i) { return fmt::format("{}[{}]", base, i); }

  void ExpectObject(const json& j, const std::string& field) const {
    if (!j.is_object()) Fail(field, "expected an object");
  }
  /// Every member must be one of `allowed`: a misspelt field is a fault, not a silent default.
  void OnlyKeys(const json& j, const std::string& field, std::initializer_list<const char*> allowed) const {
    // Call ExpectObject first, since key() throws a library error without file or field when the
    // value is not an object.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Fail(Join(field, it.key()), "unknown field");
    }
  }
  // The reference points into j, so the document must outlive its use.
  const json& Required(const json& j, const char* key, const std::string& field) const {
    auto it = j.find(key);
    if (it == j.end()) Fail(Join(field, key), "missing");
    return *it;
  }
  const json& Array(const json& j, const std::string& field) const {
    if (!j.is_array()) Fail(field, "expected a list");
    return j;
  }
  std::string String(const json& j, const std::string& field) const {
    if (!j.is_string()) Fail(field, "expected a string");
    return j.get<std::string>();
  }
  float Number(const json& j, const std::string& field) const {
    if (!IsFloat(j)) Fail(field, "expected a number");
    return j.get<float>();
  }
  int Integer(const json& j, const std::string& field) const {
    if (!IsInt(j)) Fail(field, "expected a whole number");
    return j.get<int>();
  }
  bool Bool(const json& j, const std::string& field) const {
    if (!j.is_boolean()) Fail(field, "expected true or false");
    return j.get<bool>();
  }
  float NumberOr(const json& j, const char* key, const std::string& field, float fallback) const {
    auto it = j.find(key);
    return it == j.end() ? fallback : Number(*it, Join(field, key));
  }
  // The fallback covers only an absent member; one that is present but not a boolean, null
  // included, still fails.
  bool BoolOr(const json& j, const char* key, const std::string& field, bool fallback) const {
    auto it = j.find(key);
    return it == j.end() ? fallback : Bool(*it, Join(field, key));
  }

  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

}  // namespace animation_json
