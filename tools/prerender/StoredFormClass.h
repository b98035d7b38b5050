#pragma once

#include <deque>
#include <string>
#include <vector>

#include "components/classes/TClassInfo.h"
#include "components/forms/TCustomForm.h"
#include "components/streaming/ObjectRecord.h"

// The class of a stored form, as far as building its controls needs it,
// without the program that declares it: its name, the form class as its
// base, and every handler the description binds as a method that does
// nothing. The form's controls come from the library's registered classes.
class StoredFormClass {
 public:
  explicit StoredFormClass(const ObjectRecord& form);
  StoredFormClass(const StoredFormClass&) = delete;
  StoredFormClass& operator=(const StoredFormClass&) = delete;

  const TClassInfo& Info() const { return info_; }

 private:
  void AddHandlers(const ObjectRecord& record);

  std::string name_;
  // Stable addresses: the methods' entries name these.
  std::deque<std::string> handlerNames_;
  std::vector<PublishedMethod> methods_;
  TClassInfo info_;
};

// A form of a StoredFormClass.
class StoredForm final : public TForm {
 public:
  explicit StoredForm(const StoredFormClass& cls) : class_(cls.Info()) {}
  const TClassInfo& ClassType() const override { return class_; }

 private:
  const TClassInfo& class_;
};
