#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/classes/TClassInfo.h"
#include "components/system/TObject.h"

// A named object that may own other components. An owner frees what it owns
// when it is destroyed, last created first. Components are neither copied
// nor moved: other objects keep plain pointers to them.
class TComponent : public TObject {
 public:
  static const TClassInfo Class;

  TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  ~TComponent() override;

  virtual const TClassInfo& ClassType() const { return Class; }

  const std::string& Name() const { return name_; }
  virtual void SetName(std::string_view name);
  TComponent* Owner() const { return owner_; }
  std::span<const std::unique_ptr<TComponent>> Components() const { return components_; }

  // Creates a T owned by this component.
  template <class T, class... Args>
  T& InsertComponent(Args&&... args) {
    return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Takes ownership of an already constructed component.
  TComponent& Adopt(std::unique_ptr<TComponent> component);

  // Runs once a stored description has been read onto the component.
  virtual void Loaded() {}

 protected:
  // Frees the owned components, last created first. Classes whose own state
  // must outlive their components (a native window, say) call it first thing
  // in their destructor.
  void DestroyComponents();

 private:
  std::string name_;
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
};

// Instantiates T owned by `owner`; the creation function of a class's table.
template <class T>
TComponent* CreateOwned(TComponent& owner) {
  return &owner.InsertComponent<T>();
}
