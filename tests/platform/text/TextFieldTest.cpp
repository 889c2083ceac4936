/*
 * Checks how text fields lay out, format, edit and scroll their text, by reading back lines,
 * sizes, formats and positions after calls on the public interface. Many tests fill a
 * TextFieldSpec and turn it into a field through one small helper; a shared wrapping spec gives
 * the layout tests the same starting point. The input tests put one field and one plain shape on a
 * Runtime's stage, send pointer, key and text input there, and log events together with the text
 * at that moment, so the order of edits and notices can be compared. The last tests use makers
 * that build fields repeatedly, and compare them with a field created directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/display/Graphics.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/FontLibrary.hpp"
#include "platform/text/TextField.hpp"

using namespace platform;

namespace {

// The exact line breaks expected further down add up to this text, 82 characters in 24, 21, 18 and
// 19, so changing a word here changes those expectations as well.
const std::string SENTENCE =
    "Zov must find the vault before the bats find him, and he needs glucose to breathe.";

// The cast is not checked at run time: it relies on createTextField making a TextField for
// whatever spec it is given.
std::shared_ptr<TextField> field(TextFieldSpec spec) {
    return std::static_pointer_cast<TextField>(createTextField(spec));
}

// A multi-line field with its corner at 10, 20. Tests that resize it rely on that 10 to see that
// the left edge has stayed, and on the size of 18 for where the lines break.
TextFieldSpec wrapped(double width) {
    TextFieldSpec s;
    s.box = {10, 20, width, 40};
    s.format.font = "MyriadProReg";
    s.format.size = 18;
    s.wordWrap = true;
    s.multiline = true;
    s.text = SENTENCE;
    return s;
}

TEST(FontLibrary, MapsArtNamesToBundledFamilies) {
    EXPECT_TRUE(FontLibrary::usesBundledFonts());
    // The two flags after the family are bold and then italic, as the Bold and Italic names below
    // show.
    EXPECT_EQ(FontLibrary::resolve("MyriadProReg"), (FontFace{"DejaVu Sans Condensed", false, false}));
    EXPECT_EQ(FontLibrary::resolve("MyriadProBold"), (FontFace{"DejaVu Sans Condensed", true, false}));
    // The second argument asks for bold, and it wins although the name itself says a regular face.
    EXPECT_EQ(FontLibrary::resolve("ArialReg", true), (FontFace{"Liberation Sans", true, false}));
    EXPECT_EQ(FontLibrary::resolve("Times New Roman Italic"), (FontFace{"Liberation Serif", false, true}));
    // An unknown name falls back to a family instead of failing, so misspelt font names still give
    // text that can be laid out.
    EXPECT_EQ(FontLibrary::resolve("NoSuchFont").family, "Liberation Sans");
}

TEST(FontLibrary, ResetBuildsTheSameLayoutAgain) {
    // Made before the reset and kept alive across it, so it serves both as the measure for the new
    // field and as the older user of the fonts.
    auto before = field(wrapped(200));
    FontLibrary::reset();
    auto after = field(wrapped(200));
    EXPECT_EQ(after->numLines(), before->numLines());
    EXPECT_DOUBLE_EQ(after->textWidth(), before->textWidth());
    // The older field keeps its own hold on the fonts it was laid out with.
    before->setText("still fine");
    EXPECT_EQ(before->numLines(), 1);
}

TEST(TextFieldLayout, WrapsIntoTheSameLinesEveryTime) {
    auto f = field(wrapped(200));
    // The bundled fonts make these exact breaks part of the contract.
    const std::vector<std::string> expected{"Zov must find the vault ", "before the bats find ",
                                            "him, and he needs ", "glucose to breathe."};
    // This has to stop the test, because the loop below indexes the four expected lines by line
    // number and would run past them if the layout had more.
    ASSERT_EQ(f->numLines(), 4);
    std::string joined;
    for (int i = 0; i < f->numLines(); ++i) {
        EXPECT_EQ(f->getLineText(i), expected[static_cast<std::size_t>(i)]) << "line " << i;
        EXPECT_EQ(f->getLineLength(i), static_cast<int>(expected[static_cast<std::size_t>(i)].size()));
        joined += f->getLineText(i);
    }
    // Wrapping only splits the text: joined again, the lines give back the sentence with no blank
    // dropped or added.
    EXPECT_EQ(joined, SENTENCE);
    EXPECT_EQ(f->getLineOffset(1), static_cast<int>(expected[0].size()));
    EXPECT_LE(f->textWidth(), 200 - 2 * TextField::GUTTER);
    // Lines that do not exist.
    EXPECT_EQ(f->getLineText(4), "");
    EXPECT_EQ(f->getLineText(-1), "");
    // A missing line gives -1, which cannot be mistaken for the offset of a real line, as 0 could.
    EXPECT_EQ(f->getLineOffset(9), -1);
}

TEST(TextFieldLayout, LineBreaksAndLongWords) {
    TextFieldSpec s = wrapped(60);
    s.text = "ab\n\nVAMPIRESANDBATS";
    auto f = field(s);
    // "ab" and the empty line make two, and the word must take at least two more, being too wide
    // for one.
    ASSERT_GE(f->numLines(), 4);
    // Unlike the blank at a wrap, the line break character is left out of the line's text.
    EXPECT_EQ(f->getLineText(0), "ab");
    EXPECT_EQ(f->getLineText(1), "");
    // A word wider than the box breaks between characters.
    std::string rest;
    // How many pieces the word falls into depends on the glyph widths, so the test joins them
    // instead of counting.
    for (int i = 2; i < f->numLines(); ++i) rest += f->getLineText(i);
    EXPECT_EQ(rest, "VAMPIRESANDBATS");
    // Without wrapping only the breaks count.
    f->setWordWrap(false);
    // The three lines are "ab", the empty one between the two breaks, and the whole word.
    EXPECT_EQ(f->numLines(), 3);
    // Without wrapping the text may be wider than its box; the width reported is the text's own
    // and is not cut to 60.
    EXPECT_GT(f->textWidth(), 60);
}

TEST(TextFieldLayout, EmptyTextHasOneLineOfTheFontsHeight) {
    TextFieldSpec s;
    s.autoSize = AutoSize::Left;
    auto f = field(s);
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_EQ(f->textWidth(), 0);
    // Even with no characters the one line takes its height from the font; 10 is only a loose
    // lower bound.
    EXPECT_GT(f->textHeight(), 10);
    // With a text width of 0 the fitted box shrinks to the gutter on its two sides.
    EXPECT_DOUBLE_EQ(f->boxWidth(), 2 * TextField::GUTTER);
}

// One mode and where it leaves the left edge. If the authored width of 120 shrank to 40, the
// change would be 80, and a left edge at 300 would end at 300, 340 or 380 for left, centre and
// right.
struct AutoSizeCase {
    AutoSize mode;
    double keptLeft;  // share of the width change the left edge moves: 0 left, 0.5 centre, 1 right
};

// Holds no state of its own; it only carries the parameter to the test.
class TextFieldAutoSize : public ::testing::TestWithParam<AutoSizeCase> {};

TEST_P(TextFieldAutoSize, KeepsItsEdgeOrCentreAsTheTextChanges) {
    TextFieldSpec s;
    s.box = {300, 50, 120, 30};
    s.autoSize = GetParam().mode;
    s.text = "x 25";
    auto f = field(s);
    // The authored box gives way to the text at once.
    const double shortWidth = f->boxWidth();
    EXPECT_DOUBLE_EQ(shortWidth, f->textWidth() + 2 * TextField::GUTTER);
    EXPECT_DOUBLE_EQ(f->boxHeight(), f->textHeight() + 2 * TextField::GUTTER);
    EXPECT_DOUBLE_EQ(f->x(), 300 + (120 - shortWidth) * GetParam().keptLeft);
    // Taken after the first fit, so the second text is measured against the settled box and not
    // against the authored one.
    const double left = f->x(), centre = f->x() + shortWidth / 2, right = f->x() + shortWidth;

    f->setText("Current Level Password:");
    EXPECT_GT(f->boxWidth(), shortWidth);
    EXPECT_DOUBLE_EQ(f->boxWidth(), f->textWidth() + 2 * TextField::GUTTER);
    EXPECT_DOUBLE_EQ(f->width(), f->boxWidth());
    EXPECT_DOUBLE_EQ(f->y(), 50);
    // The left edge should be left alone, so it is compared as a plain value. The other two are
    // sums with a recalculated x, which may differ by rounding, hence the small tolerance.
    switch (GetParam().mode) {
        case AutoSize::Left:
            EXPECT_DOUBLE_EQ(f->x(), left);
            break;
        case AutoSize::Center:
            EXPECT_NEAR(f->x() + f->boxWidth() / 2, centre, 1e-9);
            break;
        default:
            EXPECT_NEAR(f->x() + f->boxWidth(), right, 1e-9);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TextFieldAutoSize,
                         ::testing::Values(AutoSizeCase{AutoSize::Left, 0},
                                           AutoSizeCase{AutoSize::Center, 0.5},
                                           AutoSizeCase{AutoSize::Right, 1}),
                         [](const ::testing::TestParamInfo<AutoSizeCase>& info) {
                             // Gives each case a readable suffix in the test's name instead of a
                             // number. The suffixes must differ from each other, so a further mode
                             // needs its own word here.
                             return std::string(info.param.mode == AutoSize::Left     ? "Left"
                                                : info.param.mode == AutoSize::Center ? "Center"
                                                                                      : "Right");
                         });

// Once a field wraps, its width is a given and automatic sizing works on the height alone.
// Centring then has no width change to share out, which is why x stays at 10.
TEST(TextFieldLayout, WrappingAutoSizeKeepsWidthAndGrowsDown) {
    TextFieldSpec s = wrapped(370);
    s.autoSize = AutoSize::Center;
    auto f = field(s);
    EXPECT_DOUBLE_EQ(f->boxWidth(), 370);
    EXPECT_DOUBLE_EQ(f->x(), 10);
    EXPECT_DOUBLE_EQ(f->boxHeight(), f->textHeight() + 2 * TextField::GUTTER);
    const int wide = f->numLines();
    const double tall = f->boxHeight();
    // Narrowing re-wraps at once and the height follows; the position stays.
    f->setWidth(150);
    EXPECT_DOUBLE_EQ(f->boxWidth(), 150);
    // Setting the width of a text field changes its box and leaves the scale at 1, so the glyphs
    // are not stretched.
    EXPECT_DOUBLE_EQ(f->scaleX(), 1);
    EXPECT_DOUBLE_EQ(f->x(), 10);
    EXPECT_GT(f->numLines(), wide);
    EXPECT_GT(f->boxHeight(), tall);
    // Through the base class too, the box changes and not the scale.
    Node& n = *f;
    // This holds only if the call reaches the text field's own version through the base reference.
    // Going back to 370 must also bring back the first line count.
    n.setWidth(370);
    EXPECT_EQ(f->numLines(), wide);
    EXPECT_DOUBLE_EQ(f->scaleX(), 1);
}

TEST(TextFieldFormat, AppliesToThePresentTextOnly) {
    TextFieldSpec s;
    s.format.size = 12;
    s.text = "LIT_INSTRUCTIONS";
    auto f = field(s);
    const double smallHeight = f->textHeight();

    // Members left unset in a format mean no change, so this one alters the size and nothing else.
    TextFormat big;
    big.size = 22;
    f->setTextFormat(big);
    EXPECT_EQ(f->getTextFormat().size, 22);
    EXPECT_GT(f->textHeight(), smallHeight);
    // Formatting the present text does not touch the field's own format, which is what later text
    // will start from.
    EXPECT_EQ(f->defaultTextFormat().size, 12);
    // Only the size was set; the rest of the present format stays.
    EXPECT_EQ(f->getTextFormat().font, s.format.font);

    // Text written later takes the field's own format again.
    f->setText("the solved sentence");
    EXPECT_EQ(f->getTextFormat().size, 12);
    EXPECT_DOUBLE_EQ(f->textHeight(), smallHeight);

    // Writing the same text again also takes the field's own format.
    f->setTextFormat(big);
    // A shortcut that skipped the work when the text is unchanged would leave the size at 22 and
    // fail here.
    f->setText("the solved sentence");
    EXPECT_EQ(f->getTextFormat().size, 12);

    // A format set on an empty field is lost with the present (empty) text.
    f->setText("");
    // There are no characters to carry this format, so it has nothing to cling to when "later" is
    // written.
    f->setTextFormat(big);
    f->setText("later");
    EXPECT_EQ(f->getTextFormat().size, 12);
}

TEST(TextFieldFormat, RangesKeepRunsApart) {
    TextFieldSpec s;
    s.text = "12 / 40";
    auto f = field(s);
    TextFormat yellow;
    yellow.color = 0xFFFF00;
    // The end of a range is not included: 0 to 2 colours the "12" of this seven-character text and
    // stops before the blank.
    f->setTextFormat(yellow, 0, 2);
    EXPECT_EQ(f->getTextFormat(0, 2).color, 0xFFFF00u);
    EXPECT_EQ(f->getTextFormat(2).color, 0x000000u);  // one character
    const TextFormat whole = f->getTextFormat();
    // A member is given only where the whole range agrees. Here characters 0 and 1 are yellow and
    // 2 to 6 black, so the colour has no value, while the size is common to both runs.
    EXPECT_FALSE(whole.color.has_value());  // mixed
    EXPECT_EQ(whole.size, s.format.size);   // shared
    // Recolouring the rest joins the runs again.
    f->setTextFormat(yellow, 2, f->length());
    EXPECT_EQ(f->getTextFormat().color, 0xFFFF00u);
}

TEST(TextFieldFormat, TextColourHoldsForLaterText) {
    auto f = field(TextFieldSpec{});
    f->setText("x 98");
    // Unlike a format set on the text, this colour also becomes part of what new text starts with,
    // so it outlasts setText.
    f->setTextColor(0xFFFF00);
    EXPECT_EQ(f->textColor(), 0xFFFF00u);
    f->setText("x 99");
    EXPECT_EQ(f->textColor(), 0xFFFF00u);
    EXPECT_EQ(f->getTextFormat().color, 0xFFFF00u);
}

TEST(TextFieldFormat, DefaultFormatWaitsForNewText) {
    TextFieldSpec s;
    s.text = "old";
    auto f = field(s);
    TextFormat red;
    red.color = 0xFF0000;
    f->setDefaultTextFormat(red);
    EXPECT_EQ(f->textColor(), 0x000000u);
    // The added " new" takes positions 3 to 6 and is written in the new default, while "old" in 0
    // to 2 keeps its black.
    f->appendText(" new");
    EXPECT_EQ(f->getTextFormat(0, 3).color, 0x000000u);
    EXPECT_EQ(f->getTextFormat(3, 7).color, 0xFF0000u);
    EXPECT_EQ(f->text(), "old new");
}

TEST(TextFieldText, BrokenBytesAndWideCharactersAreSafe) {
    auto f = field(TextFieldSpec{});
    f->setText(std::string("ok\xff\xfe!", 5));
    // The bytes ff and fe cannot occur in UTF-8. The test asks only that something follows "ok",
    // leaving open how many characters the repair makes of them.
    EXPECT_GT(f->length(), 2);
    EXPECT_EQ(f->getLineText(0).substr(0, 2), "ok");
    f->setText("caf\xc3\xa9");  // é is one character of two bytes
    // Lengths and positions count characters: these five bytes are four characters.
    EXPECT_EQ(f->length(), 4);
    EXPECT_EQ(f->getLineLength(0), 4);
    EXPECT_EQ(f->getLineText(0), "caf\xc3\xa9");
}

TEST(TextFieldText, HoldsAtMostItsBoundWhateverWritesIt) {
    // Texts past the bound, however they arrive; "\xc3\xa9" (one character of
    // two bytes) stands where the cut falls, and stray bytes count once repaired.
    const int max = TextField::MAX_TEXT_CHARS;
    // One character short of the bound, so the next one is the last that fits. As it takes two
    // bytes, a cut counted in bytes would split it.
    const std::string lead(static_cast<std::size_t>(max - 1), 'x');
    struct Case {
        const char* what;
        std::function<void(TextField&)> write;
        std::string expected;
    };
    const Case cases[] = {
        {"a long text set whole",
         [&](TextField& f) { f.setText(lead + "\xc3\xa9\xc3\xa9" + std::string(5000, 'y')); },
         lead + "\xc3\xa9"},
        {"a megabyte of one word", [&](TextField& f) { f.setText(std::string(1 << 20, 'w')); },
         std::string(static_cast<std::size_t>(max), 'w')},
        {"stray bytes",
         [&](TextField& f) { f.setText(std::string(static_cast<std::size_t>(max) + 9, '\x80')); },
         [&] {
             // Each stray 80 byte is repaired into the replacement character, three bytes long, so
             // the kept text has max characters but three times as many bytes.
             std::string out;
             for (int i = 0; i < max; ++i) out += "\xef\xbf\xbd";
             return out;
         }()},
        {"text added after",
         [&](TextField& f) {
             // The first of the added characters fills the last place and the rest is dropped; the
             // second call then finds the field full and adds nothing.
             f.setText(lead);
             f.appendText("\xc3\xa9\xc3\xa9zz");
             f.appendText("more");
         },
         lead + "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldSpec s = wrapped(370);
        s.name = "box";
        s.autoSize = AutoSize::Center;
        auto f = field(s);
        std::vector<std::string> logged;
        // Set only after the field exists, so just the messages of the write are collected.
        setLogSink([&](LogLevel, std::string_view, std::string_view m) { logged.emplace_back(m); });
        c.write(*f);
        // Taken out before the assertions, since a failed ASSERT leaves the test at once and the
        // sink refers to the local list.
        setLogSink({});
        EXPECT_EQ(f->length(), max);
        // Compared inside EXPECT_TRUE so that a mismatch prints a byte count and not the two long
        // texts.
        EXPECT_TRUE(f->text() == c.expected) << f->text().size() << " bytes";
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.front().find("'box'"), std::string::npos) << logged.front();
        std::string shown;
        for (int i = 0; i < f->numLines(); ++i) shown += f->getLineText(i);
        EXPECT_EQ(shown, f->text()) << "every character is laid out";
        // The long words hold no blanks, so short lines here show that they were broken to fit the
        // box.
        for (int i = 0; i < f->numLines(); ++i) EXPECT_LE(f->getLineLength(i), 60) << "line " << i;
    }
    EXPECT_EQ(TextField::firstChars("caf\xc3\xa9!", 4), "caf\xc3\xa9");
    // The cut counts characters: with 4 the two-byte letter stays whole, with 3 it goes whole. A
    // bound above the length returns the text as it is.
    EXPECT_EQ(TextField::firstChars("caf\xc3\xa9!", 3), "caf");
    EXPECT_EQ(TextField::firstChars("ab", 5), "ab");
}

TEST(TextFieldLayout, OrdinaryWordsStillBreakAtBlanksBesideALongWord) {
    // A sentence wraps at its blanks; a text that also holds a word wider than
    // any box still keeps every character and stays inside the box.
    auto f = field(wrapped(200));
    // The last line is left out because it ends with the sentence's full stop and not at a break.
    for (int i = 0; i + 1 < f->numLines(); ++i) {
        const std::string line = f->getLineText(i);
        EXPECT_EQ(line.back(), ' ') << "line " << i << ": " << line;
    }
    const std::string text = SENTENCE + " " + std::string(500, 'z');
    f->setText(text);
    std::string shown;
    for (int i = 0; i < f->numLines(); ++i) shown += f->getLineText(i);
    EXPECT_EQ(shown, text);
    EXPECT_LE(f->textWidth(), 200 - 2 * TextField::GUTTER + 0.5);
}

// Numbers that are not finite, negative or enormous must be brought into range before layout uses
// them; otherwise wrapping could fail to end or sizes could become meaningless.
TEST(TextFieldText, BrokenNumbersFromTheArtStayHarmless) {
    TextFieldSpec s;
    s.box = {0, 0, std::numeric_limits<double>::quiet_NaN(), 1e300};
    s.format.size = -4;
    s.format.letterSpacing = std::numeric_limits<double>::infinity();
    s.format.leading = 1e300;
    s.wordWrap = true;
    s.maxChars = -3;
    s.text = "still laid out";
    auto f = field(s);
    // A width that is not a number becomes 0. Even then, with wrapping on, the text gets at least
    // one line.
    EXPECT_EQ(f->boxWidth(), 0);
    EXPECT_LE(f->boxHeight(), 100000);
    EXPECT_GE(f->numLines(), 1);
    EXPECT_EQ(f->maxChars(), 0);
    TextFormat huge;
    huge.size = 1e12;
    f->setTextFormat(huge);
    f->setWidth(std::numeric_limits<double>::infinity());
    // An infinite width is treated like one that is not a number and gives 0, not the largest
    // width allowed.
    EXPECT_EQ(f->boxWidth(), 0);
}

TEST(TextFieldText, ScrollsLikeAConsole) {
    TextFieldSpec s;
    s.box = {0, 0, 200, 50};
    s.multiline = true;
    s.wordWrap = true;
    for (int i = 0; i < 10; ++i) s.text += "line " + std::to_string(i) + "\n";
    auto f = field(s);
    // Each of the ten lines ends in a break, and the last break opens an empty eleventh line.
    EXPECT_EQ(f->numLines(), 11);
    EXPECT_EQ(f->scrollV(), 1);
    EXPECT_GT(f->maxScrollV(), 1);
    // Scroll positions count lines from 1. Too large a value stops at the furthest position, where
    // the last line is at the bottom, and a negative one goes back to 1.
    f->setScrollV(1000);
    EXPECT_EQ(f->scrollV(), f->maxScrollV());
    EXPECT_EQ(f->bottomScrollV(), f->numLines());
    f->setScrollV(-5);
    EXPECT_EQ(f->scrollV(), 1);
}

// An input field on the stage beside a plain shape, with a log of its events.
class InputFieldTest : public ::testing::Test {
  protected:
    // The logged text is read when the event arrives, so an entry such as "keyDown8:grave" shows
    // that the edit was already done. Only key entries carry a code.
    void SetUp() override {
        TextFieldSpec s;
        s.name = "PasswordText";
        s.box = {100, 100, 200, 30};
        s.input = true;
        s.text = "ENTER PASSWORDS HERE";
        input = field(s);
        rt.stage().addChild(input);
        other = make<Shape>();
        other->graphics().beginFill(0x00FF00);
        other->graphics().drawRect(500, 500, 50, 50);
        rt.stage().addChild(other);
        for (EventType t : {EventType::FocusIn, EventType::FocusOut, EventType::Change, EventType::KeyDown}) {
            input->addEventListener(t, ListenerKey::tagged(this, static_cast<int>(t)), [this](Event& e) {
                log.push_back(std::string(eventTypeName(e.type)) +
                              (e.type == EventType::KeyDown ? std::to_string(e.keyCode) : "") + ":" +
                              input->text());
            });
        }
    }
    // Both halves of a click at one point; focus in these tests follows from it.
    void press(double x, double y) {
        rt.stage().pointerDown(x, y);
        rt.stage().pointerUp(x, y);
    }

    Runtime rt;
    std::shared_ptr<TextField> input;
    NodePtr other;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, PressGivesFocusAndTypingEdits) {
    // Focus in clears the field, as the password entry does.
    input->addEventListener(EventType::FocusIn, ListenerKey::tagged(this, 99),
                            [this](Event&) { input->setText(""); });
    // The logging listener was added in SetUp, ahead of the clearing one, so its entry still holds
    // the old text. That the clearing worked shows in "change:gra"; setText itself sends no change
    // notice.
    press(150, 110);
    EXPECT_TRUE(input->hasFocus());
    // One piece of typed text gives one change notice, however many characters it brings.
    rt.stage().textInput("gra");
    rt.stage().textInput("vel");
    rt.stage().keyDown(TextField::KEY_BACKSPACE);
    // In a single-line field Enter edits nothing, so the log gains a key entry without a change
    // before it.
    rt.stage().keyDown(TextField::KEY_ENTER);
    EXPECT_EQ(input->text(), "grave");
    // The field's own edit comes before the listeners hear the key.
    EXPECT_EQ(log, (std::vector<std::string>{"focusIn:ENTER PASSWORDS HERE", "change:gra", "change:gravel",
                                             "change:grave", "keyDown8:grave", "keyDown13:grave"}));
}

TEST_F(InputFieldTest, EnterInsertsABreakOnlyInMultilineFields) {
    rt.stage().setFocus(input);
    input->setText("a");
    rt.stage().keyDown(TextField::KEY_ENTER);
    EXPECT_EQ(input->text(), "a");
    input->setMultiline(true);
    rt.stage().keyDown(TextField::KEY_ENTER);
    rt.stage().textInput("b");
    EXPECT_EQ(input->text(), "a\nb");
    EXPECT_EQ(input->numLines(), 2);
    // Typed line breaks and control characters never enter a single-line field.
    input->setMultiline(false);
    input->setText("");
    // The break and the tab are taken out one by one; the letters around them are still accepted.
    rt.stage().textInput("x\ny\tz");
    EXPECT_EQ(input->text(), "xyz");
}

TEST_F(InputFieldTest, MaximumCharactersStopsTypingNotCode) {
    input->setMaxChars(10);
    rt.stage().setFocus(input);
    input->setText("");
    rt.stage().textInput("abcdefgh");
    // Eight characters are in, so of these six the first two fit and the other four are dropped;
    // the input is not refused as a whole.
    rt.stage().textInput("ij\xc3\xa9klm");  // cut inside the text, on a character boundary
    EXPECT_EQ(input->text(), "abcdefghij");
    log.clear();
    rt.stage().textInput("z");
    EXPECT_TRUE(log.empty());  // nothing typed, nothing changed
    input->setText("a text longer than ten");
    EXPECT_EQ(input->text(), "a text longer than ten");
    // Code has put in 22 characters against a limit of 10, and deleting still works, taking one
    // character and not cutting down to the limit.
    rt.stage().keyDown(TextField::KEY_BACKSPACE);
    EXPECT_EQ(input->text(), "a text longer than te");
}

TEST_F(InputFieldTest, BackspaceOnEmptyFieldChangesNothing) {
    rt.stage().setFocus(input);
    input->setText("");
    log.clear();
    rt.stage().keyDown(TextField::KEY_BACKSPACE);
    // The key is still reported to listeners, but no change entry comes before it.
    EXPECT_EQ(log, (std::vector<std::string>{"keyDown8:"}));
}

TEST_F(InputFieldTest, FocusLeavesOnPressElsewhereOrByCode) {
    press(150, 110);
    // This point is inside the square drawn from 500 to 550. Typing after it must not reach the
    // field that had focus.
    press(520, 520);  // on the other shape
    EXPECT_FALSE(input->hasFocus());
    rt.stage().textInput("q");
    EXPECT_EQ(input->text(), "ENTER PASSWORDS HERE");

    rt.stage().setFocus(input);
    rt.stage().setFocus(other);
    EXPECT_EQ(rt.stage().focus(), other.get());
    // Two full rounds of focus, one ended by a press and one by code. The typed "q" left no change
    // entry between them.
    EXPECT_EQ(log,
              (std::vector<std::string>{"focusIn:ENTER PASSWORDS HERE", "focusOut:ENTER PASSWORDS HERE",
                                        "focusIn:ENTER PASSWORDS HERE", "focusOut:ENTER PASSWORDS HERE"}));
    // A field taken off the stage lets go of the keyboard.
    rt.stage().setFocus(input);
    // Removal still sends the focus-out notice, so listeners hear of it just as they do for a
    // press elsewhere.
    input->removeFromParent();
    EXPECT_EQ(rt.stage().focus(), nullptr);
    EXPECT_EQ(log.back(), "focusOut:ENTER PASSWORDS HERE");
}

TEST_F(InputFieldTest, QueuedInputDrivesTheFieldInAFrame) {
    // The point 120, 115 lies inside the field, so the queued press gives it focus.
    const auto event = [](InputEvent::Kind kind) {
        InputEvent e{kind, 120, 115, 0, {}};
        return e;
    };
    rt.queueInput(event(InputEvent::Kind::Down));
    rt.queueInput(event(InputEvent::Kind::Up));
    InputEvent typed = event(InputEvent::Kind::Text);
    typed.text = "!";
    rt.queueInput(typed);
    InputEvent enter = event(InputEvent::Kind::KeyDown);
    enter.keyCode = TextField::KEY_ENTER;
    rt.queueInput(enter);
    // One frame works through the queue in order. The press has to be handled before the text, or
    // the "!" would find no focused field.
    rt.runFrame();
    EXPECT_EQ(input->text(), "ENTER PASSWORDS HERE!");
    EXPECT_EQ(log.back(), "keyDown13:ENTER PASSWORDS HERE!");
}

TEST_F(InputFieldTest, DynamicFieldsNeverTakeTypingOrFocus) {
    // Switched on a field that already exists, so the type has to be looked at when input arrives
    // and not just at creation.
    input->setType(TextField::Type::Dynamic);
    press(150, 110);
    EXPECT_FALSE(input->hasFocus());
    rt.stage().setFocus(input);  // code may still focus it
    rt.stage().textInput("x");
    rt.stage().keyDown(TextField::KEY_BACKSPACE);
    EXPECT_EQ(input->text(), "ENTER PASSWORDS HERE");
}

TEST_F(InputFieldTest, HitTestIsTheBoxAndMouseEnabledCounts) {
    // The box covers 100 to 300 across and 100 to 130 down. One unit inside the far corner hits
    // the field; one unit outside falls through to the stage.
    EXPECT_EQ(rt.stage().pointerTargetAt(299, 129).get(), input.get());
    EXPECT_EQ(rt.stage().pointerTargetAt(301, 131).get(), &rt.stage());
    input->setMouseEnabled(false);
    // With the mouse disabled the field no longer catches the press, and the stage behind it
    // becomes the target.
    EXPECT_EQ(rt.stage().pointerTargetAt(150, 110).get(), &rt.stage());
    press(150, 110);
    EXPECT_FALSE(input->hasFocus());
    const Rect b = input->getBounds(nullptr);
    EXPECT_EQ(b, (Rect{100, 100, 200, 30}));
}

TEST(TextFieldPassword, ShowsStarsButKeepsTheText) {
    TextFieldSpec s;
    s.password = true;
    s.autoSize = AutoSize::Left;
    s.text = "abc";
    auto f = field(s);
    // Measured while the stars are shown; it must differ from the width of the real letters, which
    // proves that the layout follows the switch.
    const double starsWidth = f->textWidth();
    EXPECT_EQ(f->text(), "abc");
    f->setDisplayAsPassword(false);
    EXPECT_NE(f->textWidth(), starsWidth);
    EXPECT_EQ(f->getLineText(0), "abc");
}

}  // namespace

namespace {

// Fields a clip makes again and again share one layout of their text until
// one of them changes: each is still a field of its own.
TEST(TextFieldMaker, FieldsOfOneSpecAreFreshAndChangeApart) {
    platform::TextFieldSpec spec;
    spec.name = "count";
    spec.box = {10, 20, 120, 40};
    spec.wordWrap = true;
    spec.multiline = true;
    spec.autoSize = platform::AutoSize::Left;
    spec.text = "a few words that wrap onto a second line";
    const auto makeField = platform::textFieldMaker(spec);
    // Made directly and left unchanged, as the measure for the fields that come from the maker.
    const auto made = std::static_pointer_cast<platform::TextField>(platform::createTextField(spec));
    auto a = std::static_pointer_cast<platform::TextField>(makeField());
    auto b = std::static_pointer_cast<platform::TextField>(makeField());
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    for (const auto& f : {a, b}) {
        EXPECT_EQ(f->name(), made->name());
        EXPECT_EQ(f->x(), made->x());
        EXPECT_EQ(f->y(), made->y());
        EXPECT_EQ(f->boxHeight(), made->boxHeight());
        ASSERT_EQ(f->numLines(), made->numLines());
        for (int i = 0; i < made->numLines(); ++i) {
            EXPECT_EQ(f->getLineText(i), made->getLineText(i));
        }
    }
    // If the fields wrote into the layout they share, this change would also show in b.
    a->setText("one");
    EXPECT_EQ(a->numLines(), 1);
    EXPECT_EQ(b->text(), spec.text);
    EXPECT_EQ(b->numLines(), made->numLines());
    b->setTextColor(0xFF0000);
    // Made after both earlier fields were changed, so it shows whether either change got back into
    // what the maker holds.
    auto c = std::static_pointer_cast<platform::TextField>(makeField());
    EXPECT_EQ(c->text(), spec.text) << "a new field shows the art's text, not a changed one";
    EXPECT_EQ(c->textColor(), made->textColor());
}

// An animation's frames are each their own art, showing the same labels at
// other places: the makers of one look lay it out once between them.
TEST(TextFieldMaker, MakersOfOneLookAtOtherPlacesLayItOutOnce) {
    platform::TextFieldSpec spec;
    spec.box = {40.25, 17.5, 30, 24};
    spec.format.size = 15;
    spec.format.bold = true;
    spec.format.align = platform::TextAlign::Center;
    spec.autoSize = platform::AutoSize::Center;
    spec.selectable = false;
    spec.text = "O";
    const auto made = std::static_pointer_cast<platform::TextField>(platform::createTextField(spec));
    // The count is shared by all text fields, so only differences mean anything. It is read after
    // the direct field was made, which leaves that layout out.
    const std::uint64_t before = platform::TextField::layoutsMade();
    // The makers live as long as the art that holds them.
    std::vector<std::function<std::shared_ptr<platform::Node>()>> makers;
    for (int frame = 0; frame < 10; ++frame) {
        platform::TextFieldSpec moved = spec;
        // Name and place differ from frame to frame but are not part of the look. Frame 2, for
        // example, has its box at 47.65, 14.9.
        moved.name = "label" + std::to_string(frame);
        moved.box.x += 3.7 * frame;
        moved.box.y -= 1.3 * frame;
        makers.push_back(platform::textFieldMaker(moved));
        const auto field = std::static_pointer_cast<platform::TextField>(makers.back()());
        ASSERT_TRUE(field);
        EXPECT_EQ(field->name(), moved.name);
        // Where a field made alone stands, its size having moved it.
        EXPECT_DOUBLE_EQ(field->x(), made->x() + 3.7 * frame);
        EXPECT_DOUBLE_EQ(field->y(), made->y() - 1.3 * frame);
        EXPECT_EQ(field->boxWidth(), made->boxWidth());
        EXPECT_EQ(field->getLineText(0), "O");
    }
    // Ten makers and ten fields add a single layout, made for the first of them and taken over by
    // the others.
    EXPECT_EQ(platform::TextField::layoutsMade() - before, 1u) << "each maker laid the look out anew";
    // Another look is laid out of its own.
    platform::TextFieldSpec other = spec;
    // The text is part of the look, so one different letter needs a layout of its own and brings
    // the count from the same start to 2.
    other.text = "C";
    makers.push_back(platform::textFieldMaker(other));
    const auto c = std::static_pointer_cast<platform::TextField>(makers.back()());
    EXPECT_EQ(c->getLineText(0), "C");
    EXPECT_EQ(platform::TextField::layoutsMade() - before, 2u);
}

}  // namespace
