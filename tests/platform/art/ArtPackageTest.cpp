/*
 * Tests art packages from their XML text to the clips on screen. Most tests load the generated
 * sample package or parse a short inline one, make clips from its symbols, run frames and check
 * what the clips show. Others cover the shared library that loaded packages join, the caches kept
 * between scenes, and rendering to pixels. The last part feeds a table of broken packages to the
 * loader and expects each to be refused with a reason. The library, the log sink, the application
 * folder and the scene caches are shared static state, so the tests reset them or count relative
 * to what they find.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"
#include "platform/art/ArtPackageReader.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Memory.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"

using namespace platform;

namespace {

// Relative to the application folder, so it resolves only after SetUp has set that folder.
constexpr const char* SAMPLE = "data/test/Sample.art";

// Keeps the runtime's error lines while a test runs.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        // The sink holds a pointer to this object, so the object must stay where it was built, and
        // the destructor has to take the sink out before the list is gone. Messages below error
        // level are dropped, so an empty list says nothing about warnings.
        setLogSink([this](LogLevel level, std::string_view, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~LogCapture() { setLogSink({}); }
    // Matches part of a message, so tests needn't repeat the full wording.
    bool saw(std::string_view part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};

class ArtPackageTest : public ::testing::Test {
  protected:
    void SetUp() override { Files::setAppFolder(QD_TEST_APP_DIR); }
    // Runs while the runtime and the log capture, which are members of the fixture, still exist.
    // The library therefore lets go of its packages before the runtime is destroyed.
    void TearDown() override {
        ArtLibrary::reset();
        Files::reset();
    }
    Runtime rt;
    LogCapture log;
};

// Unnamed children are skipped and equal names fall together, so the result tells which names are
// present, not how many children there are.
std::set<std::string> childNames(const Container& c) {
    std::set<std::string> names;
    for (const NodePtr& n : c.children())
        if (!n->name().empty()) names.insert(n->name());
    return names;
}

TEST_F(ArtPackageTest, GeneratedSampleRoundTrips) {
    auto pkg = ArtPackage::loadFile(SAMPLE);
    ASSERT_TRUE(pkg) << (log.errors.empty() ? "" : log.errors.front());
    EXPECT_EQ(pkg->symbolCount(), 8u);
    for (const char* name : {"Sample_Main", "Vehicle_Res", "Sample_Wheel", "Sample_ButtonUp", "Sample_Actor"})
        EXPECT_TRUE(pkg->hasSymbol(name)) << name;

    auto root = pkg->root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root, pkg->root());  // made once and kept
    EXPECT_EQ(childNames(*root), (std::set<std::string>{"vehicle", "picture", "title", "okBtn"}));

    auto vehicle = std::dynamic_pointer_cast<Clip>(root->getChildByName("vehicle"));
    ASSERT_TRUE(vehicle);
    EXPECT_DOUBLE_EQ(vehicle->x(), 20);
    EXPECT_DOUBLE_EQ(vehicle->y(), 60);
    EXPECT_EQ(vehicle->totalFrames(), 10);
    ASSERT_EQ(vehicle->currentLabels().size(), 3u);
    EXPECT_EQ(vehicle->currentLabels()[1].name, "Run");
    // The wheel is placed on a later frame, so it doesn't exist while the vehicle stands on frame
    // 1. Going to "Run" creates it.
    EXPECT_FALSE(vehicle->getChildByName("wheel"));
    ASSERT_TRUE(vehicle->gotoAndStop("Run"));
    auto wheel = std::dynamic_pointer_cast<Clip>(vehicle->getChildByName("wheel"));
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->totalFrames(), 4);
    EXPECT_TRUE(wheel->isPlaying());  // nested clips play on their own

    // The authored stop on frame 6 holds the vehicle there.
    vehicle->gotoAndPlay(1);
    // Eight steps from frame 1 would lead to frame 9 of 10, so ending on 6 shows the stop at work
    // and not a timeline that ran out or wrapped round.
    for (int i = 0; i < 8; ++i) rt.runFrame();
    EXPECT_EQ(vehicle->currentFrame(), 6);

    auto picture = std::dynamic_pointer_cast<Bitmap>(root->getChildByName("picture"));
    ASSERT_TRUE(picture && picture->bitmapData());
    EXPECT_EQ(picture->bitmapData()->width(), 16);
    // getPixel gives the colour without alpha, so the expected values have six hex digits.
    EXPECT_EQ(picture->bitmapData()->getPixel(1, 1), 0xFF0000u);
    EXPECT_EQ(picture->bitmapData()->getPixel(12, 1), 0x0000FFu);
    auto button = std::dynamic_pointer_cast<SimpleButton>(root->getChildByName("okBtn"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(std::dynamic_pointer_cast<Clip>(button->upState()));
    EXPECT_TRUE(button->overState());
    // The sample gives this button no down look. A state left out stays null and is not filled in
    // from another state.
    EXPECT_FALSE(button->downState());
    EXPECT_TRUE(button->hitTestState());

    auto title = std::dynamic_pointer_cast<TextField>(root->getChildByName("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Sample");
    vehicle->gotoAndStop("Jump");
    auto entry = std::dynamic_pointer_cast<TextField>(vehicle->getChildByName("entry"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type(), TextField::Type::Input);
    EXPECT_EQ(entry->maxChars(), 8);
    EXPECT_EQ(entry->text(), "type here");

    // Each instance is fresh.
    auto a = pkg->makeSymbol("Vehicle_Res");
    auto b = pkg->makeSymbol("Vehicle_Res");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Shapes made from one definition share its drawing until one draws on:
    // then only that one changes.
    const auto firstShape = [](const NodePtr& clip) -> std::pair<std::size_t, std::shared_ptr<Shape>> {
        const auto* c = clip->asContainer();
        for (std::size_t i = 0; c && i < c->children().size(); ++i)
            if (auto shape = std::dynamic_pointer_cast<Shape>(c->children()[i])) return {i, shape};
        return {0, nullptr};
    };
    const auto [shapeIndex, drawnOn] = firstShape(a);
    ASSERT_TRUE(drawnOn);
    // Taken before drawing on, as the size the other instances must keep. The rectangle drawn next
    // reaches from -500 to 500 and encloses the old drawing, so the new width is exactly 1000.
    const auto before = drawnOn->graphics().bounds();
    drawnOn->graphics().beginFill(0xFF0000);
    drawnOn->graphics().drawRect(-500, -500, 1000, 1000);
    drawnOn->graphics().endFill();
    EXPECT_EQ(drawnOn->graphics().bounds()->width, 1000);
    // Checks one instance made before the drawing and one made after it. The second shows that the
    // definition itself wasn't changed.
    for (const NodePtr& other : {NodePtr(b), NodePtr(pkg->makeSymbol("Vehicle_Res"))}) {
        auto shape = std::dynamic_pointer_cast<Shape>(other->asContainer()->children()[shapeIndex]);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->graphics().bounds()->width, before->width);
    }
    a->gotoAndStop("Jump");
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_EQ(a->symbolName(), "Vehicle_Res");
    // A copy is a new instance of the same symbol, not a snapshot. It starts on frame 1 although
    // the clip it came from stands on "Jump", so it lacks that frame's text field.
    auto copy = a->makeCopy();
    EXPECT_EQ(copy->symbolName(), "Vehicle_Res");
    EXPECT_EQ(copy->currentFrame(), 1);
    EXPECT_FALSE(copy->getChildByName("entry"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ArtPackageTest, LabelledArtShowsItsActionAsThePlayingFirstChild) {
    auto pkg = ArtPackage::loadFile(SAMPLE);
    ASSERT_TRUE(pkg);
    auto actor = pkg->makeSymbol("Sample_Actor");
    ASSERT_TRUE(actor);
    EXPECT_FALSE(actor->isPlaying());  // each action's frame holds
    ASSERT_TRUE(actor->gotoAndStop("Fly"));
    // The action's clip is found by position, not by name: it has to be the bottom child of the
    // actor.
    auto fly = std::dynamic_pointer_cast<Clip>(actor->getChildAt(0));
    ASSERT_TRUE(fly);
    EXPECT_EQ(fly->totalFrames(), 6);
    // Five steps take the six-frame clip from frame 1 to its last frame, while the actor itself
    // stays on "Fly".
    for (int i = 0; i < 5; ++i) rt.runFrame();
    EXPECT_EQ(fly->currentFrame(), fly->totalFrames());
    ASSERT_TRUE(actor->gotoAndStop("Death"));
    // Changing the action puts another clip in the first place, and that clip begins at its own
    // frame 1 however far the last one had played.
    auto death = std::dynamic_pointer_cast<Clip>(actor->getChildAt(0));
    ASSERT_TRUE(death);
    EXPECT_EQ(death->totalFrames(), 4);
    EXPECT_EQ(death->currentFrame(), 1);
}

TEST_F(ArtPackageTest, LoadsOnTheNextPostedWorkPhaseAndJoinsTheLibrary) {
    std::vector<std::string> events;
    ArtLoadResult got;
    const auto size = static_cast<std::uint64_t>(Files::size(Folder::App, SAMPLE));
    // Both callbacks refer to locals of this test, so the load has to finish, through runFrame,
    // before the test returns.
    loadArtPackage(
        SAMPLE,
        [&](std::uint64_t loaded, std::uint64_t total) {
            events.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
        },
        [&](const ArtLoadResult& r) {
            events.push_back("complete@" + std::to_string(rt.frameCount()));
            got = r;
        });
    // Nothing may happen inside the call itself: no callback runs and no symbol appears until the
    // next frame.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ArtLibrary::hasSymbol("Vehicle_Res"));
    rt.runFrame();
    const std::string bytes = std::to_string(size);
    // Progress is reported once, with the full size, before completion, and both arrive within the
    // first frame.
    EXPECT_EQ(events, (std::vector<std::string>{"progress " + bytes + "/" + bytes, "complete@1"}));
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.bytes, size);
    // The test never calls ArtLibrary::add, so finding the symbol here shows that loadArtPackage
    // added the package itself.
    auto clip = ArtLibrary::makeSymbol("Vehicle_Res");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 10);

    // A package that is not there completes too, with the reason and nothing else.
    ArtLoadResult missing;
    bool progressed = false;
    loadArtPackage(
        "data/test/Nothing.art", [&](std::uint64_t, std::uint64_t) { progressed = true; },
        [&](const ArtLoadResult& r) { missing = r; });
    rt.runFrame();
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(progressed);
    EXPECT_NE(missing.error.find("not found"), std::string::npos);
    // Only the sample is in the library. The failed load must not leave an empty package behind.
    EXPECT_EQ(ArtLibrary::packages().size(), 1u);
}

TEST_F(ArtPackageTest, ReleaseStopsItsClipsAndDropsItsSymbols) {
    auto pkg = ArtPackage::loadFile(SAMPLE);
    ASSERT_TRUE(pkg);
    ArtLibrary::add(pkg);
    auto vehicle = ArtLibrary::makeSymbol("Vehicle_Res");
    ASSERT_TRUE(vehicle);
    vehicle->gotoAndPlay("Run");
    auto wheel = std::dynamic_pointer_cast<Clip>(vehicle->getChildByName("wheel"));
    ASSERT_TRUE(wheel && wheel->isPlaying());

    ArtLibrary::release(pkg);
    EXPECT_FALSE(vehicle->isPlaying());
    EXPECT_FALSE(wheel->isPlaying());
    rt.runFrame();
    // "Run" is frame 4 and the frame just run didn't move the vehicle on. The nested wheel must be
    // stopped too, as it has a timeline of its own.
    EXPECT_EQ(vehicle->currentFrame(), 4);
    EXPECT_EQ(wheel->currentFrame(), 1);
    EXPECT_FALSE(pkg->hasSymbol("Vehicle_Res"));
    EXPECT_FALSE(pkg->root());

    // Asking for a symbol nobody has is reported, not fatal.
    EXPECT_FALSE(pkg->makeSymbol("Vehicle_Res"));
    EXPECT_TRUE(log.saw("has no symbol \"Vehicle_Res\""));
    EXPECT_FALSE(ArtLibrary::makeSymbol("Vehicle_Res"));
    EXPECT_TRUE(log.saw("no loaded art package has the symbol \"Vehicle_Res\""));
    // What the caller holds stays usable.
    EXPECT_TRUE(vehicle->gotoAndStop("Jump"));
    // The text field belongs to the "Jump" frame and is created only now, after the release. The
    // clip must therefore still reach its definition although the package no longer offers the
    // symbol.
    EXPECT_TRUE(vehicle->getChildByName("entry"));
}

// A scene taken down leaves nothing in the caches that serve every scene but
// what is still shown: the drawings of the shapes nobody shows, the records
// of the clips gone and the outline forms go; what is made again looks the same.
TEST_F(ArtPackageTest, LettingGoOfTheSceneCachesKeepsOnlyWhatIsShown) {
    const std::string text = R"(<art version="1">
      <symbol name="Lamp" frames="2"><circle name="glow" cx="10" cy="10" r="6" fill="#FFD040" stroke="#202020"/></symbol>
      <symbol name="Crate"><rect name="box" x="2" y="3" w="30" h="20" fill="#C08020"/></symbol>
      </art>)";
    auto pkg = ArtPackage::parse(text, "inline.art");
    ASSERT_TRUE(pkg) << (log.errors.empty() ? "" : log.errors.front());
    ArtLibrary::add(pkg);
    const auto drawingOf = [](const std::shared_ptr<Clip>& clip, const char* name) -> const Graphics& {
        return clip->getChildByName(name)->graphics();
    };
    // The drawings and outline forms are shared by the whole process. Clearing them first and
    // counting drawings from the number left keeps the test independent of the tests run before
    // it.
    letGoOfSceneCaches();  // what earlier tests left
    const std::size_t drawingsBefore = keptShapeDrawings();

    std::shared_ptr<Clip> shown = pkg->makeSymbol("Lamp");
    std::vector<std::shared_ptr<Clip>> gone;
    for (int i = 0; i < 10; ++i) gone.push_back(pkg->makeSymbol("Crate"));
    // This reference points into the first crate and dangles once the list is cleared, so the
    // revision and bounds needed later are copied out now.
    const Graphics& crate = drawingOf(gone.front(), "box");
    const std::uint64_t crateRevision = crate.revision();
    const std::optional<Rect> crateBounds = crate.bounds();
    // Asking both shapes for their outlines also makes sure that the cache holds at least two
    // forms for the later call to drop.
    ASSERT_TRUE(crateBounds && drawingOf(shown, "glow").outline() && crate.outline());
    // Ten crates share one drawing and the lamp has another, so only two are added. Records are
    // kept per clip instead: 1 lamp + 10 crates = 11.
    EXPECT_EQ(keptShapeDrawings(), drawingsBefore + 2);
    EXPECT_EQ(pkg->instanceRecords(), 11u);
    EXPECT_GE(Graphics::outlineFormCount(), 2u);
    const std::uint64_t glowKey = drawingOf(shown, "glow").outline()->key;
    gone.clear();

    letGoOfSceneCaches();
    EXPECT_EQ(keptShapeDrawings(), drawingsBefore + 1) << "the crate's drawing is let go";
    EXPECT_EQ(pkg->instanceRecords(), 1u) << "the records of the crates gone are let go";
    EXPECT_EQ(Graphics::outlineFormCount(), 0u);
    // The lamp shown keeps its drawing, so a new lamp shares it.
    const std::shared_ptr<Clip> second = pkg->makeSymbol("Lamp");
    // An equal revision means that both lamps use the same drawing. Further down, the crate made
    // again has a different revision but equal bounds: drawn anew, with the same extent.
    EXPECT_EQ(drawingOf(second, "glow").revision(), drawingOf(shown, "glow").revision());
    // The form was dropped from the cache, yet building it again must give the same key for an
    // unchanged drawing.
    EXPECT_EQ(drawingOf(shown, "glow").outline()->key, glowKey);
    // A crate made again is drawn again, alike.
    const std::shared_ptr<Clip> again = pkg->makeSymbol("Crate");
    EXPECT_NE(drawingOf(again, "box").revision(), crateRevision);
    EXPECT_EQ(drawingOf(again, "box").bounds(), crateBounds);
    EXPECT_EQ(keptShapeDrawings(), drawingsBefore + 2);
    // The records still reach the clips shown: releasing stops them.
    ASSERT_TRUE(shown->isPlaying());
    ArtLibrary::release(pkg);
    EXPECT_FALSE(shown->isPlaying());
}

TEST_F(ArtPackageTest, ApplicationLibraryServesTheGamesOwnSymbolsFirst) {
    ASSERT_TRUE(ArtLibrary::loadApplicationLibrary());
    auto loader = ArtLibrary::makeSymbol("GlimwickLoader");
    ASSERT_TRUE(loader);
    auto holder = std::dynamic_pointer_cast<Container>(loader->getChildByName("mc_loader"));
    ASSERT_TRUE(holder);
    auto bar = std::dynamic_pointer_cast<Clip>(holder->getChildByName("mc_loaderBar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->totalFrames(), 100);
    EXPECT_FALSE(bar->isPlaying());
    EXPECT_TRUE(bar->gotoAndStop(42));
    EXPECT_TRUE(ArtLibrary::makeSymbol("borderBox"));

    // A loaded package with a symbol of the same name does not shadow the library's.
    auto sample = ArtPackage::loadFile(SAMPLE);
    ASSERT_TRUE(sample);
    ArtLibrary::add(sample);
    // Compares the definitions and not made clips, since makeSymbol gives a new instance on each
    // call.
    EXPECT_EQ(ArtLibrary::findSymbol("GlimwickLoader"),
              ArtLibrary::applicationLibrary()->findSymbol("GlimwickLoader"));
    EXPECT_TRUE(ArtLibrary::makeSymbol("Sample_Wheel"));
}

TEST_F(ArtPackageTest, ScreenshotShowsThePlaceholderArt) {
    auto pkg = ArtPackage::loadFile(SAMPLE);
    ASSERT_TRUE(pkg);
    auto root = pkg->root();
    // The offset of 100 returns in the pixel positions below, written as root offset + child's
    // place + point inside the child. For the vehicle's box, x is 100 + 20 + 110 = 230.
    root->setPosition(100, 100);
    rt.stage().addChild(root);
    Renderer renderer;
    const auto png = encodePng(renderer.render(rt.stage()));
    ASSERT_TRUE(png);
    std::filesystem::create_directories(QD_TEST_ARTIFACTS);
    // Written for people to look at. The checks use the encoded bytes in memory, so they also
    // cover encoding and decoding.
    writePng(renderer.image(), std::string(QD_TEST_ARTIFACTS) + "/art-sample.png");

    auto shot = decodePng(*png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixel(50, 50), 0xFFFFFFu);                         // the stage
    EXPECT_EQ(shot->getPixel(100 + 390, 100 + 290), 0x204060u);           // the main box
    EXPECT_EQ(shot->getPixel(100 + 20 + 110, 100 + 60 + 70), 0xC08020u);  // the vehicle's box
    EXPECT_EQ(shot->getPixel(100 + 300 + 2, 100 + 200 + 2), 0xFF0000u);   // the picture's quarters
    EXPECT_EQ(shot->getPixel(100 + 300 + 12, 100 + 200 + 2), 0x0000FFu);
    EXPECT_EQ(shot->getPixel(100 + 300 + 40, 100 + 40 + 25), 0x2E8B57u);  // the button's up look
    // The title's white letters on the main box.
    int ink = 0;
    for (int y = 120; y < 144; ++y)
        for (int x = 260; x < 460; ++x)
            if ((shot->getPixel(x, y) & 0xF0F0F0) == 0xF0F0F0) ++ink;
    // A low threshold out of 24 * 200 = 4800 pixels, because the exact number depends on how the
    // letters are drawn.
    EXPECT_GT(ink, 30);
}

TEST_F(ArtPackageTest, ElementsCarryTheirPlacementStartFrameAndPaint) {
    const std::string text = R"(<art version="1" main="M">
      <symbol name="Lamp" frames="3"><label frame="2" name="On"/></symbol>
      <symbol name="M">
        <path name="frame" d="M 0 0 L 100 0 L 100 100 L 0 100 Z M 25 25 L 75 25 L 75 75 L 25 75 Z" fill="#FF0000"/>
        <use name="lamp" symbol="Lamp" x="5" y="-6" scaleX="-2" scaleY="0.5" rotation="270" alpha="0.25"
             visible="0" tint="#FF8000" tintAmount="0.5" frame="On" stopped="1"/>
        <use name="free" symbol="Lamp" frame="3"/>
      </symbol></art>)";
    auto pkg = ArtPackage::parse(text, "inline.art");
    ASSERT_TRUE(pkg) << (log.errors.empty() ? "" : log.errors.front());
    auto root = pkg->root();
    rt.stage().addChild(root);

    auto lamp = std::dynamic_pointer_cast<Clip>(root->getChildByName("lamp"));
    ASSERT_TRUE(lamp);
    EXPECT_DOUBLE_EQ(lamp->x(), 5);
    EXPECT_DOUBLE_EQ(lamp->y(), -6);
    EXPECT_DOUBLE_EQ(lamp->scaleX(), -2);
    EXPECT_DOUBLE_EQ(lamp->scaleY(), 0.5);
    // Rotation is reported between -180 and 180, so the 270 in the text reads back as -90.
    EXPECT_DOUBLE_EQ(lamp->rotation(), -90);
    EXPECT_DOUBLE_EQ(lamp->alpha(), 0.25);
    EXPECT_FALSE(lamp->visible());
    // A tint of amount 0.5 keeps 1 - 0.5 of the own colour and adds half of the tint: red 255 *
    // 0.5 = 127.5, rounded to 128, and green 128 * 0.5 = 64.
    EXPECT_DOUBLE_EQ(lamp->colorTransform().redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(lamp->colorTransform().redOffset, 128);
    EXPECT_DOUBLE_EQ(lamp->colorTransform().greenOffset, 64);
    // The start frame may be a label, here "On" on frame 2, or a number, as for the other lamp.
    EXPECT_EQ(lamp->currentFrame(), 2);
    EXPECT_FALSE(lamp->isPlaying());
    auto free = std::dynamic_pointer_cast<Clip>(root->getChildByName("free"));
    ASSERT_TRUE(free);
    EXPECT_EQ(free->currentFrame(), 3);
    EXPECT_TRUE(free->isPlaying());
    rt.runFrame();
    // That lamp started on the last of three frames, so one step wraps it to frame 1. The stopped
    // lamp stays where it was placed.
    EXPECT_EQ(free->currentFrame(), 1);
    EXPECT_EQ(lamp->currentFrame(), 2);

    // Two subpaths of one fill leave a hole.
    NodePtr frame = root->getChildByName("frame");
    ASSERT_TRUE(frame);
    // Both squares run in the same direction, so the hole comes from even-odd filling; a nonzero
    // winding rule would fill the middle. Passing true tests the drawn shape, since the bounding
    // box would also contain (50, 50).
    EXPECT_TRUE(frame->hitTestPoint(10, 10, true));
    EXPECT_FALSE(frame->hitTestPoint(50, 50, true));
    EXPECT_EQ(frame->getBounds(nullptr), (Rect{0, 0, 100, 100}));
}

// Broken packages: each is refused whole, with a logged reason, and no crash.
struct CorruptCase {
    const char* what;
    const char* fixture;  // a file under tests/fixtures/art, or null for `text`
    std::string text;
    // Part of the expected error message. It ties each case to its own fault, so a package refused
    // for some other reason fails the test.
    const char* reason;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to name the case in its
// output. It has to stay in the namespace of CorruptCase.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.what;
}

// Builds symbols that each contain the next, the last one being empty: chain(3) gives S0 holding
// S1 holding S2. The nesting is as deep as the length.
std::string chain(int length) {
    std::string s = "<art version=\"1\">";
    for (int i = 0; i < length; ++i) {
        s += "<symbol name=\"S" + std::to_string(i) + "\">";
        if (i + 1 < length) s += "<use symbol=\"S" + std::to_string(i + 1) + "\"/>";
        s += "</symbol>";
    }
    return s + "</art>";
}

// Each symbol uses the next one four times, so a short text grows enormously when expanded. With
// length 12 the first symbol holds 4^11 = 4194304 rectangles, far over the limit, though nesting
// only 12 deep.
std::string doubling(int length) {
    std::string s = "<art version=\"1\">";
    for (int i = 0; i < length; ++i) {
        s += "<symbol name=\"D" + std::to_string(i) + "\">";
        if (i + 1 < length)
            for (int k = 0; k < 4; ++k) s += "<use symbol=\"D" + std::to_string(i + 1) + "\"/>";
        else
            s += "<rect w=\"1\" h=\"1\"/>";
        s += "</symbol>";
    }
    return s + "</art>";
}

class CorruptPackage : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptPackage, IsRefusedWithALoggedReason) {
    const CorruptCase& c = GetParam();
    Runtime rt;
    LogCapture log;
    Files::setAppFolder(QD_TEST_FIXTURES);
    std::shared_ptr<ArtPackage> pkg;
    std::string error;
    // A case with a fixture goes through loadFile, the others straight through parse. Both report
    // in the same way, so the checks are shared.
    if (c.fixture)
        pkg = ArtPackage::loadFile(std::string("art/") + c.fixture, &error);
    else
        pkg = ArtPackage::parse(c.text, "art/inline.art", &error);
    // This suite has no TearDown, so the application folder is put back here, before the checks.
    Files::reset();
    EXPECT_FALSE(pkg);
    // The reason must reach the caller through the error string, and the refusal must also be
    // logged.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(log.saw("is refused")) << error;
}

// Leaves the symbol and the root open, so each case adds its faulty element and closes both. The
// three frames matter: "2-4" and frame 9 lie past the end, while "3-2" lies inside and fails only
// for its order.
const std::string MINI = "<art version=\"1\" main=\"M\"><symbol name=\"M\" frames=\"3\">";

// Each text should hold a single fault, or the refusal may name another one. In "missing start
// frame", for example, M2 is defined after its use, so the symbol is found and only its frame
// "Run" is lacking. Cases without a fixture pass nullptr and give their text instead; the empty
// one is parsed as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, CorruptPackage,
    ::testing::Values(
        CorruptCase{"truncated", "truncated.art", "", "not well-formed XML"},
        CorruptCase{"wrong root", "wrong_root.art", "", "not <art>"},
        CorruptCase{"unknown element", "unknown_element.art", "", "unknown element"},
        CorruptCase{"missing picture", "missing_png.art", "", "is missing"},
        CorruptCase{"symbols in a loop", "self_nesting.art", "", "contains itself"},
        CorruptCase{"absent file", "no_such_file.art", "", "not found"},
        CorruptCase{"empty", nullptr, "", "not well-formed XML"},
        CorruptCase{"future version", nullptr, "<art version=\"2\"/>", "version 2"},
        CorruptCase{"span past the end", nullptr,
                    MINI + "<rect w=\"1\" h=\"1\" frames=\"2-4\"/></symbol></art>", "bad \"frames\""},
        CorruptCase{"reversed span", nullptr, MINI + "<rect w=\"1\" h=\"1\" frames=\"3-2\"/></symbol></art>",
                    "bad \"frames\""},
        CorruptCase{"label past the end", nullptr, MINI + "<label frame=\"9\" name=\"X\"/></symbol></art>",
                    "bad whole number"},
        CorruptCase{"unknown attribute", nullptr,
                    MINI + "<rect w=\"1\" h=\"1\" colour=\"#FF0000\"/></symbol></art>",
                    "unknown attribute \"colour\""},
        CorruptCase{"not a number", nullptr, MINI + "<rect w=\"nan\" h=\"1\"/></symbol></art>", "bad number"},
        CorruptCase{"huge number", nullptr, MINI + "<rect w=\"1e300\" h=\"1\"/></symbol></art>",
                    "bad number"},
        CorruptCase{"bad colour", nullptr, MINI + "<rect w=\"1\" h=\"1\" fill=\"red\"/></symbol></art>",
                    "bad colour"},
        CorruptCase{"missing symbol", nullptr, MINI + "<use symbol=\"Ghost\"/></symbol></art>",
                    "no symbol \"Ghost\""},
        CorruptCase{"missing start frame", nullptr,
                    MINI + "<use symbol=\"M2\" frame=\"Run\"/></symbol><symbol name=\"M2\"/></art>",
                    "has no frame \"Run\""},
        CorruptCase{"missing main", nullptr, "<art version=\"1\" main=\"Nope\"/>", "main symbol"},
        CorruptCase{"twice defined", nullptr,
                    "<art version=\"1\"><symbol name=\"A\"/><symbol name=\"A\"/></art>", "defined twice"},
        CorruptCase{"picture outside the folder", nullptr,
                    MINI + "<bitmap src=\"../../secret.png\"/></symbol></art>",
                    "outside the application folder"},
        CorruptCase{"path without a start", nullptr,
                    MINI + "<path d=\"L 1 1\" fill=\"#000000\"/></symbol></art>", "must start with M"},
        CorruptCase{"nesting too deep", nullptr, chain(40), "nest more than"},
        CorruptCase{"too many nodes", nullptr, doubling(12), "more than 100000 nodes"},
        CorruptCase{"stray text", nullptr, MINI + "hello</symbol></art>", "stray text"}));

}  // namespace
