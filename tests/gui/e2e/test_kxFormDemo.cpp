// The controls of a form in a real program, driven with xdotool through the window layer: text
// typed into the line editor, the text widget and the combo box's field comes back exactly as
// typed, the first key replacing what a press into the field left selected; list and tree rows,
// the check box, the push buttons, the message box and the menu bar answer clicks and keys; their
// hover, pressed and focused looks show in the window's pixels; Tab moves the focus; the menu bar
// follows the window's size. What each control holds is read from the lines the program prints.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kxDemoTest.h"

namespace {

constexpr const char* kTyped = "Hello, world! 1+1=2; (ok)";

class Form : public kxDemoTest {
 protected:
  void SetUp() override { open(KX_FORM_DEMO_EXE, "Kestrix form"); }
  kxE2ERect row(const std::string& owner, const std::string& text) const {
    kxE2ERect r;
    EXPECT_TRUE(demo.rectOf("row " + owner + " " + text, &r));
    return r;
  }
  void clickRow(const std::string& owner, const std::string& text, int times = 1) {
    ASSERT_TRUE(demo.waitForText("row " + owner + " " + text + " "));
    kxE2ERect r = row(owner, text);
    ASSERT_TRUE(demo.click(r.at(r.w - 20, r.h / 2), times));
  }
};

TEST_F(Form, TheLineEditorHoldsExactlyWhatIsTypedAndReturnSelectsItAll) {
  ASSERT_TRUE(demo.click(centre("edit")));
  ASSERT_TRUE(demo.waitForLast("focus", "edit"));
  ASSERT_TRUE(demo.key("a space b"));
  EXPECT_TRUE(demo.waitForLast("value edit", "a b"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("return a b"));
  // Return selected the whole text: what is typed next replaces it.
  ASSERT_TRUE(demo.type("Hello, world 1 2"));
  EXPECT_TRUE(demo.waitForLast("value edit", "Hello, world 1 2"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("return Hello, world 1 2"));
  // The selected text stands on the selection colour.
  const kxE2ERect edit = rect("edit");
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows({edit.x + 2, edit.y + 2, edit.w - 4, edit.h - 4}, 300, role(6), ".selected"));
  ASSERT_TRUE(demo.type(kTyped));
  EXPECT_TRUE(demo.waitForLast("value edit", kTyped));
  EXPECT_TRUE(demo.screenshot());
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor(std::string("return ") + kTyped));
  ASSERT_TRUE(demo.key("End BackSpace BackSpace Left Left Delete"));
  EXPECT_TRUE(demo.waitForLast("value edit", "Hello, world! 1+1=2; o"));
}

// The border is the button face colour lighter by 15, by 40 under the pointer, and the selection
// colour lighter by 40 while the editor has the focus.
TEST_F(Form, TheLineEditorsBorderShowsThePointerAndTheFocus) {
  const kxE2ERect edit = rect("edit");
  const kxE2ERect top{edit.x + 2, edit.y, edit.w - 4, 1};
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(top, top.w, lighter(role(4), 15), ".idle"));
  ASSERT_TRUE(demo.moveTo(edit.at(edit.w - 20, edit.h / 2)));
  ASSERT_TRUE(demo.waitForLast("hover", "edit"));
  EXPECT_TRUE(shows(top, top.w, lighter(role(4), 40), ".hovered"));
  ASSERT_TRUE(demo.click(edit.at(edit.w - 20, edit.h / 2)));
  ASSERT_TRUE(demo.waitForLast("focus", "edit"));
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(top, top.w, lighter(role(6), 40), ".focused"));
}

TEST_F(Form, TheTextWidgetHoldsWhatIsTypedWithItsLineBreaksAndTabs) {
  ASSERT_TRUE(demo.click(centre("text")));
  ASSERT_TRUE(demo.waitForLast("focus", "text"));
  ASSERT_TRUE(demo.type(kTyped));
  EXPECT_TRUE(demo.waitForLast("value text", kTyped));
  ASSERT_TRUE(demo.key("Return Tab"));
  ASSERT_TRUE(demo.type("Hello, world 1 2"));
  EXPECT_TRUE(demo.waitForLast("value text", std::string(kTyped) + "\\n\\tHello, world 1 2"));
  ASSERT_TRUE(demo.key("BackSpace BackSpace"));
  EXPECT_TRUE(demo.waitForLast("value text", std::string(kTyped) + "\\n\\tHello, world 1"));
  EXPECT_TRUE(demo.screenshot());
}

// Each wheel notch scrolls the text by 20 pixels, and the rows go on down to the view's bottom:
// the lowest band of a row's height holds ink besides the field colour.
TEST_F(Form, AScrolledTextWidgetShowsItsRowsDownToItsBottom) {
  const kxE2ERect text = rect("text");
  ASSERT_TRUE(demo.click(text.centre()));
  ASSERT_TRUE(demo.waitForLast("focus", "text"));
  std::string typed;
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) {
      ASSERT_TRUE(demo.key("Return"));
      typed += "\\n";
    }
    const std::string line = "line " + std::to_string(i) + " |Wg";
    ASSERT_TRUE(demo.type(line));
    typed += line;
  }
  ASSERT_TRUE(demo.waitForLast("value text", typed));
  ASSERT_TRUE(demo.key("ctrl+Home"));
  ASSERT_TRUE(demo.waitForLast("scroll text", "0"));
  const kxE2ERect bottom{text.x + 2, text.y + text.h - 20, text.w - 40, 18};
  for (int notches : {1, 3}) {
    const int turns = notches == 1 ? 1 : 2;
    for (int i = 0; i < turns; ++i) ASSERT_TRUE(demo.click(text.centre(), 1, 5));
    ASSERT_TRUE(demo.waitForLast("scroll text", std::to_string(20 * notches)));
    kxE2EShot last;
    const int field = bottom.w * bottom.h;
    EXPECT_TRUE(demo.waitForShot([&](const kxE2EShot& shot) { return shot.count(bottom, role(2)) < field - 40; },
                                 "text in the view's bottom band", ".scrolled" + std::to_string(notches), &last))
        << last.count(bottom, role(2)) << " of " << field << " pixels are the field colour";
  }
}

TEST_F(Form, TheComboBoxFieldTakesTypedTextAndTheDropDownPicksARow) {
  const kxE2ERect combo = rect("combo");
  ASSERT_TRUE(demo.click(combo.at(40, combo.h / 2)));
  ASSERT_TRUE(demo.waitForLast("focus", "combo"));
  ASSERT_TRUE(demo.type(kTyped));
  EXPECT_TRUE(demo.waitForLast("value combo", kTyped));
  // The arrow button: the face colour lighter by 20 under the pointer, by 80 while open.
  const kxE2EPoint arrow = combo.at(combo.w - 8, combo.h / 2);
  const kxE2EPoint face = combo.at(combo.w - 14, 3);
  ASSERT_TRUE(demo.moveTo(arrow));
  ASSERT_TRUE(demo.waitForLast("hover", "combo"));
  EXPECT_TRUE(shows(face, lighter(role(4), 20), ".hovered"));
  ASSERT_TRUE(demo.click(arrow));
  ASSERT_TRUE(demo.waitForText("row combo Blue "));
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(face, lighter(role(4), 80), ".open"));
  // The row under the pointer is highlighted in the selection colour.
  const kxE2ERect green = row("combo", "Green");
  ASSERT_TRUE(demo.moveTo(green.at(green.w - 10, green.h / 2)));
  EXPECT_TRUE(shows(green.at(green.w - 30, 2), role(6), ".highlighted"));
  clickRow("combo", "Blue");
  EXPECT_TRUE(demo.waitForLast("value combo", "Blue"));
}

TEST_F(Form, AClickedListRowIsSelectedAndFilledInTheSelectionColour) {
  clickRow("list", "Beta");
  EXPECT_TRUE(demo.waitForLast("value list", "Beta"));
  const kxE2ERect beta = row("list", "Beta");
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(beta.at(beta.w - 10, beta.h / 2), role(6), ".selected"));
  clickRow("list", "Gamma");
  EXPECT_TRUE(demo.waitForLast("value list", "Gamma"));
}

// A selected row is filled with the selection colour.
TEST_F(Form, TreeRowsAreSelectedByAClickOpenedByADoubleClickAndDeletedWithDelete) {
  clickRow("tree", "Fruits");
  EXPECT_TRUE(demo.waitForLast("value tree", "Fruits"));
  const kxE2ERect fruits = row("tree", "Fruits");
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(fruits.at(fruits.w - 10, fruits.h / 2), role(6), ".selected"));
  clickRow("tree", "Fruits", 2);
  clickRow("tree", "Apple");
  EXPECT_TRUE(demo.waitForLast("value tree", "Apple"));
  ASSERT_TRUE(demo.key("Delete"));
  EXPECT_TRUE(demo.waitForLast("value tree", "-"));
  // Pear moved up into Apple's row.
  EXPECT_TRUE(demo.waitUntil([&] { return row("tree", "Pear").y == row("tree", "Apple").y; }, "Pear in Apple's place"));
}

// The face is the button colour, lighter by 20 under the pointer and by 80 while pressed there.
TEST_F(Form, APushButtonShowsThePointerAndThePressAndClicksOnTheRelease) {
  const kxE2ERect press = rect("press");
  const kxE2EPoint face = press.at(4, 4);
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(face, role(4), ".idle"));
  ASSERT_TRUE(demo.moveTo(press.centre()));
  ASSERT_TRUE(demo.waitForLast("hover", "press"));
  EXPECT_TRUE(shows(face, lighter(role(4), 20), ".hovered"));
  ASSERT_TRUE(demo.mouseButton(true));
  ASSERT_TRUE(demo.waitForLast("pressed press", "1"));
  EXPECT_TRUE(shows(face, lighter(role(4), 80), ".pressed"));
  EXPECT_FALSE(demo.said("clicked"));
  ASSERT_TRUE(demo.mouseButton(false));
  EXPECT_TRUE(demo.waitFor("clicked"));
  ASSERT_TRUE(demo.waitForLast("pressed press", "0"));
  EXPECT_TRUE(shows(face, lighter(role(4), 20), ".released"));
}

// The box is the button face colour, lighter by 40 under the pointer; checked, the selection
// colour lighter by 80 under the pointer; Space toggles it while it has the focus.
TEST_F(Form, TheCheckBoxTogglesOnAClickAndOnSpace) {
  const kxE2ERect box = rect("remember");
  const kxE2EPoint inBox = box.at(2, box.h / 2 - 6);
  ASSERT_TRUE(demo.moveTo(box.at(60, box.h / 2)));
  ASSERT_TRUE(demo.waitForLast("hover", "remember"));
  EXPECT_TRUE(shows(inBox, lighter(role(4), 40), ".hovered"));
  ASSERT_TRUE(demo.click(box.at(60, box.h / 2)));
  EXPECT_TRUE(demo.waitForLast("value remember", "1"));
  ASSERT_TRUE(demo.waitForLast("hover", "remember"));
  EXPECT_TRUE(shows(inBox, lighter(role(6), 80), ".checked"));
  ASSERT_TRUE(demo.key("space"));
  EXPECT_TRUE(demo.waitForLast("value remember", "0"));
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(inBox, role(4), ".unchecked"));
}

// Return answers 1, Escape 0, a button its bit; the box's buttons show the pointer. The program
// still ends with 0 after the boxes it showed are gone.
TEST_F(Form, TheMessageBoxAnswersReturnEscapeAndItsButtons) {
  auto ask = [&] {
    ASSERT_TRUE(hoverNothing());
    ASSERT_TRUE(demo.click(centre("ask")));
    ASSERT_TRUE(demo.waitUntil([&] { return showing("box") && showing("buttonYes"); }, "the question"));
  };
  ask();
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("answer 1"));
  ASSERT_TRUE(demo.waitUntil([&] { return !showing("box"); }, "the box gone"));
  ask();
  ASSERT_TRUE(demo.key("Escape"));
  EXPECT_TRUE(demo.waitFor("answer 0"));
  ASSERT_TRUE(demo.waitUntil([&] { return !showing("box"); }, "the box gone again"));
  ask();
  const kxE2ERect no = rect("buttonNo");
  ASSERT_TRUE(demo.moveTo(no.centre()));
  ASSERT_TRUE(demo.waitForLast("hover", "buttonNo"));
  EXPECT_TRUE(shows(no.at(3, 3), lighter(role(4), 20), ".hovered"));
  ASSERT_TRUE(demo.click(centre("buttonYes")));
  EXPECT_TRUE(demo.waitFor("answer 8"));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// A question asked from inside another (Ask stays in view beside the box) and answered with
// Return quits through the window layer: every modal loop ends and the program with status 0.
TEST_F(Form, AQuitFromInsideTwoQuestionsEndsTheProgramWithZero) {
  const kxE2ERect ask = rect("ask");
  ASSERT_TRUE(demo.click(ask.at(20, ask.h / 2)));
  ASSERT_TRUE(demo.waitFor("asking 1"));
  ASSERT_TRUE(demo.waitUntil([&] { return showing("box"); }, "the first question"));
  const int boxes = demo.count("widget box ");
  ASSERT_TRUE(demo.click(ask.at(40, ask.h / 2)));
  ASSERT_TRUE(demo.waitFor("asking 2"));
  ASSERT_TRUE(demo.waitForMore("widget box ", boxes));
  EXPECT_TRUE(demo.screenshot());
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("quitting"));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
  EXPECT_TRUE(demo.said("exit 0")) << demo.output();
}

// A title under the pointer is filled with the selection colour lighter by 40, and so is the item
// under the pointer in the menu a click on the title opens; the item runs when clicked.
TEST_F(Form, TheMenuBarOpensAMenuAndRunsTheItemClicked) {
  kxE2ERect file;
  ASSERT_TRUE(demo.rectOf("title File", &file));
  ASSERT_TRUE(demo.moveTo(file.at(file.w - 4, file.h - 4)));
  EXPECT_TRUE(shows(file.at(3, 3), lighter(role(6), 40), ".hovered"));
  ASSERT_TRUE(demo.click(file.centre()));
  ASSERT_TRUE(demo.waitForText("item Open "));
  EXPECT_TRUE(demo.screenshot(".open"));
  // The item under the pointer is filled with the selection colour lighter by 40.
  kxE2ERect open;
  ASSERT_TRUE(demo.rectOf("item Open", &open));
  ASSERT_TRUE(demo.moveTo(open.at(open.w - 10, open.h - 3)));
  EXPECT_TRUE(shows(open.at(open.w - 30, 3), lighter(role(6), 40), ".item"));
  ASSERT_TRUE(demo.clickAt("item Open"));
  EXPECT_TRUE(demo.waitFor("menu Open"));
  const int opened = demo.count("item Quit ");
  ASSERT_TRUE(demo.click(file.centre()));
  ASSERT_TRUE(demo.waitForMore("item Quit ", opened));
  ASSERT_TRUE(demo.clickAt("item Quit"));
  EXPECT_TRUE(demo.waitFor("menu Quit"));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// The menu bar stays across the window's top, in the button face colour, whatever the window's
// size; the views below take the room the window gives.
TEST_F(Form, TheMenuBarSpansTheWindowAfterAResize) {
  const kxE2ERect list = rect("list");
  ASSERT_TRUE(resize(900, 600));
  ASSERT_TRUE(demo.waitForText("widget menubar 0 0 900 "));
  const kxE2ERect bar = rect("menubar");
  EXPECT_TRUE(shows({700, bar.y + 1, 200, bar.h - 2}, 200 * (bar.h - 2), role(4), ".wide"));
  EXPECT_TRUE(demo.waitUntil([&] { return rect("list").w > list.w && rect("list").h > list.h; }, "a larger list"));
  ASSERT_TRUE(resize(400, 300));
  ASSERT_TRUE(demo.waitForText("widget menubar 0 0 400 "));
  ASSERT_TRUE(demo.clickAt("title File"));
  ASSERT_TRUE(demo.waitForText("item Quit "));
  ASSERT_TRUE(demo.clickAt("item Quit"));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// An unconsumed Tab press moves the focus to the next focusable sibling; Shift does not turn it
// back. The line editor consumes every key, Tab too, so the focus stays there.
TEST_F(Form, TabAndShiftTabMoveTheFocusForwardExceptFromTheLineEditor) {
  ASSERT_TRUE(demo.click(centre("press")));
  ASSERT_TRUE(demo.waitForLast("focus", "press"));
  ASSERT_TRUE(demo.key("Tab"));
  EXPECT_TRUE(demo.waitForLast("focus", "ask"));
  ASSERT_TRUE(demo.key("shift+Tab"));
  EXPECT_TRUE(demo.waitForLast("focus", "remember"));
  ASSERT_TRUE(demo.click(centre("edit")));
  ASSERT_TRUE(demo.waitForLast("focus", "edit"));
  ASSERT_TRUE(demo.type("ab"));
  ASSERT_TRUE(demo.waitForLast("value edit", "ab"));
  ASSERT_TRUE(demo.key("Tab"));
  ASSERT_TRUE(demo.type("c"));
  EXPECT_TRUE(demo.waitForLast("value edit", "abc"));
  EXPECT_EQ(demo.lastAfter("focus"), "edit");
}

// A press into the editable combo box's field and the first key typed after it. Without the focus,
// the click gives the field the focus, which selects the whole text, so the first key replaces
// "Red"; a second click, the field having the focus, collapses the selection at the character
// pressed and the keys go in there; a drag from the R into the e selects the R alone, and only it
// is replaced: the text keeps "ed" only then. The selection band shows what the next key replaces.
enum class FieldPress { Once, AgainOnTheE, FromTheRIntoTheE };

struct FieldCase {
  const char* name;
  FieldPress press;
  // The width of the selection band the presses leave, in pixels.
  int bandLeast, bandMost;
  std::string after;  // the field's text once 22 x are typed
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class ComboFieldPress : public Form, public testing::WithParamInterface<FieldCase> {
 protected:
  // How many columns inside the field hold a pixel of the selection colour.
  static int band(const kxE2EShot& shot, const kxE2ERect& inside, kxE2EPixel selection) {
    int columns = 0;
    for (int x = inside.x; x < inside.x + inside.w; ++x) columns += shot.count({x, inside.y, 1, inside.h}, selection) > 0;
    return columns;
  }
  // The pointer, drawn by the program, is moved off the field first.
  testing::AssertionResult showsBand(int least, int most, const std::string& suffix) {
    testing::AssertionResult away = hoverNothing();
    if (!away) return away;
    const kxE2ERect combo = rect("combo");
    const kxE2ERect inside{combo.x + 3, combo.y + 3, combo.w - 16 - 6, combo.h - 6};
    const kxE2EPixel selection = role(6);
    kxE2EShot last;
    testing::AssertionResult seen = demo.waitForShot(
        [&](const kxE2EShot& shot) {
          const int b = band(shot, inside, selection);
          return b >= least && b <= most;
        },
        "a selection band " + std::to_string(least) + " to " + std::to_string(most) + " pixels wide", suffix, &last);
    if (!seen) seen << "  the band is " << band(last, inside, selection) << " pixels wide\n";
    return seen;
  }
};

TEST_P(ComboFieldPress, TheSelectionThePressesLeaveIsWhatTheFirstKeyReplaces) {
  const FieldCase c = GetParam();
  const kxE2ERect combo = rect("combo");
  const kxE2EPoint onTheR = combo.at(3, combo.h / 2), onTheE = combo.at(11, combo.h / 2);
  ASSERT_TRUE(demo.click(onTheR));
  ASSERT_TRUE(demo.waitForLast("focus", "combo"));
  ASSERT_TRUE(showsBand(19, 24, ".clicked"));
  if (c.press == FieldPress::AgainOnTheE) {
    ASSERT_TRUE(demo.click(onTheE));
  } else if (c.press == FieldPress::FromTheRIntoTheE) {
    ASSERT_TRUE(demo.moveTo({onTheR.x - 1, onTheR.y}));  // not where the click was: no double click
    ASSERT_TRUE(demo.mouseButton(true));
    ASSERT_TRUE(demo.moveTo(onTheE));
    ASSERT_TRUE(demo.mouseButton(false));
  }
  ASSERT_TRUE(showsBand(c.bandLeast, c.bandMost, ".pressed"));
  ASSERT_TRUE(demo.type(std::string(22, 'x')));
  EXPECT_TRUE(demo.waitForLast("value combo", c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Form, ComboFieldPress,
    testing::Values(FieldCase{"Once", FieldPress::Once, 19, 24, std::string(22, 'x')},
                    FieldCase{"AgainOnTheE", FieldPress::AgainOnTheE, 0, 0, "R" + std::string(22, 'x') + "ed"},
                    FieldCase{"FromTheRIntoTheE", FieldPress::FromTheRIntoTheE, 5, 9, std::string(22, 'x') + "ed"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace
