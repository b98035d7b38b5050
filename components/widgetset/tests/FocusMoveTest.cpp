#include "components/widgetset/FocusMove.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using ws::FocusDirection;
using ws::FocusKeys;
using ws::HeldModifiers;
using ws::NavigationKey;

constexpr std::optional<FocusDirection> kForward = FocusDirection::Forward;
constexpr std::optional<FocusDirection> kBackward = FocusDirection::Backward;
constexpr std::optional<FocusDirection> kStays = std::nullopt;

TEST(FocusMoveTest, TabMovesFromEveryControlAndArrowsOnlyFromButtonsWithoutModifiers) {
  struct Case {
    const char* name;
    NavigationKey key;
    HeldModifiers held;
    std::optional<FocusDirection> fromEdit;
    std::optional<FocusDirection> fromButton;
  };
  const Case cases[] = {
      {"Tab", NavigationKey::Tab, {}, kForward, kForward},
      {"Shift+Tab", NavigationKey::Tab, {.Shift = true}, kBackward, kBackward},
      {"Ctrl+Tab", NavigationKey::Tab, {.Control = true}, kStays, kStays},
      {"Alt+Tab", NavigationKey::Tab, {.Alt = true}, kStays, kStays},
      {"Meta+Tab", NavigationKey::Tab, {.Meta = true}, kStays, kStays},
      {"Ctrl+Shift+Tab", NavigationKey::Tab, {.Shift = true, .Control = true}, kStays, kStays},
      {"Right", NavigationKey::Right, {}, kStays, kForward},
      {"Down", NavigationKey::Down, {}, kStays, kForward},
      {"Left", NavigationKey::Left, {}, kStays, kBackward},
      {"Up", NavigationKey::Up, {}, kStays, kBackward},
      {"Shift+Right", NavigationKey::Right, {.Shift = true}, kStays, kStays},
      {"Ctrl+Left", NavigationKey::Left, {.Control = true}, kStays, kStays},
      {"Alt+Down", NavigationKey::Down, {.Alt = true}, kStays, kStays},
      {"Meta+Up", NavigationKey::Up, {.Meta = true}, kStays, kStays},
      {"another key", NavigationKey::Other, {}, kStays, kStays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ws::FocusMove(c.key, c.held, FocusKeys::Tab), c.fromEdit);
    EXPECT_EQ(ws::FocusMove(c.key, c.held, FocusKeys::TabAndArrows), c.fromButton);
  }
}

TEST(FocusMoveTest, TheTabOrderIsARing) {
  struct Case {
    std::size_t from;
    std::size_t count;
    FocusDirection direction;
    std::size_t to;
  };
  const Case cases[] = {
      {0, 4, FocusDirection::Forward, 1},  {3, 4, FocusDirection::Forward, 0}, {0, 4, FocusDirection::Backward, 3},
      {2, 4, FocusDirection::Backward, 1}, {0, 1, FocusDirection::Forward, 0}, {0, 1, FocusDirection::Backward, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ws::NextInTabRing(c.from, c.count, c.direction), c.to)
        << c.from << " of " << c.count << (c.direction == FocusDirection::Forward ? " forward" : " backward");
  }
}

}  // namespace
