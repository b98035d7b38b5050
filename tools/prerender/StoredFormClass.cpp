#include "tools/prerender/StoredFormClass.h"

#include <variant>

StoredFormClass::StoredFormClass(const ObjectRecord& form) : name_(form.ClassName) {
  AddHandlers(form);
  info_ = {.Name = name_, .Parent = &TForm::Class, .Methods = methods_};
}

void StoredFormClass::AddHandlers(const ObjectRecord& record) {
  for (const PropertyRecord& property : record.Properties) {
    const auto* handler = std::get_if<Identifier>(&property.Value);
    if (handler == nullptr) continue;
    handlerNames_.push_back(handler->Name);
    methods_.push_back({handlerNames_.back(), +[](TComponent&, TObject*) {}});
  }
  for (const ObjectRecord& child : record.Children) AddHandlers(child);
}
