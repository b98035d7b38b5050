#pragma once

#include "components/controls/TButton.h"
#include "components/controls/TEdit.h"
#include "components/controls/TLabel.h"
#include "components/forms/TCustomForm.h"

// The main window: three side lengths, the button that sums them, and the
// result. Its layout and the button's binding come from its stored
// description.
class TForm1 : public TForm {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TButton* Button1 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;

  void Button1Click(TObject* Sender);
};

extern TForm1* Form1;
