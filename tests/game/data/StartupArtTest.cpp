// The art packages that start-up loads, read as the game reads them: each one
// loads whole and carries every instance name and frame label the screens look
// up. A rendering of each goes to the test artifacts for a look by eye.

#include <gtest/gtest.h>

#include "game/data/ArtPath.hpp"

#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"
#include "platform/art/Clip.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"

namespace game {
namespace {

using platform::ArtPackage;
using platform::Clip;
using platform::Container;
using platform::NodePtr;

// A table of packages drives one parameterised test: load the file, choose where the named paths
// start, check root labels and parts, then render the stage to a PNG. For the HUD package the
// paths start at the root's first child, and three frame pieces are moved into strips before
// rendering. A separate test loads the HUD package again and steps its two menu buttons frame by
// frame. Both tests set the app folder before loading and reset the shared library and file state
// when done.
NodePtr find(const std::shared_ptr<Container>& from, const std::string& path) { return test::findPart(from, path); }

// What the screens do with a named part: play a clip's labelled frames, press a
// plain button, write a text field or type into one; Any: show or hide it.
enum class Kind { Any, Clip, Button, Text, Input };

// The labels are read only for Kind::Clip, where an empty list still requires the node to be a
// clip.
struct Named {
    const char* path;
    Kind kind;
    std::vector<const char*> labels;  // for clips: labels the screens go to
};

// The flag decides where the named paths start, but rootLabels are looked up on the package's root
// clip in either case.
struct StartupPackage {
    const char* url;
    bool artIsFirstChild;  // the HUD's art is the first child of the package's main clip
    std::vector<const char*> rootLabels;
    std::vector<Named> named;
};

// These two lists must stay above PACKAGES, which copies them: objects in one file are initialised
// in order of declaration, so a list placed below would be copied before it was built.
const std::vector<const char*> HOVER = {"up", "over"};
const std::vector<const char*> MENU_BUTTON = {"up", "down", "disabled", "transition"};

// Paths are relative to the art node, so "uiBar/goldText" starts below the HUD's first child while
// "Settings/High" starts below the StartMenu root. The help screens list no parts and are checked
// through their root labels alone.
const StartupPackage PACKAGES[] = {
    {"data/m1a/levels/objects/StartMenu.art",
     false,
     {},
     {{"PlayButton", Kind::Clip, HOVER},
      {"CreditsButton", Kind::Button, {}},
      {"SettingsButton", Kind::Button, {}},
      {"Settings", Kind::Clip, {}},
      {"Settings/High", Kind::Clip, HOVER},
      {"Settings/Low", Kind::Clip, HOVER},
      {"Settings/Back", Kind::Clip, HOVER}}},
    {"data/m1a/levels/UI_.art",
     true,
     {},
     {{"ui_left", Kind::Clip, {}},
      {"ui_right", Kind::Clip, {}},
      {"ui_top", Kind::Clip, {}},
      {"MessageBox", Kind::Clip, {}},
      {"MessageBox/HelpText", Kind::Text, {}},
      {"MessageBox/HelpBg", Kind::Clip, {}},
      {"uiBar", Kind::Clip, {}},
      {"uiBar/goldText", Kind::Text, {}},
      {"uiBar/glucoseText", Kind::Text, {}},
      {"uiBar/methanolText", Kind::Text, {}},
      {"uiBar/teargasText", Kind::Text, {}},
      {"uiBar/mc_glucoseButton", Kind::Button, {}},
      {"uiBar/mc_methanolButton", Kind::Button, {}},
      {"uiBar/mc_teargasButton", Kind::Button, {}},
      {"Password", Kind::Any, {}},
      {"Password/PasswordText", Kind::Input, {}},
      {"Password/PasswordLabel", Kind::Text, {}},
      {"LevelSelectText", Kind::Clip, {}},
      {"LevelSelectText/dialogText", Kind::Text, {}},
      {"ZovDialogBox", Kind::Any, {}},
      {"BOBUI", Kind::Clip, {}},
      {"TJUI", Kind::Clip, {}},
      {"bobblehead", Kind::Clip, {}},
      {"respInd", Kind::Clip, {"green", "yellow", "red"}},
      {"mc_glucoseHintText", Kind::Clip, {"show", "hide"}},
      {"AudioBtn", Kind::Clip, {"onUp", "onOver", "offUp", "offOver"}},
      {"AudioLbl", Kind::Any, {}},
      {"HelpBtn", Kind::Clip, {"up", "down"}},
      {"HelpLbl", Kind::Any, {}},
      {"PauseBtn", Kind::Clip, MENU_BUTTON},
      {"PauseLbl", Kind::Any, {}},
      {"BackBtn", Kind::Clip, MENU_BUTTON},
      {"mc_playerCover", Kind::Clip, {}}}},
    {"data/m1a/levels/objects/HelpScreens_.art",
     false,
     {"LevelSelect", "Labyrinth", "Glucose", "Methanol", "TearGas", "Synthesis"},
     {}},
    {"data/m1a/levels/objects/PauseMenu_.art",
     false,
     {},
     {{"QuitButton", Kind::Clip, HOVER}, {"ContinueButton", Kind::Clip, HOVER}}},
    {"data/m1a/levels/objects/SynthPause.art",
     false,
     {},
     {{"QuitButton", Kind::Clip, HOVER}, {"ContinueButton", Kind::Clip, HOVER}}},
};

// Each package gets its own fixture and therefore its own Runtime and stage, so a picture holds
// nothing from the package before it.
class StartupArtTest : public ::testing::TestWithParam<StartupPackage> {
  protected:
    void SetUp() override { platform::Files::setAppFolder(QD_TEST_APP_DIR); }
    // The library and the file settings are static state that outlives the fixture, so they are
    // reset here even after a failed ASSERT.
    void TearDown() override {
        platform::ArtLibrary::reset();
        platform::Files::reset();
    }
    platform::Runtime rt;
};

// A failed ASSERT ends the package's test before its picture is written, while a failed EXPECT
// still lets the rendering go ahead. A missing label therefore leaves a picture to look at, but a
// missing part does not.
TEST_P(StartupArtTest, CarriesTheNamesTheScreensLookUp) {
    const StartupPackage& p = GetParam();
    std::string error;
    auto pkg = ArtPackage::loadFile(p.url, &error);
    ASSERT_TRUE(pkg) << p.url << ": " << error;
    // Starts at the root and moves down one level only for the HUD. Label checks and rendering go
    // on using pkg->root().
    std::shared_ptr<Container> art = pkg->root();
    ASSERT_TRUE(art);
    if (p.artIsFirstChild) {
        // Calling front() on an empty list is undefined, so this check must come before it.
        ASSERT_FALSE(art->children().empty());
        art = std::dynamic_pointer_cast<Container>(art->children().front());
        ASSERT_TRUE(art) << "the first child of the main clip is not a container";
    }
    for (const char* label : p.rootLabels) {
        EXPECT_TRUE(pkg->root()->hasLabel(label)) << label;
    }
    for (const Named& n : p.named) {
        NodePtr node = find(art, n.path);
        ASSERT_TRUE(node) << p.url << ": no " << n.path;
        auto text = std::dynamic_pointer_cast<platform::TextField>(node);
        switch (n.kind) {
            // Being found is enough for this kind; the node's type is left open.
            case Kind::Any:
                break;
            case Kind::Clip: {
                auto clip = std::dynamic_pointer_cast<Clip>(node);
                ASSERT_TRUE(clip) << n.path << " is not a clip";
                for (const char* label : n.labels)
                    EXPECT_TRUE(clip->hasLabel(label)) << n.path << " lacks " << label;
                break;
            }
            case Kind::Button:
                EXPECT_TRUE(std::dynamic_pointer_cast<platform::SimpleButton>(node)) << n.path;
                break;
            case Kind::Text:
                ASSERT_TRUE(text) << n.path << " is not a text field";
                // Both text kinds are TextField nodes, so the type value is what tells a display
                // field from one the player types into.
                EXPECT_EQ(text->type(), platform::TextField::Type::Dynamic) << n.path;
                break;
            case Kind::Input:
                ASSERT_TRUE(text) << n.path << " is not a text field";
                EXPECT_EQ(text->type(), platform::TextField::Type::Input) << n.path;
                break;
        }
    }

    // The whole root is shown, not just the art node, and it is on the stage before the strips are
    // put in below it.
    rt.stage().addChild(pkg->root());
    if (p.artIsFirstChild) {
        // Show the frame pieces where the HUD puts them: into strips, at x -380.
        for (const auto& [piece, stripX] :
             {std::pair{"ui_top", 324.0}, {"ui_left", 324.0}, {"ui_right", 1394.0}}) {
            // The part loop above has already required these three names, as they are listed for
            // the one package that sets the flag.
            NodePtr node = art->getChildByName(piece);
            auto strip = platform::make<Container>();
            strip->setX(stripX);
            // Inserting at index 0 moves earlier strips up, so after the loop the order from index
            // 0 is ui_right, ui_left, ui_top.
            rt.stage().addChildAt(strip, 0);
            strip->addChild(node);
            // The offset adds to the strip's own x: 324 - 380 puts the top and left pieces at -56,
            // and 1394 - 380 puts the right one at 1014.
            node->setX(-380);
        }
    }
    platform::Renderer renderer(0x000000);
    renderer.render(rt.stage());
    std::filesystem::create_directories(QD_TEST_ARTIFACTS);
    // The "startup-" prefix added below keeps these pictures apart from the "screens-" ones
    // written to the same folder.
    std::string file = std::filesystem::path(p.url).stem().string();
    platform::writePng(renderer.image(), std::string(QD_TEST_ARTIFACTS) + "/startup-" + file + ".png");
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupArtTest, ::testing::ValuesIn(PACKAGES),
                         [](const ::testing::TestParamInfo<StartupPackage>& info) {
                             // The stem becomes the test's name suffix, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             std::string name = std::filesystem::path(info.param.url).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The menu buttons' "transition" run must come to rest on a frame labelled
// "up", where the HUD stops it; a run that never gets there would leave the
// button animating for ever.
TEST(StartupArtMenuButtonTest, TransitionRunsOntoUp) {
    // A plain TEST has no fixture, so the folder is set here and the resets stand at the end of
    // the body.
    platform::Files::setAppFolder(QD_TEST_APP_DIR);
    platform::Runtime rt;
    auto pkg = ArtPackage::loadFile("data/m1a/levels/UI_.art");
    ASSERT_TRUE(pkg);
    auto art = std::dynamic_pointer_cast<Container>(pkg->root()->children().front());
    ASSERT_TRUE(art);
    for (const char* name : {"PauseBtn", "BackBtn"}) {
        auto button = std::dynamic_pointer_cast<Clip>(art->getChildByName(name));
        ASSERT_TRUE(button) << name;
        // The result is asserted, so a button without this label stops the test here instead of
        // being stepped through other frames.
        ASSERT_TRUE(button->gotoAndPlay(std::string_view("transition")));
        bool reachedUp = false;
        // Allows totalFrames() + 1 steps, so a 10-frame clip gets up to 11. That is enough to pass
        // each frame once, and it keeps a run that never reaches the label from looping for ever.
        for (int frame = 0; frame <= button->totalFrames() && !reachedUp; ++frame) {
            // The button is never put on this stage, so the loop relies on runFrame() to advance
            // it. The label is read after the step, which means the starting frame does not count.
            rt.runFrame();
            reachedUp = button->currentFrameLabel() == "up";
        }
        EXPECT_TRUE(reachedUp) << name;
    }
    platform::ArtLibrary::reset();
    platform::Files::reset();
}

}  // namespace
}  // namespace game
