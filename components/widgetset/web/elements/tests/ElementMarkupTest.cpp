#include "components/widgetset/web/elements/ElementMarkup.h"

#include <gtest/gtest.h>

#include <string>

#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/web/elements/ControlElements.h"

namespace ws::web {
namespace {

ControlState StateOf(ControlKind kind, std::string_view name, std::string_view text) {
  ControlState state;
  state.Kind = kind;
  state.Name = name;
  state.Text = text;
  state.Bounds = {48, 40, 88, 23};
  return state;
}

std::string MarkupOf(const ControlState& state) { return ElementMarkup(ControlElement(state)); }

// The controls of the program's form, whole, as the page's markup holds them.
TEST(ControlMarkup, EachKindIsWrittenWithItsAttributesAndText) {
  ControlState caption = StateOf(ControlKind::Label, "Label1", "АВ");
  caption.CaptionFor = "Edit1";
  caption.FontHeight = -16;
  const struct {
    ControlState State;
    std::string Markup;
  } cases[] = {
      {StateOf(ControlKind::Edit, "Edit1", ""),
       R"(<input type="text" class="edit" autocomplete="off" value="" spellcheck="false" autocorrect="off" )"
       R"(autocapitalize="off" data-own-keys="9 13" id="Edit1">)"},
      {StateOf(ControlKind::Button, "Button1", "Обчислити периметр"),
       R"(<button type="button" class="button" data-own-keys="9 13 32 37 38 39 40" id="Button1">)"
       R"(Обчислити периметр</button>)"},
      {caption, R"(<label class="label" for="Edit1" id="Label1">АВ</label>)"},
      {StateOf(ControlKind::Label, "Label5", ""),
       R"(<label class="label" aria-live="polite" aria-atomic="true" id="Label5"></label>)"},
      {StateOf(ControlKind::Form, "Form1", "Периметр"),
       R"(<div class="form" role="form" aria-label="Периметр" data-keeps-focus="" id="Form1"></div>)"},
  };
  for (const auto& row : cases) EXPECT_EQ(MarkupOf(row.State), row.Markup) << row.State.Name;
}

// A stored text is shown as text wherever the markup carries it.
TEST(ControlMarkup, EveryTextIsEscaped) {
  constexpr std::string_view kText = R"(<b>Tom & "Jerry's"</b>)";
  constexpr std::string_view kEscaped = "&lt;b&gt;Tom &amp; &quot;Jerry&#39;s&quot;&lt;/b&gt;";
  const std::string button = MarkupOf(StateOf(ControlKind::Button, "Button1", kText));
  EXPECT_NE(button.find(">" + std::string(kEscaped) + "</button>"), std::string::npos) << button;
  const std::string edit = MarkupOf(StateOf(ControlKind::Edit, "Edit1", kText));
  EXPECT_NE(edit.find(R"(value=")" + std::string(kEscaped) + "\""), std::string::npos) << edit;
  const std::string form = MarkupOf(StateOf(ControlKind::Form, "Form1", kText));
  EXPECT_NE(form.find(R"(aria-label=")" + std::string(kEscaped) + "\""), std::string::npos) << form;
  const std::string named = MarkupOf(StateOf(ControlKind::Label, R"(a"b)", "x"));
  EXPECT_NE(named.find(R"(id="a&quot;b")"), std::string::npos) << named;
}

TEST(ControlMarkup, ContentGoesInsideTheElement) {
  EXPECT_EQ(ElementMarkup(dom::ElementRecipe("div").Property("id", "Form1"), "<i>x</i>"),
            R"(<div id="Form1"><i>x</i></div>)");
}

TEST(ControlMarkup, WhatMarkupCannotHoldIsRefused) {
  // A property the markup has no attribute for would be lost.
  EXPECT_THROW(ElementMarkup(dom::ElementRecipe("input").Property("selectionStart", "0")), EWidgetSetError);
  // An <input> has no content.
  EXPECT_THROW(ElementMarkup(dom::ElementRecipe("input").Property("textContent", "x")), EWidgetSetError);
  EXPECT_THROW(ElementMarkup(dom::ElementRecipe("input"), "<b></b>"), EWidgetSetError);
}

// The stylesheet places each element as the page's Place does, and leaves
// the sizes that follow the content and the font to the page's layout.
TEST(ControlStyleRule, PlacesTheElementAndLeavesFittedSizesToTheLayout) {
  constexpr std::string_view kPlaced = "position:absolute;box-sizing:border-box;margin:0;left:48px;top:40px;";
  const dom::ElementRecipe recipe = dom::ElementRecipe("label").Property("id", "Label1").Style("fontSize", "16px");
  const Rect bounds{48, 40, 88, 23};
  const struct {
    dom::Placement Placement;
    std::string Sizes;
  } cases[] = {
      {dom::Placement::AsGiven, "width:88px;height:23px;"},
      {dom::Placement::FitContentHeight, "width:88px;"},
      {dom::Placement::FitContent, ""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(StyleRule(recipe, bounds, row.Placement),
              "#Label1{" + std::string(kPlaced) + row.Sizes + "font-size:16px;}\n")
        << static_cast<int>(row.Placement);
  }
  EXPECT_EQ(StyleRule(recipe, bounds, dom::Placement::InFlow), "#Label1{font-size:16px;}\n");
}

TEST(ControlStyleRule, FormsAreInTheFlowAtTheirClientSize) {
  ControlState form = StateOf(ControlKind::Form, "Form1", "");
  form.Bounds = {918, 213, 263, 258};
  EXPECT_EQ(StyleRule(ControlElement(form), form.Bounds, ControlPlacement(form)),
            "#Form1{position:relative;overflow:hidden;width:263px;height:258px;}\n");
}

TEST(ControlStyleRule, IdsThatAreNoCssNamesAreEscaped) {
  EXPECT_EQ(StyleRule(dom::ElementRecipe("div").Property("id", "1a.b"), {}, dom::Placement::InFlow),
            "#\\31 a\\2e b{}\n");
  EXPECT_THROW(StyleRule(dom::ElementRecipe("div"), {}, dom::Placement::InFlow), EWidgetSetError);
}

}  // namespace
}  // namespace ws::web
