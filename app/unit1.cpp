#include "app/unit1.h"

#include "convert/convert.h"

namespace {

constexpr PublishedField kFields[] = {
    PublishedFieldOf<&TForm1::Button1>("Button1"), PublishedFieldOf<&TForm1::Edit1>("Edit1"),
    PublishedFieldOf<&TForm1::Edit2>("Edit2"),     PublishedFieldOf<&TForm1::Edit3>("Edit3"),
    PublishedFieldOf<&TForm1::Label1>("Label1"),   PublishedFieldOf<&TForm1::Label2>("Label2"),
    PublishedFieldOf<&TForm1::Label3>("Label3"),   PublishedFieldOf<&TForm1::Label4>("Label4"),
    PublishedFieldOf<&TForm1::Label5>("Label5"),
};

constexpr PublishedMethod kMethods[] = {
    PublishedMethodOf<&TForm1::Button1Click>("Button1Click"),
};

}  // namespace

const TClassInfo TForm1::Class{
    .Name = "TForm1", .Parent = &TForm::Class, .Create = &CreateOwned<TForm1>, .Fields = kFields, .Methods = kMethods};

TForm1* Form1 = nullptr;

void TForm1::Button1Click(TObject*) {
  // Each side is read just before it is converted, so the first invalid
  // entry is the one reported. The sum is exact: three 32-bit sides never
  // overflow 64 bits.
  const std::int64_t ab = StrToInt(Edit1->Text());
  const std::int64_t bc = StrToInt(Edit2->Text());
  const std::int64_t ac = StrToInt(Edit3->Text());
  Label5->SetCaption(IntToStr(ab + bc + ac));
}
