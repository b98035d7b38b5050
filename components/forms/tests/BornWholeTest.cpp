#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "components/controls/TButton.h"
#include "components/controls/TEdit.h"
#include "components/controls/TLabel.h"
#include "components/forms/TCustomForm.h"
#include "components/widgetset/WidgetSet.h"

// Every native control is made whole, in one call of the widget set, with
// its text, bounds and font; once the form and its controls exist, the
// form's one linking step is all that is asked of them. Run on the widget
// set of this build: Qt on its offscreen platform, Win32 under Wine.
namespace {

using Log = std::vector<std::string>;

// A native control between the component and the real one, which notes
// each call that changes it after its creation.
template <class Interface>
class Recorded : public Interface {
 public:
  Recorded(std::unique_ptr<ws::NativeControl> real, std::string name, Log& log)
      : real_(std::move(real)), name_(std::move(name)), log_(log) {}

  ws::NativeControl& Real() const { return *real_; }

  void SetName(std::string_view name) override {
    Note("SetName");
    real_->SetName(name);
  }
  void SetBounds(const ws::Rect& bounds) override {
    Note("SetBounds");
    real_->SetBounds(bounds);
  }
  ws::Rect Bounds() const override { return real_->Bounds(); }
  void SetText(std::string_view utf8) override {
    Note("SetText");
    real_->SetText(utf8);
  }
  std::string Text() const override { return real_->Text(); }
  void SetFontHeight(int pixels) override {
    Note("SetFontHeight");
    real_->SetFontHeight(pixels);
  }
  ws::Size PreferredSize() const override { return real_->PreferredSize(); }

 protected:
  template <class Real>
  Real& RealAs() const {
    return dynamic_cast<Real&>(*real_);
  }
  void Note(const std::string& call) const { log_.push_back(name_ + "." + call); }

 private:
  std::unique_ptr<ws::NativeControl> real_;
  std::string name_;
  Log& log_;
};

ws::NativeControl* RealOf(ws::NativeControl* control) {
  if (control == nullptr) return nullptr;
  if (auto* recorded = dynamic_cast<Recorded<ws::NativeControl>*>(control)) return &recorded->Real();
  if (auto* recorded = dynamic_cast<Recorded<ws::NativeLabel>*>(control)) return &recorded->Real();
  return &dynamic_cast<Recorded<ws::NativeForm>&>(*control).Real();
}

class RecordedLabel final : public Recorded<ws::NativeLabel> {
 public:
  using Recorded::Recorded;
  void SetFocusControl(ws::NativeControl* control) override {
    Note("SetFocusControl");
    RealAs<ws::NativeLabel>().SetFocusControl(RealOf(control));
  }
};

class RecordedForm final : public Recorded<ws::NativeForm> {
 public:
  using Recorded::Recorded;
  void LinkControls(std::span<ws::NativeControl* const> tabOrder, std::span<const ws::LabelLink> labels) override {
    Note("LinkControls");
    std::vector<ws::NativeControl*> realOrder;
    for (ws::NativeControl* control : tabOrder) realOrder.push_back(RealOf(control));
    std::vector<ws::LabelLink> realLinks;
    for (const ws::LabelLink& link : labels) {
      realLinks.push_back({&dynamic_cast<ws::NativeLabel&>(*RealOf(link.Label)), RealOf(link.Control)});
    }
    RealAs<ws::NativeForm>().LinkControls(realOrder, realLinks);
  }
  void Show(ws::NativeControl* focus) override {
    Note("Show");
    RealAs<ws::NativeForm>().Show(RealOf(focus));
  }
};

// The widget set of this build, with every control it makes recorded: its
// creation, with the state it was made from, and each later call.
class RecordingWidgetSet final : public ws::WidgetSet {
 public:
  RecordingWidgetSet() : real_(ws::CreateWidgetSet()) {}

  void AppInit() override { real_->AppInit(); }
  void AppProcessMessages() override { real_->AppProcessMessages(); }
  void AppWaitMessage() override { real_->AppWaitMessage(); }
  void AppTerminate() override { real_->AppTerminate(); }
  void AppSetIcon(std::span<const std::uint8_t> iconGroup) override { real_->AppSetIcon(iconGroup); }
  int ScreenPixelsPerInch() const override { return real_->ScreenPixelsPerInch(); }
  ws::ModalResult MessageBox(std::string_view text, std::string_view caption, ws::MessageBoxFlags flags) override {
    return real_->MessageBox(text, caption, flags);
  }
  void CancelMouseCapture() override { real_->CancelMouseCapture(); }

  std::unique_ptr<ws::NativeControl> CreateControl(const ws::ControlState& state, ws::ControlEvents& events) override {
    ws::ControlState real = state;
    real.Parent = RealOf(state.Parent);
    const std::string name(state.Name);
    log.push_back(name + ".Create");
    tabStops[name] = state.TabStop;
    std::unique_ptr<ws::NativeControl> made = real_->CreateControl(real, events);
    switch (state.Kind) {
      case ws::ControlKind::Form:
        return std::make_unique<RecordedForm>(std::move(made), name, log);
      case ws::ControlKind::Label:
        return std::make_unique<RecordedLabel>(std::move(made), name, log);
      default:
        return std::make_unique<Recorded<ws::NativeControl>>(std::move(made), name, log);
    }
  }

  Log log;
  // Whether each control was made as a stop of the Tab key, by name.
  std::map<std::string, bool> tabStops;

 private:
  std::unique_ptr<ws::WidgetSet> real_;
};

// A form like the program's, made in code: a caption and its edit box, a
// button, and a label for a result, placed out of Tab order.
class BornWholeTest : public testing::Test {
 protected:
  BornWholeTest() {
    widgetSet.AppInit();
    form.SetName("Form");
    form.SetCaption("Перевірка");
    form.SetBounds({80, 60, 320, 200});
    button = Place<TButton>("Button", "Обчислити", {20, 100, 150, 30});
    caption = Place<TLabel>("Caption", "АВ", {20, 24, 0, 0});
    caption->SetFontHeight(-20);
    edit = Place<TEdit>("Edit", "12", {60, 20, 100, 0});
    edit->SetFontHeight(-20);
    result = Place<TLabel>("Result", "", {20, 150, 0, 0});
    caption->SetFocusControl(edit);
    button->SetTabOrder(1);
    edit->SetTabOrder(0);
  }

  template <class Control>
  Control* Place(const char* name, const char* text, const ws::Rect& bounds) {
    auto& control = form.InsertComponent<Control>();
    control.SetName(name);
    control.SetParent(&form);
    control.SetCaption(text);
    control.SetBounds(bounds);
    return &control;
  }

  RecordingWidgetSet widgetSet;
  TForm form;
  TButton* button = nullptr;
  TLabel* caption = nullptr;
  TEdit* edit = nullptr;
  TLabel* result = nullptr;
};

TEST_F(BornWholeTest, EachControlIsMadeOnceInTabOrderAndOnlyTheFormsLinkFollows) {
  form.CreateHandle(widgetSet);
  EXPECT_EQ(widgetSet.log, (Log{"Form.Create", "Caption.Create", "Edit.Create", "Button.Create", "Result.Create",
                                "Form.LinkControls"}));
}

TEST_F(BornWholeTest, EachControlIsBornWithItsTextBoundsAndFont) {
  form.CreateHandle(widgetSet);
  EXPECT_EQ(form.Native()->Text(), "Перевірка");
  EXPECT_EQ(button->Native()->Text(), "Обчислити");
  EXPECT_EQ(edit->Native()->Text(), "12");
  EXPECT_EQ(caption->Native()->Text(), "АВ");
  EXPECT_EQ(button->Native()->Bounds(), (ws::Rect{20, 100, 150, 30}));
  // The label is as large as its text in its 20-pixel font, the edit box
  // as high as that font needs, and the empty label 1 x 1; each component
  // knows the size its native was made at.
  const ws::Rect captionBounds = caption->Native()->Bounds();
  EXPECT_EQ(captionBounds, caption->BoundsRect());
  EXPECT_EQ(captionBounds.Left, 20);
  EXPECT_GE(captionBounds.Height, 20);
  EXPECT_GT(captionBounds.Width, 10);
  const ws::Rect editBounds = edit->Native()->Bounds();
  EXPECT_EQ(editBounds, edit->BoundsRect());
  EXPECT_EQ(editBounds.Width, 100);
  EXPECT_GE(editBounds.Height, 20);
  EXPECT_EQ(result->Native()->Bounds(), (ws::Rect{20, 150, 1, 1}));
  // As measured after creation, through the setters' path.
  EXPECT_EQ(caption->Native()->PreferredSize(), (ws::Size{captionBounds.Width, captionBounds.Height}));
  EXPECT_EQ(edit->Native()->PreferredSize().Height, editBounds.Height);
}

// A control that Tab passes over is made so; only focusable controls are
// tab stops at all.
TEST_F(BornWholeTest, EachControlIsBornATabStopOrNot) {
  button->SetTabStop(false);
  form.CreateHandle(widgetSet);
  EXPECT_EQ(widgetSet.tabStops,
            (std::map<std::string, bool>{
                {"Form", false}, {"Caption", false}, {"Edit", true}, {"Button", false}, {"Result", false}}));
}

// The setters stay for changes after creation, and a value equal to the
// current one changes nothing.
TEST_F(BornWholeTest, SettersChangeOnlyWhatDiffers) {
  form.CreateHandle(widgetSet);
  widgetSet.log.clear();
  edit->SetText("12");
  edit->SetFontHeight(-20);
  button->SetBounds({20, 100, 150, 30});
  EXPECT_TRUE(widgetSet.log.empty());
  result->SetCaption("36");
  edit->SetFontHeight(-24);
  EXPECT_EQ(widgetSet.log, (Log{"Result.SetText", "Result.SetBounds", "Edit.SetFontHeight", "Edit.SetBounds"}));
  EXPECT_EQ(result->Native()->Text(), "36");
  EXPECT_GT(result->Width(), 1);
}

}  // namespace
