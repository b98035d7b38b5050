#include "components/forms/FormBuilder.h"

#include <string>
#include <variant>

#include "components/classes/TComponent.h"
#include "components/controls/TWinControl.h"
#include "components/forms/StandardClasses.h"
#include "components/forms/TCustomForm.h"
#include "components/streaming/EReadError.h"

namespace {

template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Spelled out for compilers that do not deduce an aggregate's arguments
// (clang before 17, which the browser build uses).
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

class FormBuilder {
 public:
  explicit FormBuilder(TComponent& root) : root_(root) {}

  void BuildRoot(const TClassInfo& describedClass, const ObjectRecord& record) {
    if (!SameName(record.ClassName, describedClass.Name)) {
      Fail(record, "the description is of class " + record.ClassName + ", not " + std::string(describedClass.Name));
    }
    RejectFlags(record);
    root_.SetName(record.Name);
    SetProperties(root_, record);
    auto* parent = dynamic_cast<TWinControl*>(&root_);
    for (const ObjectRecord& child : record.Children) BuildChild(parent, child);
    for (const auto& component : root_.Components()) component->Loaded();
    root_.Loaded();
  }

 private:
  void BuildChild(TWinControl* parent, const ObjectRecord& record) {
    RejectFlags(record);
    if (parent == nullptr) Fail(record, "its parent cannot hold controls");
    const TClassInfo& cls = ResolveClass(record);
    if (FindOwned(record.Name) != nullptr) Fail(record, "a component named " + record.Name + " already exists");
    auto& control = dynamic_cast<TControl&>(*cls.Create(root_));
    control.SetName(record.Name);
    control.SetParent(parent);
    BindField(control, record);
    SetProperties(control, record);
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    for (const ObjectRecord& child : record.Children) BuildChild(windowed, child);
  }

  // A control class named by the description: one of the classes of the
  // root's published fields, else a registered class.
  const TClassInfo& ResolveClass(const ObjectRecord& record) const {
    const TClassInfo* cls = root_.ClassType().FindFieldClass(record.ClassName);
    if (cls == nullptr) cls = FindRegisteredClass(record.ClassName);
    if (cls == nullptr) Fail(record, "unknown class " + record.ClassName);
    if (!cls->InheritsFrom(TControl::Class) || cls->InheritsFrom(TCustomForm::Class) || cls->Create == nullptr) {
      Fail(record, "class " + record.ClassName + " is not a control that can be placed on a form");
    }
    return *cls;
  }

  void BindField(TComponent& component, const ObjectRecord& record) const {
    const PublishedField* field = root_.ClassType().FindField(record.Name);
    if (field != nullptr && !field->Bind(root_, component)) {
      Fail(record, "field " + std::string(field->Name) + " of " + std::string(root_.ClassType().Name) +
                       " expects class " + std::string(field->Class->Name) + ", not " + record.ClassName);
    }
  }

  void SetProperties(TComponent& component, const ObjectRecord& record) const {
    for (const PropertyRecord& property : record.Properties) SetProperty(component, record, property);
  }

  void SetProperty(TComponent& component, const ObjectRecord& record, const PropertyRecord& property) const {
    const PropertyInfo* info = component.ClassType().FindProperty(property.Name);
    if (info == nullptr) {
      FailAt(property.Offset, record,
             "unknown property " + property.Name + " of class " + std::string(component.ClassType().Name));
    }
    std::visit(
        Overloaded{
            [&](PropertyInfo::IntegerSetter set) { set(component, Expect<std::int32_t>(record, property, "integer")); },
            [&](PropertyInfo::BooleanSetter set) { set(component, Expect<bool>(record, property, "boolean")); },
            [&](PropertyInfo::TextSetter set) { set(component, Expect<std::string>(record, property, "text")); },
            [&](PropertyInfo::EventSetter set) {
              set(component, BindMethod(record, property, Expect<Identifier>(record, property, "identifier")));
            },
        },
        info->Set);
  }

  template <class T>
  const T& Expect(const ObjectRecord& record, const PropertyRecord& property, std::string_view expected) const {
    const T* value = std::get_if<T>(&property.Value);
    if (value == nullptr) {
      FailAt(property.Offset, record,
             "property " + property.Name + ": expected " + std::string(expected) + ", found " +
                 std::string(DescribeValue(property.Value)));
    }
    return *value;
  }

  TNotifyEvent BindMethod(const ObjectRecord& record, const PropertyRecord& property, const Identifier& handler) const {
    const PublishedMethod* method = root_.ClassType().FindMethod(handler.Name);
    if (method == nullptr) {
      FailAt(property.Offset, record,
             "property " + property.Name + ": " + std::string(root_.ClassType().Name) + " has no published method " +
                 handler.Name);
    }
    return TNotifyEvent(root_, method->Invoke);
  }

  TComponent* FindOwned(std::string_view name) const {
    for (const auto& component : root_.Components()) {
      if (SameName(component->Name(), name)) return component.get();
    }
    return nullptr;
  }

  void RejectFlags(const ObjectRecord& record) const {
    if (record.Flags != 0) Fail(record, "inherited, inline or repositioned components are not supported");
  }

  [[noreturn]] static void Fail(const ObjectRecord& record, const std::string& problem) {
    throw EReadError::AtOffset(record.Offset, DescribeObject(record), problem);
  }
  [[noreturn]] static void FailAt(std::size_t offset, const ObjectRecord& record, const std::string& problem) {
    throw EReadError::AtOffset(offset, DescribeObject(record), problem);
  }

  TComponent& root_;
};

}  // namespace

void ApplyDescription(TComponent& root, const TClassInfo& describedClass, const ObjectRecord& record) {
  FormBuilder(root).BuildRoot(describedClass, record);
}
