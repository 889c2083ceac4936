// What a Play press does to the profile folder: the class profiles are kept,
// checked or recreated, and a fresh demo profile is signed in.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/ProfileCreate.hpp"
#include "game/core/ProfileDelete.hpp"
#include "game/newCore/Metrics.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "game/support/ScreenFixture.hpp"
#include "platform/display/KeyCodes.hpp"
#include "tessik/support/LogCapture.hpp"

namespace game {
namespace {

using tessik::PlayerProfile;
using test::ScreenFixture;

// Presses Play on the start menu and inspects what is then stored: profile records under profiles/
// and metrics tables under data/. The fixture writes records before a press and reads names, bytes
// or tables after it, telling class profiles from demo profiles by the start of their names. Later
// tests open the deletion, creation and sign-in screens by hand, once a first Play has put the
// class profiles in place. Files and Global::currentProfile last from one press to the next, so a
// test that presses again first returns to the title screen and runs a frame, and the tables of
// cases also clear the folders.
std::vector<std::string> classNames() {
    return {"Class0", "Class1", "Class2", "Class3"};
}

class ProfileTest : public ScreenFixture {
  public:
    // A null password keeps the one that makeClassRecord gives the slot; another value makes a
    // record that Play will not accept as that class.
    void saveClass(int slot, const char* password = nullptr) {
        auto record = Profile::makeClassRecord(slot);
        if (password) record->password = password;
        ASSERT_TRUE(PlayerProfile::saveProfile(record.get(), "Class" + std::to_string(slot)));
    }
    void saveDemo(const std::string& name) {
        QuarnelGameSave record;
        record.password = "kiwi";
        ASSERT_TRUE(PlayerProfile::saveProfile(&record, name));
    }
    std::string fileOf(const std::string& name) {
        // A missing file reads as an empty string, so a file that vanishes differs from its
        // earlier bytes.
        return platform::Files::read(platform::Folder::Storage, "profiles/" + name + ".1pp").value_or("");
    }
    bool metricsExist(const std::string& name) {
        return platform::Files::exists(platform::Folder::Storage, "data/" + name + ".csv");
    }
    void pressPlay() { press(*game().startMenu()->playButton()); }

    // The stored names split into class names and the others.
    std::vector<std::string> demoNames() {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the very start, so this tests a prefix. A name
        // such as "Alpha" lands in neither list.
        for (const auto& n : PlayerProfile::readProfiles())
            if (n.rfind("User", 0) == 0) out.push_back(n);
        return out;
    }
    // Keeps the order in which readProfiles gives the names, so comparing with classNames() checks
    // order as well as content.
    std::vector<std::string> storedClassNames() {
        std::vector<std::string> out;
        for (const auto& n : PlayerProfile::readProfiles())
            if (n.rfind("Class", 0) == 0) out.push_back(n);
        return out;
    }
};

TEST_F(ProfileTest, FirstPlayCreatesTheClassProfilesAndSignsInADemo) {
    pressPlay();
    // Fatal, because the loop below depends on all four profiles being there.
    ASSERT_EQ(storedClassNames(), classNames());
    for (int slot = 0; slot < 4; ++slot) {
        const auto record = PlayerProfile::loadProfileAs<QuarnelGameSave>("Class" + std::to_string(slot));
        ASSERT_TRUE(record);
        // Ids count from 1 and icons from 2: slot 3 has profile id 4 and icon 5.
        EXPECT_EQ(record->profileId, static_cast<std::uint32_t>(slot + 1));
        EXPECT_EQ(record->iconId, static_cast<std::uint32_t>(slot + 2));
        EXPECT_EQ(record->password, Profile::CLASS_PASSWORDS[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(record->initials, "Class" + std::to_string(slot));
        EXPECT_TRUE(metricsExist("Class" + std::to_string(slot)));
    }
    ASSERT_EQ(demoNames().size(), 1u);
    ASSERT_TRUE(Global::currentProfile);
    EXPECT_EQ(Global::currentProfile->profileName, demoNames()[0]);
    // The demo borrows the initials and icon of Class0, while its name and password are its own.
    EXPECT_EQ(Global::currentProfile->initials, "Class0");
    EXPECT_EQ(Global::currentProfile->iconId, 2u);
    EXPECT_EQ(Global::currentProfile->password, "kiwi");
    // The map's files report in the press's own frame, and the loaded map
    // stores the highest level unlocked.
    EXPECT_EQ(Global::currentProfile->highestLevel, 1u);
    EXPECT_FALSE(game().startMenu()->isStartMenuShown());
    EXPECT_EQ(game().numLevels, 1);
    EXPECT_EQ(Game::s_currentLevel, 0);
    // The screen went up and down inside the press; its slots show the class icons.
    EXPECT_EQ(game().startMenu()->m_profile->numChildren(), 0);
    // The frame shown equals the icon id checked above, 2 for slot 0 up to 5 for slot 3.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(game().startMenu()->m_profile->slots()[static_cast<std::size_t>(slot)]->currentFrame(),
                  slot + 2);
    // Once the map has loaded, the demo's metrics row reads Class0, icon 2, highest level 1.
    const std::string csv = "data/" + demoNames()[0] + ".csv";
    // Stops as soon as the table exists and gives up after 120 rounds. A table that never comes is
    // then read as empty text and fails the comparison below.
    for (int i = 0; i < 120 && !platform::Files::exists(platform::Folder::Storage, csv); ++i) frame();
    const std::string text = platform::Files::read(platform::Folder::Storage, csv).value_or("");
    // Skips the heading line. If there is no line break, find gives npos, and npos + 1 wraps round
    // to 0, so the whole text is taken and substr cannot throw.
    const std::string row = text.substr(std::min(text.size(), text.find('\n') + 1));
    // Compares only the start of the row; the columns after the highest level are left open.
    EXPECT_EQ(row.rfind("\"Class0\",\"2000/3/7 09:05:03\",\"2\",\"null\",\"null\",\"1\",", 0), 0u) << row;
}

TEST_F(ProfileTest, StoredFoldersAreBroughtIntoOrder) {
    struct Case {
        const char* what;
        std::function<void(ProfileTest&)> fill;
        std::vector<std::string> classesAfter;
        bool classFilesUntouched;
    };
    // The last field is true where all four class files were good beforehand, so Play has to leave
    // their bytes alone.
    const Case cases[] = {
        {"four class profiles and a demo",
         [](ProfileTest& t) {
             for (int s = 0; s < 4; ++s) t.saveClass(s);
             t.saveDemo("User5");
         },
         classNames(), true},
        {"only a demo", [](ProfileTest& t) { t.saveDemo("User5"); }, classNames(), false},
        {"a class profile with another password, made again alone",
         [](ProfileTest& t) {
             // Only slot 1 gets a wrong password; the other three keep their own.
             for (int s = 0; s < 4; ++s) t.saveClass(s, s == 1 ? "nope" : nullptr);
         },
         classNames(), false},
        {"a name that sorts before the class names",
         [](ProfileTest& t) {
             // "Alpha" comes before "Class0" in the list, so the class names do not fill the first
             // four places. Play has to find them all the same and remove the stray profile.
             t.saveDemo("Alpha");
             for (int s = 0; s < 4; ++s) t.saveClass(s);
         },
         classNames(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one running game and one storage folder, so what the last case left must
        // go first.
        std::filesystem::remove_all(m_storage / "profiles");
        std::filesystem::remove_all(m_storage / "data");
        c.fill(*this);
        // Taken after the case has filled the folder and before the press, so only the press can
        // cause a difference.
        std::vector<std::string> before;
        for (const auto& n : classNames()) before.push_back(fileOf(n));
        // From the second case on, the last Play has left the start menu, and its Play button is
        // needed again.
        if (!game().startMenu()->isStartMenuShown()) game().returnToTitleScreen();
        frame();
        pressPlay();
        EXPECT_EQ(storedClassNames(), c.classesAfter);
        ASSERT_EQ(demoNames().size(), 1u) << "the old demo is gone, one new one stands";
        // The count alone would also be 1 if the old demo had simply been kept.
        EXPECT_NE(demoNames()[0], "User5");
        EXPECT_FALSE(platform::Files::exists(platform::Folder::Storage, "profiles/Alpha.1pp"));
        if (c.classFilesUntouched) {
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(fileOf(classNames()[i]), before[i]);
            }
            // A metrics table is written when a class profile is created, so a missing one shows
            // that the stored profile was kept.
            EXPECT_FALSE(metricsExist("Class0")) << "nothing was recreated";
        }
    }
}

TEST_F(ProfileTest, OnlyTheUndecodableProfileGoes) {
    // Class0 to Class3 stored with highest levels 3 to 6; each case damages or
    // drops one file. Highest level 0 marks a class profile created afresh.
    struct Case {
        const char* what;
        std::function<void(ProfileTest&)> damage;
        std::vector<std::uint32_t> levelsAfter;
    };
    // The returned function runs later, in the loop below, so it holds its own copies of the name
    // and the bytes.
    const auto junk = [](const std::string& name, std::string bytes) {
        return [name, bytes](ProfileTest&) {
            platform::Files::write(platform::Folder::Storage, "profiles/" + name + ".1pp", bytes);
        };
    };
    const Case cases[] = {
        {"a damaged Class0",
         [](ProfileTest& t) {
             // Keeps the first half of a real record, so the file starts correctly and then breaks
             // off. Class0 comes back with level 0 while the others keep 4, 5 and 6.
             const std::string whole = t.fileOf("Class0");
             platform::Files::write(platform::Folder::Storage, "profiles/Class0.1pp",
                                    whole.substr(0, whole.size() / 2));
         },
         {0, 4, 5, 6}},
        {"a damaged Class2", junk("Class2", "\x0a\x0b\x01junk"), {3, 4, 0, 6}},
        {"an undecodable name sorting first", junk("A", "not a profile"), {3, 4, 5, 6}},
        {"a missing Class3",
         [](ProfileTest&) { platform::Files::remove(platform::Folder::Storage, "profiles/Class3.1pp"); },
         {3, 4, 5, 0}},
        {"all fine", [](ProfileTest&) {}, {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_storage / "profiles");
        std::filesystem::remove_all(m_storage / "data");
        for (int s = 0; s < 4; ++s) {
            auto record = Profile::makeClassRecord(s);
            // Slots 0 to 3 get levels 3 to 6: all different, so swapped profiles show, and none 0,
            // which is kept for a new one.
            record->highestLevel = static_cast<std::uint32_t>(s + 3);
            ASSERT_TRUE(PlayerProfile::saveProfile(record.get(), "Class" + std::to_string(s)));
        }
        c.damage(*this);
        // The second Play is the one that used to find the class names out of place.
        for (int play = 1; play <= 2; ++play) {
            SCOPED_TRACE("play " + std::to_string(play));
            if (!game().startMenu()->isStartMenuShown()) game().returnToTitleScreen();
            frame();
            pressPlay();
            EXPECT_EQ(storedClassNames(), classNames());
            EXPECT_FALSE(platform::Files::exists(platform::Folder::Storage, "profiles/A.1pp"));
            EXPECT_EQ(demoNames().size(), 1u);
            // The expected values are the same after both plays: the second must neither recreate
            // a repaired profile nor lose a kept one.
            for (int s = 0; s < 4; ++s) {
                SCOPED_TRACE("Class" + std::to_string(s));
                const auto record =
                    PlayerProfile::loadProfileAs<QuarnelGameSave>("Class" + std::to_string(s));
                // Notes the failure and goes on, so the remaining slots are still checked and the
                // missing record is not read.
                if (!record) {
                    ADD_FAILURE() << "no record";
                    continue;
                }
                const std::uint32_t level = c.levelsAfter[static_cast<std::size_t>(s)];
                EXPECT_EQ(record->highestLevel, level);
                EXPECT_EQ(record->password, Profile::CLASS_PASSWORDS[static_cast<std::size_t>(s)]);
                EXPECT_EQ(record->profileId, static_cast<std::uint32_t>(s + 1));
                // Only a profile created afresh writes its metrics table.
                EXPECT_EQ(metricsExist("Class" + std::to_string(s)), level == 0);
            }
        }
    }
}

TEST_F(ProfileTest, SecondPlayKeepsTheFirstPlaysMetrics) {
    pressPlay();
    const std::string first = demoNames().at(0);
    // Written directly, so the table exists without waiting for the map to load.
    Global::metrics().writeMetrics();  // as the map load does
    ASSERT_TRUE(metricsExist(first));
    game().returnToTitleScreen();
    frame();
    pressPlay();
    ASSERT_EQ(demoNames().size(), 1u);
    EXPECT_NE(demoNames()[0], first);
    // The first demo's profile is gone by now, but its table stays.
    EXPECT_TRUE(metricsExist(first));
    EXPECT_EQ(storedClassNames(), classNames());
}

TEST_F(ProfileTest, DemoNameNeverTakesAnEarlierPlaysFiles) {
    // Draws of 17, 17 and 42: User17's metrics table is still stored.
    platform::Files::write(platform::Folder::Storage, "data/User17.csv", "earlier play");
    // The first two draws differ but lead to the same taken number, so a single retry is not
    // enough; the third gives a free one.
    std::vector<double> draws{0.017, 0.0175, 0.042};
    std::size_t next = 0;
    // The index stops at the last entry, so further draws repeat 0.042 and do not read past the
    // end.
    Profile::setRandomSource([&] { return draws[std::min(next++, draws.size() - 1)]; });
    pressPlay();
    EXPECT_EQ(demoNames(), (std::vector<std::string>{"User42"}));
    // Compares the optional itself, so a deleted table fails here just as an overwritten one does.
    EXPECT_EQ(platform::Files::read(platform::Folder::Storage, "data/User17.csv"), "earlier play");
}

TEST_F(ProfileTest, PlayBeforeTheArtSignsInOnceWithoutIt) {
    // A profile screen whose art is still on its way.
    auto early = std::make_shared<Profile>(*game().startMenu(), game());
    // The test means something only while the art is missing, so this stops it if the art is
    // already there.
    ASSERT_FALSE(early->hasArt());
    game().startMenu()->addChild(early);
    // Signs in at once, without waiting for the art. The loop below then lets the art arrive late,
    // after the screen's work is done.
    early->enter();
    EXPECT_EQ(demoNames().size(), 1u);
    EXPECT_FALSE(game().startMenu()->isStartMenuShown());
    for (int i = 0; i < 100 && !early->hasArt(); ++i) frame();
    EXPECT_TRUE(early->hasArt());
    EXPECT_EQ(early->numChildren(), 0) << "the late art is not put up";
    EXPECT_EQ(demoNames().size(), 1u) << "no second sign-in";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Starts each test with the class profiles and one demo stored and the start menu showing. The
// tests put a screen on the menu themselves and then call its enter().
class ProfileScreensTest : public ProfileTest {
  protected:
    // Signs in once, so that the class profiles are there, then back on the start menu.
    void SetUp() override {
        ProfileTest::SetUp();
        if (HasFatalFailure()) return;
        // The tests look up buttons and fields by name inside the art, so both screens must have
        // theirs first. The wait ends after 100 rounds at the latest.
        for (int i = 0; i < 100 && !(game().startMenu()->m_profileCreate->art() &&
                                     game().startMenu()->m_profileDelete->art());
             ++i)
            frame();
        pressPlay();
        frame(30);
        game().returnToTitleScreen();
        frame();
    }
};

TEST_F(ProfileScreensTest, DeletionScreenListsTheProfilesAndItsBackButtonSignsIn) {
    ProfileDelete& screen = *game().startMenu()->m_profileDelete;
    game().startMenu()->addChild(game().startMenu()->m_profileDelete);
    screen.enter();
    frame();
    ASSERT_EQ(screen.slots().size(), 4u);
    for (int n = 0; n < 4; ++n) {
        const auto& slot = screen.slots()[static_cast<std::size_t>(n)];
        // The slot's frame is the icon id, so slots 0 to 3 show frames 2 to 5.
        EXPECT_EQ(slot->currentFrame(), n + 2);
        const auto field =
            std::dynamic_pointer_cast<platform::TextField>(slot->getChildByName("profile_name"));
        ASSERT_TRUE(field);
        // The demo profile shares slot 1 with Class0; the later record wins.
        if (n > 0) {
            EXPECT_EQ(field->text(), "Class" + std::to_string(n));
        }
    }
    // Read before the press, so the comparison below shows that choosing a slot leaves the stored
    // list as it was.
    const std::vector<std::string> before = PlayerProfile::readProfiles();
    press(*screen.slots()[2]);
    ASSERT_TRUE(screen.selectedRecord());
    EXPECT_EQ(screen.selectedRecord()->profileName, "Class2");
    EXPECT_EQ(PlayerProfile::readProfiles(), before) << "choosing deletes nothing";
    press(*screen.art()->getChildByName("b_back_btn"));
    EXPECT_EQ(screen.numChildren(), 0);
    EXPECT_FALSE(game().startMenu()->isStartMenuShown()) << "the profile screen signed in";
    // Still one: this sign-in made a new demo in place of the one from SetUp.
    EXPECT_EQ(demoNames().size(), 1u);
}

TEST_F(ProfileScreensTest, CreationScreenChoosesOnePictureAtATime) {
    ProfileCreate& screen = *game().startMenu()->m_profileCreate;
    game().startMenu()->addChild(game().startMenu()->m_profileCreate);
    screen.enter();
    frame();
    // A reference to the screen's own list, so the checks after each press see the present state
    // of the boxes.
    const auto& boxes = screen.iconContainers();
    ASSERT_EQ(boxes.size(), 4u);
    press(*boxes[1]);
    press(*boxes[3]);
    EXPECT_EQ(screen.chosenContainer(), 3);
    std::vector<std::string> looks;
    for (const auto& b : boxes) looks.push_back(b->currentLabel());
    // Box 1 was chosen first and has gone back to "unselected"; choosing box 3 took the choice
    // away from it.
    EXPECT_EQ(looks, (std::vector<std::string>{"unselected", "unselected", "unselected", "selected"}));
    press(*screen.art()->getChildByName("b_accept_btn"));
    EXPECT_TRUE(game().startMenu()->isStartMenuShown()) << "accepting leads nowhere";
    press(*screen.art()->getChildByName("b_back_btn"));
    // Minus one stands for no choice. Going back clears both the index and the look of the box, so
    // the screen opens fresh next time.
    EXPECT_EQ(screen.chosenContainer(), -1);
    EXPECT_EQ(boxes[3]->currentLabel(), "unselected");
    EXPECT_FALSE(game().startMenu()->isStartMenuShown());
}

// A player types a name as a window delivers it (a key down, the typed
// text, a key up), runs past the field's ten characters and rubs one out:
// none of it is worth a log line.
TEST_F(ProfileScreensTest, TypingANameIntoTheCreationScreenLogsNothing) {
    ProfileCreate& screen = *game().startMenu()->m_profileCreate;
    game().startMenu()->addChild(game().startMenu()->m_profileCreate);
    screen.enter();
    frame();
    const auto field =
        std::dynamic_pointer_cast<platform::TextField>(screen.art()->getChildByName("tf_profile_name"));
    ASSERT_TRUE(field);
    press(*field);
    // Starts after the screen is open and the field has the focus, so only lines logged while
    // typing count.
    tessik::test::LogCapture logs;
    using Kind = platform::InputEvent::Kind;
    // Eleven letters for a field of ten: the final T is refused, which leaves "ZOVTHEROBO", and
    // the backspace below takes off one more.
    for (const char c : std::string("ZOVTHEROBOT")) {
        // The key event carries a code and no text; the letter itself arrives in the Text event
        // that follows.
        runtime->queueInput({Kind::KeyDown, 0, 0, c, {}});
        runtime->queueInput({Kind::Text, 0, 0, 0, std::string(1, c)});
        runtime->queueInput({Kind::KeyUp, 0, 0, c, {}});
        frame();
    }
    runtime->queueInput({Kind::KeyDown, 0, 0, platform::KEY_BACKSPACE, {}});
    frame();
    EXPECT_EQ(field->text(), "ZOVTHEROB");
    // Each logged line becomes a failure of its own that shows its category and message.
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.category << ": " << l.message;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(ProfileScreensTest, SlotSignInNeedsTheSlotsExactPassword) {
    // Class2 as an older file with a short list of level plays.
    auto old = Profile::makeClassRecord(2);
    // Shorter than the list a present record has, to show below that signing in copes with it.
    old->levelPlays.resize(3);
    ASSERT_TRUE(PlayerProfile::saveProfile(old.get(), "Class2"));
    Profile& screen = *game().startMenu()->m_profile;
    game().startMenu()->addChild(game().startMenu()->m_profile);
    // The art is put up by hand because enter() would sign in a demo at once and take the screen
    // down again.
    screen.addChild(screen.art());
    screen.reorderProfiles();
    // The slot's name counts from 1 and the list from 0, so "mc_slot_3" is entry 2, the slot of
    // Class2.
    screen.selectProfile("mc_slot_3", screen.slots()[2]->currentFrame());
    const auto field =
        std::dynamic_pointer_cast<platform::TextField>(screen.art()->getChildByName("ti_password"));
    ASSERT_TRUE(field);
    struct Try {
        const char* typed;
        bool signsIn;
    };
    // Wrong case, a trailing blank and an empty entry must all be refused. The exact password
    // comes last, because accepting it closes the start menu.
    for (const Try& t : {Try{"CWY", false}, Try{"cwy ", false}, Try{"", false}, Try{"cwy", true}}) {
        SCOPED_TRACE(t.typed);
        field->setText(t.typed);
        platform::Event lost;
        lost.type = platform::EventType::FocusOut;
        // The password is checked when the field loses the focus, so the event is sent straight to
        // it, without a press elsewhere.
        field->dispatchEvent(lost);
        EXPECT_EQ(!game().startMenu()->isStartMenuShown(), t.signsIn);
    }
    ASSERT_TRUE(Global::currentProfile);
    EXPECT_EQ(Global::currentProfile->profileName, "Class2");
    // Signing in fills the list of 3 up to the full number of slots, so later code can index any
    // level.
    EXPECT_EQ(Global::currentProfile->levelPlays.size(), QuarnelGameSave::NUM_LEVEL_SLOTS);
}

}  // namespace
}  // namespace game
