// The art packages loaded after start-up (the credits and the three profile
// screens), read as the screens read them: the first child of each package's
// main clip is the screen's art and carries every name the screen looks up.
// A rendering of each goes to the test artifacts for a look by eye.

#include <gtest/gtest.h>

#include "game/data/ArtPath.hpp"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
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

using platform::Clip;
using platform::Container;
using platform::NodePtr;

// Each entry of PACKAGES becomes one test that loads an art file, takes the first child of its
// root clip and checks the listed paths below it for node type, labels, frame count and child
// count. The table is filled by slots(), containers() and plus() during static initialisation,
// before a test runs. The fixture sets the app folder ahead of the load and resets the shared
// library and file state afterwards. Once the names are checked, the root goes onto the fixture's
// stage and a single render of that stage is written as a PNG.
NodePtr find(const std::shared_ptr<Container>& from, const std::string& path) { return test::findPart(from, path); }

enum class Kind { Clip, Button, Text, Input };

// Entries are filled by position, and the defaults let a bare {path, kind} ask for the node type
// alone. {"Credits", Kind::Clip, {}, 1, 4} reads as no labels, at least 1 frame and exactly 4
// children.
struct Named {
    std::string path;
    Kind kind;
    std::vector<std::string> labels = {};  // clips: labels the screen goes to
    int minFrames = 1;                     // clips: frames the screen goes to by number
    // An exact count, unlike minFrames, which is a lower bound; 0 turns the check off.
    int children = 0;                      // clips whose children the screen walks
};

// The url's file stem also names the test and its picture, so two entries must not share a stem.
struct ScreenPackage {
    const char* url;
    std::vector<Named> named;
};

// Gives 4 entries without the name field and 8 with it, each slot directly followed by its own
// profile_name.
std::vector<Named> slots(bool withNameField) {
    std::vector<Named> out;
    for (int n = 1; n <= 4; ++n) {
        const std::string slot = "mc_slot_" + std::to_string(n);
        // The 5 lands in minFrames, so a slot clip with 5 or more frames passes.
        out.push_back({slot, Kind::Clip, {}, 5});
        if (withNameField) out.push_back({slot + "/profile_name", Kind::Text});
    }
    return out;
}

// The first list is taken by value because it is extended and handed back; its entries stay ahead
// of those of b and are checked first.
std::vector<Named> plus(std::vector<Named> a, const std::vector<Named>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Named> containers() {
    std::vector<Named> out;
    for (int n = 1; n <= 4; ++n) {
        const std::string box = "mc_container_" + std::to_string(n);
        out.push_back({box, Kind::Clip, {"selected", "unselected"}});
        out.push_back({box + "/mc_image", Kind::Clip, {}, 4});
    }
    return out;
}

const ScreenPackage PACKAGES[] = {
    {"data/m1a/levels/Credits_.art",
     {{"BackButton", Kind::Clip, {"up", "over"}},
      {"Credits", Kind::Clip, {}, 1, 4},
      {"Background", Kind::Clip, {}, 1, 3}}},
    {"data/m1a/levels/objects/_ProfileState.art",
     plus(slots(false),
          {{"b_back_btn", Kind::Button}, {"b_delete_btn", Kind::Button}, {"ti_password", Kind::Input}})},
    {"data/m1a/levels/objects/_DeleteProfileState.art", plus(slots(true), {{"b_back_btn", Kind::Button}})},
    {"data/m1a/levels/objects/_NewGameState.art",
     plus(containers(),
          {{"tf_profile_name", Kind::Input}, {"b_back_btn", Kind::Button}, {"b_accept_btn", Kind::Button}})},
};

// A fresh fixture is built for each package, so no stage content carries over. As a member, rt
// exists before SetUp runs and is destroyed after TearDown.
class ScreenArtTest : public ::testing::TestWithParam<ScreenPackage> {
  protected:
    void SetUp() override { platform::Files::setAppFolder(QD_TEST_APP_DIR); }
    // Runs even when a failed ASSERT has left the test body early, so the static state is reset
    // before the next package.
    void TearDown() override {
        platform::ArtLibrary::reset();
        platform::Files::reset();
    }
    platform::Runtime rt;
};

TEST_P(ScreenArtTest, CarriesTheNamesTheScreensLookUp) {
    const ScreenPackage& p = GetParam();
    std::string error;
    auto pkg = platform::ArtPackage::loadFile(p.url, &error);
    ASSERT_TRUE(pkg) << p.url << ": " << error;
    // The null check has to come first, and getChildAt(0) below needs at least one child.
    ASSERT_TRUE(pkg->root() && pkg->root()->numChildren() > 0);
    auto art = std::dynamic_pointer_cast<Clip>(pkg->root()->getChildAt(0));
    ASSERT_TRUE(art) << "the first child of the main clip is not a clip";
    for (const Named& n : p.named) {
        NodePtr node = find(art, n.path);
        // A missing name ends this package's test, skipping its later names and the picture; the
        // EXPECT checks below record a failure and carry on.
        ASSERT_TRUE(node) << p.url << ": no " << n.path;
        // Cast once here for both text kinds; for clips and buttons the null result is simply not
        // used.
        auto text = std::dynamic_pointer_cast<platform::TextField>(node);
        switch (n.kind) {
            case Kind::Clip: {
                auto clip = std::dynamic_pointer_cast<Clip>(node);
                ASSERT_TRUE(clip) << n.path << " is not a clip";
                for (const std::string& label : n.labels)
                    EXPECT_TRUE(clip->hasLabel(label)) << n.path << " lacks " << label;
                EXPECT_GE(clip->totalFrames(), n.minFrames) << n.path;
                if (n.children) {
                    EXPECT_EQ(clip->numChildren(), n.children) << n.path;
                }
                break;
            }
            case Kind::Button:
                EXPECT_TRUE(std::dynamic_pointer_cast<platform::SimpleButton>(node)) << n.path;
                break;
            case Kind::Text:
                ASSERT_TRUE(text) << n.path << " is not a text field";
                EXPECT_EQ(text->type(), platform::TextField::Type::Dynamic) << n.path;
                break;
            case Kind::Input:
                ASSERT_TRUE(text) << n.path << " is not a text field";
                EXPECT_EQ(text->type(), platform::TextField::Type::Input) << n.path;
                break;
        }
    }
    rt.stage().addChild(pkg->root());
    platform::Renderer renderer(0x000000);
    renderer.render(rt.stage());
    std::filesystem::create_directories(QD_TEST_ARTIFACTS);
    // "data/m1a/levels/Credits_.art" has the stem "Credits_", which gives the picture name
    // screens-Credits_.png.
    const std::string file = std::filesystem::path(p.url).stem().string();
    platform::writePng(renderer.image(), std::string(QD_TEST_ARTIFACTS) + "/screens-" + file + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenArtTest, ::testing::ValuesIn(PACKAGES),
                         [](const ::testing::TestParamInfo<ScreenPackage>& info) {
                             std::string name = std::filesystem::path(info.param.url).stem().string();
                             // Test names may hold only letters, digits and underscores. The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace game
