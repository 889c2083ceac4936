// The map's password field driven as a player drives it: a click gives it the
// focus, letters are typed, Enter asks the table, a click elsewhere takes the
// focus away again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/HudFixture.hpp"
#include "platform/display/KeyCodes.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"

namespace game {
namespace {

using testing::HudFixture;

// Works the map's password field through the stage's focus, text and key calls, then reads back
// the field, its label, the current password, the level count and the mode flags. SetUp has to
// reach the map before it shows the input. Within a test the state carries on from one entry to
// the next: a level password replaces the current one and sets the level count, a mode code flips
// its flag, and an unknown text only empties the field.
class PasswordEntryTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this the
        // lines below would use a ui that may not be there.
        if (HasFatalFailure()) return;
        toMap();
        ui->togglePasswordInput(true);
    }
    void focusIn() { press(*ui->passwordText()); }
    // Clears the focus directly, so no other control receives a press.
    void focusOut() { rt.stage().setFocus(nullptr); }
    // Types into the focused field, replacing what it shows, and presses Enter.
    void enter(const std::string& typed) {
        // The field still shows the last answer, such as "Level 7 Unlock!", and new text would
        // otherwise be added to it.
        ui->passwordText()->setText("");
        if (!typed.empty()) rt.stage().textInput(typed);
        rt.stage().keyDown(platform::KEY_ENTER);
        rt.stage().keyUp(platform::KEY_ENTER);
    }
    void writeShot(const std::string& name) {
        platform::Renderer renderer(0x000000);
        renderer.render(rt.stage());
        // Creates missing parent folders too and does nothing when the folder is already there.
        std::filesystem::create_directories(QD_TEST_ARTIFACTS);
        platform::writePng(renderer.image(), std::string(QD_TEST_ARTIFACTS) + "/password-" + name + ".png");
    }
    std::string field() const { return ui->passwordText()->text(); }
    std::string label() const { return ui->passwordLabel()->text(); }
};

TEST_F(PasswordEntryTest, TableHoldsTheLevelPasswordsAndTheHiddenCodes) {
    EXPECT_EQ(ui->passwords().size(), 24u);
    EXPECT_EQ(ui->passwordCode("PICKLEDRADISH"), 1);
    EXPECT_EQ(ui->passwordCode("HAPPYWALRUS"), 19);
    EXPECT_EQ(ui->passwordCode("HUMALULLABY!"), 25);
    // 0 is the answer for an unknown word. Typing in lower case still works in the field, because
    // the entry is turned to upper case before it is looked up.
    EXPECT_EQ(ui->passwordCode("pickledradish"), 0) << "the table is upper case";
}

TEST_F(PasswordEntryTest, FieldAnswersEachTypedTextInTurn) {
    EXPECT_EQ(field(), "ENTER PASSWORDS HERE");
    EXPECT_EQ(label(), "Password");
    focusIn();
    EXPECT_EQ(field(), "");
    EXPECT_EQ(label(), "Enter a password:");

    struct Step {
        const char* typed;
        const char* field;
        const char* label;
        const char* current;
        int numLevels;
        bool glucose;
    };
    // The order matters, as each step starts from the state the last one left. The level count can
    // fall as well as rise, from 20 to 1 and back up to 7. The glucose code turns its mode on,
    // then off, and leaves TOBOGGANED as the current password both times.
    const Step steps[] = {
        {"goatsClimbHill", "Level 7 Unlock!", "Your password unlocked:", "GOATSCLIMBHILL", 7, false},
        // The current password again: accepted like any other.
        {"GOATSCLIMBHILL", "Level 7 Unlock!", "Your password unlocked:", "GOATSCLIMBHILL", 7, false},
        // Blanks around a password make it unknown; unknown texts only empty the field.
        {" BRISKFOG", "", "Your password unlocked:", "GOATSCLIMBHILL", 7, false},
        {"BRISKFOG ", "", "Your password unlocked:", "GOATSCLIMBHILL", 7, false},
        {"", "", "Your password unlocked:", "GOATSCLIMBHILL", 7, false},
        {"mayiborrowit?", "All Levels Complete!", "Your password unlocked:", "MAYIBORROWIT?", 20, false},
        {"Tobogganed", "Level 1 Unlock!", "Your password unlocked:", "TOBOGGANED", 1, false},
        {"crunchylime!", "99 GLUCOSE!", "Your password unlocked:", "TOBOGGANED", 1, true},
        {"CRUNCHYLIME!", "0 GLUCOSE!", "Your password unlocked:", "TOBOGGANED", 1, false},
        {"GOATSCLIMBHILL", "Level 7 Unlock!", "Your password unlocked:", "GOATSCLIMBHILL", 7, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("typed '") + s.typed + "'");
        enter(s.typed);
        EXPECT_EQ(field(), s.field);
        EXPECT_EQ(label(), s.label);
        EXPECT_EQ(ui->currentPassword, s.current);
        EXPECT_EQ(game().numLevels, s.numLevels);
        EXPECT_EQ(ui->glucoseMode, s.glucose);
    }
    EXPECT_FALSE(ui->methanolMode);
    EXPECT_FALSE(ui->tearGasMode);
    writeShot("accepted");

    focusOut();
    // Losing the focus swaps the last answer for the current password.
    EXPECT_EQ(field(), "GOATSCLIMBHILL");
    EXPECT_EQ(label(), "Current Level Password:");
}

TEST_F(PasswordEntryTest, PasswordSetByTheVaultUnlocksTheLevelAfterItsOwn) {
    // Set directly, without an entry, so the level count has not followed it yet. Typing the same
    // word must still unlock, here level 4.
    ui->currentPassword = "BRISKFOG";
    focusIn();
    enter("briskfog");
    EXPECT_EQ(field(), "Level 4 Unlock!");
    EXPECT_EQ(label(), "Your password unlocked:");
    EXPECT_EQ(game().numLevels, 4);
    EXPECT_EQ(ui->currentPassword, "BRISKFOG");
}

TEST_F(PasswordEntryTest, OtherKeysTypeAndEnterAloneActs) {
    focusIn();
    rt.stage().textInput("fastcab!");
    // A letter's key down changes neither text nor mode; the text came in through textInput.
    rt.stage().keyDown('A');
    EXPECT_FALSE(ui->methanolMode);
    // The key down alone submits the text; no key up has followed.
    rt.stage().keyDown(platform::KEY_ENTER);
    EXPECT_TRUE(ui->methanolMode);
    EXPECT_EQ(field(), "99 METHANOL!");
}

TEST_F(PasswordEntryTest, ResetShowsTheCurrentLabelUntilTheNextFocusOut) {
    ui->resetUI();
    EXPECT_EQ(field(), "ENTER PASSWORDS HERE");
    EXPECT_EQ(label(), "Current Level Password:");
    focusIn();
    focusOut();
    EXPECT_EQ(field(), "ENTER PASSWORDS HERE");
    // No password has been accepted, so losing the focus brings back the plain label and the
    // prompt.
    EXPECT_EQ(label(), "Password");
}

}  // namespace
}  // namespace game
