#include "components/classes/TComponent.h"

const TClassInfo TComponent::Class{.Name = "TComponent"};

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::SetName(std::string_view name) { name_ = name; }

TComponent& TComponent::Adopt(std::unique_ptr<TComponent> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  return *components_.back();
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    // Detach before destroying, so the component's destructor never sees
    // itself in its owner's list.
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
    last.reset();
  }
}
