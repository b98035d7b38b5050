#include "components/forms/StandardClasses.h"

#include <array>

#include "components/controls/TButton.h"
#include "components/controls/TEdit.h"
#include "components/controls/TLabel.h"
#include "components/forms/TCustomForm.h"

namespace {

// The registry: one constant list, each class recording its own base.
constexpr std::array kRegisteredClasses{&TForm::Class, &TEdit::Class, &TButton::Class, &TLabel::Class};

}  // namespace

const TClassInfo* FindRegisteredClass(std::string_view name) {
  for (const TClassInfo* cls : kRegisteredClasses) {
    if (SameName(cls->Name, name)) return cls;
  }
  return nullptr;
}
