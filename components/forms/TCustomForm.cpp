#include "components/forms/TCustomForm.h"

#include <algorithm>
#include <vector>

#include "components/controls/TLabel.h"
#include "components/forms/FormBuilder.h"
#include "components/forms/FormHost.h"
#include "components/forms/LabelAssociation.h"
#include "components/platform/Resources.h"
#include "components/streaming/StreamReader.h"

namespace {

constexpr PropertyInfo kProperties[] = {
    PublishedProperty<&TCustomForm::SetClientWidth>("ClientWidth"),
    PublishedProperty<&TCustomForm::SetClientHeight>("ClientHeight"),
    PublishedProperty<&TCustomForm::SetLibVersion>("LibVersion"),
};

// The classes whose descriptions make up a form of class `cls`, base-most
// first: every class below TForm, down to `cls` itself.
std::vector<const TClassInfo*> DescribedClasses(const TClassInfo& cls) {
  std::vector<const TClassInfo*> line;
  for (const TClassInfo* c = &cls; c != nullptr && c != &TForm::Class && c != &TCustomForm::Class; c = c->Parent) {
    line.push_back(c);
  }
  std::reverse(line.begin(), line.end());
  return line;
}

}  // namespace

const TClassInfo TCustomForm::Class{.Name = "TCustomForm", .Parent = &TWinControl::Class, .Properties = kProperties};

const TClassInfo TForm::Class{.Name = "TForm", .Parent = &TCustomForm::Class, .Create = &CreateOwned<TForm>};

void TCustomForm::ReadStoredDescriptions(bool requireDescription) {
  const std::vector<const TClassInfo*> line = DescribedClasses(ClassType());
  bool found = false;
  for (const TClassInfo* cls : line) {
    const std::optional<platform::ResourceEntry> resource =
        platform::FindResource(cls->Name, platform::ResourceType::RCData);
    if (!resource) continue;
    ApplyDescription(*this, *cls, ReadComponentStream(resource->Data));
    found = true;
  }
  if (!found && !line.empty() && requireDescription) {
    throw EResNotFound("Form resource " + std::string(ClassType().Name) +
                       " not found. For resourceless forms CreateNew constructor must be used."
                       " See the global variable RequireDerivedFormResource.");
  }
}

void TCustomForm::Loaded() {
  for (TControl* control : Controls()) {
    auto* label = dynamic_cast<TLabel*>(control);
    if (label != nullptr && label->FocusControl() == nullptr) {
      label->SetFocusControl(FindCaptionedControl(*label, *this));
    }
  }
}

ws::ControlState TCustomForm::InitialState() const {
  ws::ControlState state = RecordedState(ws::ControlKind::Form);
  state.ClassName = ClassType().Name;
  return state;
}

void TCustomForm::CreateHandle(ws::WidgetSet& widgetSet) {
  TWinControl::CreateHandle(widgetSet);
  LinkControls();
}

void TCustomForm::LinkControls() const {
  std::vector<ws::NativeControl*> tabOrder;
  for (TWinControl* control : TabList()) tabOrder.push_back(control->Native());
  std::vector<ws::LabelLink> labels;
  for (TControl* control : Controls()) {
    const auto* label = dynamic_cast<const TLabel*>(control);
    const TWinControl* named = label != nullptr ? label->FocusControl() : nullptr;
    if (named == nullptr || named->Native() == nullptr) continue;
    labels.push_back({static_cast<ws::NativeLabel*>(label->Native()), named->Native()});
  }
  NativeForm().LinkControls(tabOrder, labels);
}

void TCustomForm::Show() {
  const std::vector<TWinControl*> tabList = TabList();
  NativeForm().Show(tabList.empty() ? nullptr : tabList.front()->Native());
}

void TCustomForm::Close() {
  // No close query or close handler is installed, so the form may always
  // close, and the main form's closing ends the application.
  if (host_ != nullptr && host_->MainForm() == this) host_->Terminate();
}

ws::NativeForm& TCustomForm::NativeForm() const { return static_cast<ws::NativeForm&>(*Native()); }
