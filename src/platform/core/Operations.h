#pragma once
// Named operations of component types: what animation events, buttons and pointer relays bound in content
// call. Each type declares its own in its field table:
//
//   static void Describe(Fields<PausePopUp>& f) {
//     f.Bind("doneOut", &PausePopUp::doneOut);        // no argument
//     f.Bind("SetVolume", &PausePopUp::SetVolume);    // an int, float, string or OperationArg argument
//   }
//
// The table is per type, not per object, so content can be checked against it before anything runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class Component;

/// The argument an animation event or a bound button may pass to a named operation.
struct OperationArg {
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class OperationTable {
 public:
  struct Entry {
    std::string name;
    std::function<void(Component&, const OperationArg&)> call;
  };

  void Add(std::string name, std::function<void(Component&, const OperationArg&)> call);
  const Entry* Find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

  /// The operations of a component type (its dynamic type), or nullptr when it declares none.
  static const OperationTable* Of(const std::type_info& type);
  /// Installs the table of a type (done when the type is registered).
  static void Declare(const std::type_info& type, std::shared_ptr<const OperationTable> table);

 private:
  std::vector<Entry> entries_;
};
