/*
 * Checks partial repainting by changing a scene step by step and comparing pixels after each
 * frame. The damage and direct text tests drive a pair of renderers over one stage, and also read
 * what fraction of the stage was painted, so that a correct but wasteful repaint fails too. The
 * settled stage tests use one renderer and read how much it listed, which tells an idle frame from
 * a busy one. Order matters throughout: a scene is drawn until it settles before a change to it is
 * measured.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "support/RendererPair.hpp"
#include "support/Shapes.hpp"

using namespace platform;

namespace {

using testsupport::differingPixels;
using testsupport::filledBox;
using testsupport::softDisc;

// Bands three rows tall start at every eighth row, so a bitmap has detail that shows a misplaced
// or badly scaled repaint. With h = 90 there are twelve, and the last starts at 88 and would end
// at 91, past the bottom edge.
std::shared_ptr<BitmapData> stripes(int w, int h) {
    auto data = BitmapData::create(w, h, true, 0xFF3060A0);
    for (int y = 0; y < h; y += 8) data->fillRect({0, double(y), double(w), 3}, 0x80E0C040);
    return data;
}

// Two renderers watch one stage: one paints again only what changed, the
// other everything, every frame. Both keep the pictures of still shapes
// alike, so their pictures must agree to the bit after every change.
class DamageTest : public ::testing::Test {
  protected:
    // The order of the addChild calls is the drawing order, and a later step relies on it: the
    // plate goes in first, so getChildAt(0) finds it.
    void SetUp() override {
        // A plate of whole-pixel rectangles under everything, as a HUD has.
        auto plate = make<Shape>();
        plate->graphics().beginFill(0x283848);
        plate->graphics().drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
        plate->graphics().endFill();
        plate->graphics().beginFill(0x405060, 0.5);
        plate->graphics().drawRect(40, 40, 600, 500);
        plate->graphics().endFill();
        stage->addChild(plate);
        // Too big to keep (its box is more than a stage), with soft edges:
        // painted whole wherever it is touched.
        big = make<Shape>();
        big->graphics().beginFill(0x70A050, 0.6);
        big->graphics().drawEllipse(0, 0, 1400, 565);
        big->graphics().endFill();
        // The fractions put the edges between pixels. The box ends at 120.25 + 565 = 685.25, just
        // above the masked box that starts at 690.
        big->setPosition(60.5, 120.25);
        stage->addChild(big);
        picture = make<Bitmap>(stripes(300, 200));
        picture->setPosition(500, 300);
        stage->addChild(picture);
        scaled = make<Bitmap>(stripes(400, 300));
        scaled->setPosition(120.5, 80.5);
        // Half size makes the 400 x 300 bitmap cover 200 x 150, so its pixels are resampled,
        // unlike those of the picture above.
        scaled->setScaleX(0.5);
        scaled->setScaleY(0.5);
        stage->addChild(scaled);
        group = make<Container>();
        // The group has an alpha of its own on top of its discs' alphas, so a change to one disc
        // has to be blended through both.
        group->setAlpha(0.8);
        stage->addChild(group);
        for (int i = 0; i < 6; ++i) {
            // Centres run from x = 150 to 701.5 in steps of 110.3, and odd discs sit 37.5 lower at
            // half alpha. The product is taken before the &, which keeps the colour within 24
            // bits.
            discs.push_back(softDisc(150 + i * 110.3, 400 + (i % 2) * 37.5, 30 + i * 3,
                                     0x204080 * (i + 1) & 0xFFFFFF, i % 2 ? 0.5 : 1));
            group->addChild(discs.back());
        }
        label = make<TextField>();
        label->setPosition(700, 60);
        label->setWidth(260);
        label->setHeight(40);
        label->setText("Gold 0 / 48");
        stage->addChild(label);
        // Below the big shape: what lies under a mask is painted every frame.
        masked = filledBox(820, 690, 150, 70, 0xC04020);
        auto mask = softDisc(880, 725, 30, 0x000000, 1);
        stage->addChild(masked);
        stage->addChild(mask);
        // The mask is a child of the stage as well as the mask of the box, so moving it later is
        // an ordinary change of a node.
        masked->setMask(mask);
        maskShape = mask;
        // A frame round the stage over everything, as the HUD's border is.
        auto border = make<Shape>();
        border->graphics().beginFill(0x3A2A1A);
        border->graphics().moveTo(0, 0);
        border->graphics().lineTo(STAGE_WIDTH, 0);
        border->graphics().lineTo(STAGE_WIDTH, STAGE_HEIGHT);
        border->graphics().lineTo(0, STAGE_HEIGHT);
        // A second outline in the same fill makes the hole. It runs the same way round as the
        // outer one, so the hole needs even-odd filling: by a non-zero winding rule the border
        // would cover the whole stage.
        border->graphics().moveTo(6, 6);
        border->graphics().lineTo(STAGE_WIDTH - 6, 6);
        border->graphics().lineTo(STAGE_WIDTH - 6, STAGE_HEIGHT - 6);
        border->graphics().lineTo(6, STAGE_HEIGHT - 6);
        border->graphics().endFill();
        stage->addChild(border);
    }

    void frame(const std::string& what) { pair.frame(*stage, what); }

    std::shared_ptr<Stage> stage = make<Stage>();
    // Handles to the nodes that the steps change after SetUp has built the scene.
    std::shared_ptr<Shape> big, maskShape, masked;
    std::shared_ptr<Bitmap> picture, scaled;
    std::shared_ptr<Container> group;
    std::vector<std::shared_ptr<Shape>> discs;
    std::shared_ptr<TextField> label;
    testsupport::RendererPair pair;
    // Short names into the pair. They must stay declared after it, because members are initialised
    // in the order of their declaration.
    Renderer& damaged = pair.damaged;
    Renderer& everything = pair.everything;
};

TEST_F(DamageTest, PaintingOnlyWhatChangedGivesThePixelsOfPaintingEverything) {
    // The steps build on each other: each starts from the scene the one before left, so moving or
    // removing one alters what later ones test. Empty changes are there for the extra frame, which
    // lets a renderer go from painting a shape to using its picture. The lambdas read positions
    // when they run, so disc 0 ends 7.3 + 0.3 + 0.3 = 7.9 to the right.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the first frame", [] {}},
        {"a still frame: the pictures are made", [] {}},
        {"a still frame from the pictures", [] {}},
        {"a disc moved by a fraction over the big shape", [&] { discs[0]->setX(discs[0]->x() + 7.3); }},
        {"the disc still, drawn from its picture again", [] {}},
        {"discs slide by fractions",
         [&] { discs[0]->setX(discs[0]->x() + 0.3), discs[4]->setY(discs[4]->y() - 0.6); }},
        {"discs slide further",
         [&] { discs[0]->setX(discs[0]->x() + 0.3), discs[4]->setY(discs[4]->y() - 0.6); }},
        {"the discs still again", [] {}},
        {"a disc spins about its centre", [&] { discs[1]->setRotation(40); }},
        {"the group turns round another point", [&] { group->setRotation(3); }},
        {"the group turned back", [&] { group->setRotation(0); }},
        {"the picture goes over the discs in the drawing order",
         [&] { stage->setChildIndex(picture.get(), stage->numChildren() - 1); }},
        {"a disc hidden", [&] { discs[2]->setVisible(false); }},
        {"a disc removed and a new one added",
         [&] {
             // The vector still holds the removed disc, so it stays alive off the stage, while its
             // replacement is not in the vector and no later step changes it.
             discs[3]->removeFromParent();
             group->addChild(softDisc(333.3, 222.2, 25, 0xFFAA00, 0.7));
         }},
        {"new text", [&] { label->setText("Gold 1 / 48"); }},
        {"text slides under the border", [&] { label->setX(STAGE_WIDTH - 100.5); }},
        {"a picture's pixels change",
         [&] {
             // No property of the node is set here: the change has to be noticed through the
             // bitmap's data.
             picture->bitmapData()->fillRect({10, 10, 40, 40}, 0xFFFF0000);
         }},
        {"the scaled picture moves and changes alpha",
         [&] {
             scaled->setX(scaled->x() + 3);
             scaled->setAlpha(0.6);
         }},
        {"a colour transform on the group",
         [&] { group->setColorTransform(ColorTransform::tint(0x00FFFF)); }},
        {"the mask moves", [&] { maskShape->setX(maskShape->x() - 20); }},
        {"what the mask shows changes", [&] { masked->setY(masked->y() - 5); }},
        {"the big shape moves", [&] { big->setY(big->y() + 1); }},
        {"a new stage colour under the plate",
         [&] {
             // The stage colour belongs to a renderer, not to the stage, so both must get it or
             // their pictures would differ for that reason alone. The opaque plate still hides it
             // until the next step.
             damaged.setStageColor(0x102030);
             everything.setStageColor(0x102030);
         }},
        {"the plate is gone, showing the stage colour", [&] { stage->getChildAt(0)->setVisible(false); }},
        {"a still frame: what changed last is kept again", [] {}},
        {"a still frame at last", [] {}},
    };
    for (const auto& [what, change] : steps) {
        change();
        frame(what);
    }
    // Nothing changed: only what lies under the mask is painted.
    EXPECT_LT(damaged.lastRepainted(), 0.01);
    // The label ends at 60 + 40 = 100, and the big shape now starts at 121.25, so this change does
    // not draw the ellipse into the damage.
    label->setText("Gold 2 / 48");
    frame("a small change away from the big shape");
    // The lower bound shows that the figure counts this frame's work; without it, a count stuck at
    // zero would pass the upper bound.
    EXPECT_GT(damaged.lastRepainted(), 0);
    EXPECT_LT(damaged.lastRepainted(), 0.05) << "a small change paints a little of the stage";
}

TEST_F(DamageTest, ContentTooSoftToCutTakesTheDamageRoundItsWholeBox) {
    frame("the first frame");
    frame("a still frame");
    // A small change where the big ellipse lies: the ellipse is painted
    // whole, so all of its box is painted again, and nothing else is lost.
    discs[5]->setAlpha(0.5);
    frame("a disc on the big shape fades");
    // lastRepainted is a fraction of the stage, so the area is divided by the stage's. The box is
    // 565 tall and runs off the right edge; 900 x 560 asks for a little less than the part on the
    // stage. Writing 900.0 keeps the division from being done in whole numbers.
    EXPECT_GT(damaged.lastRepainted(), 900.0 * 560 / (STAGE_WIDTH * STAGE_HEIGHT));
    big->setVisible(false);
    // Hiding the ellipse damages its own box, so that gets a frame of its own before the small
    // change is measured.
    frame("the big shape hidden");
    discs[5]->setAlpha(0.4);
    frame("the disc fades further, nothing big under it now");
    EXPECT_LT(damaged.lastRepainted(), 0.05);
}

// Text whose glyphs touch is drawn directly, never from a picture. A change
// over a corner of it paints it again only there, through a clip: its glyphs
// are masks a clip only cuts. A background is a vector drawing, which a clip
// would round apart: such text is still painted whole.
struct DirectTextCase {
    // Becomes the end of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    double rotation;
    bool background;
    // The expected outcome, which picks the bound the test applies: at least nine tenths of the
    // text's box, or less than one tenth.
    bool paintedWhole;
};

const DirectTextCase DIRECT_TEXT_CASES[] = {
    {"Plain", 0, false, false},
    {"Turned", 17, false, false},
    {"OnABackground", 0, true, true},
};

class DirectTextTest : public ::testing::TestWithParam<DirectTextCase> {};

TEST_P(DirectTextTest, AChangeOverItsCornerPaintsItAgainOnlyThere) {
    const DirectTextCase& c = GetParam();
    auto stage = make<Stage>();
    stage->addChild(filledBox(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 0xE8E0D0));
    TextFieldSpec spec;
    spec.box = {100.5, 200.25, 700, 80};
    spec.format.size = 22;
    // Negative spacing pulls the glyphs together until they touch, which is what the test needs
    // and asserts below.
    spec.format.letterSpacing = -3;
    spec.multiline = spec.wordWrap = true;
    spec.text =
        "Time to breathe! Press and release the mouse to shoot oxygen at the glucose until all "
        "twelve places are filled.";
    // This cast checks nothing at run time: the spec must be one for which createTextField makes a
    // TextField.
    const auto text = std::static_pointer_cast<TextField>(createTextField(spec));
    text->setRotation(c.rotation);
    if (c.background) {
        text->setBackground(true);
        text->setBackgroundColor(0xF4F0FF);
    }
    stage->addChild(text);
    ASSERT_FALSE(text->paintsAlone()) << "the glyphs were to touch";
    // Starts 11.8 right of and 7.35 below the corner of the text's box. Six steps add 14.1 and
    // 4.8, so it stays near that corner.
    auto disc = softDisc(112.3, 207.6, 9, 0x2050C0, 0.8);
    stage->addChild(disc);
    testsupport::RendererPair pair;
    pair.frame(*stage, "the first frame");
    pair.frame(*stage, "a still frame");
    // Measured in stage coordinates, so turned text gets the larger upright box around it: 700 x
    // 80 turned by 17 degrees needs about 693 x 281.
    const Rect box = text->getBounds(stage.get());
    const double textPixels = box.width * box.height;
    for (int step = 1; step <= 6; ++step) {
        disc->setPosition(disc->x() + 2.35, disc->y() + 0.8);
        pair.frame(*stage, "the disc moved " + std::to_string(step));
        // Turns the fraction back into pixels. A disc 18 wide that moves by 2.35 touches some 400
        // of them, far below a tenth of 700 x 80, which is 5600.
        const double repainted = pair.damaged.lastRepainted() * STAGE_WIDTH * STAGE_HEIGHT;
        if (c.paintedWhole) {
            EXPECT_GE(repainted, textPixels * 0.9) << step;
        } else {
            EXPECT_LT(repainted, textPixels / 10) << step << ": the text was painted whole";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DirectTextTest, ::testing::ValuesIn(DIRECT_TEXT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Once a frame paints nothing again, later frames look at nothing until some
// node changes; any change is then painted as painting everything paints it.
TEST(SettledStage, LooksAtNothingUntilSomethingChanges) {
    // Built afresh for each change, so no row of the table sees the effects of another. The box is
    // child 0 of the group and the disc child 1, which the row that swaps them relies on.
    struct Scene {
        std::shared_ptr<Stage> stage = make<Stage>();
        std::shared_ptr<Shape> disc = make<Shape>();
        std::shared_ptr<Shape> box = filledBox(300, 100, 120, 80, 0xA04020);
        std::shared_ptr<Bitmap> picture = make<Bitmap>(stripes(120, 90));
        std::shared_ptr<TextField> label = make<TextField>();
        std::shared_ptr<Container> group = make<Container>();
        Scene() {
            disc->graphics().beginFill(0x2050A0);
            disc->graphics().drawCircle(0, 0, 40);
            disc->setPosition(200, 200);
            group->addChild(box);
            group->addChild(disc);
            stage->addChild(group);
            picture->setPosition(500.5, 300);
            picture->setScaleX(1.5);
            stage->addChild(picture);
            label->setPosition(600, 60);
            label->setWidth(200);
            label->setHeight(30);
            label->setText("Gold 0 / 48");
            stage->addChild(label);
        }
    };
    struct Change {
        const char* what;
        // Takes the scene and the renderer as arguments because both are created after the table,
        // and because some changes are made to the renderer itself.
        std::function<void(Scene&, Renderer&)> make;
    };
    const Change changes[] = {
        {"a shape moves a fraction of a pixel", [](Scene& s, Renderer&) { s.disc->setX(200.75); }},
        {"a shape turns", [](Scene& s, Renderer&) { s.box->setRotation(5); }},
        {"a group fades", [](Scene& s, Renderer&) { s.group->setAlpha(0.5); }},
        {"a shape hides", [](Scene& s, Renderer&) { s.disc->setVisible(false); }},
        {"a shape is tinted",
         [](Scene& s, Renderer&) {
             ColorTransform ct;
             ct.redMultiplier = 0.5;
             s.box->setColorTransform(ct);
         }},
        {"a shape is added",
         [](Scene& s, Renderer&) { s.stage->addChild(filledBox(50, 500, 30, 30, 0x00A000)); }},
        {"a shape is taken away", [](Scene& s, Renderer&) { s.group->removeChild(s.box.get()); }},
        {"two shapes change places", [](Scene& s, Renderer&) { s.group->setChildIndex(s.disc.get(), 0); }},
        {"a shape draws again", [](Scene& s, Renderer&) { s.box->graphics().drawRect(0, 0, 10, 200); }},
        {"a picture's pixels change",
         [](Scene& s, Renderer&) {
             s.picture->bitmapData()->fillRect({0, 0, 60, 40}, 0xFFFFFFFF);
         }},
        {"a picture is smoothed", [](Scene& s, Renderer&) { s.picture->setSmoothing(true); }},
        {"a text changes", [](Scene& s, Renderer&) { s.label->setText("Gold 1 / 48"); }},
        {"a mask is set", [](Scene& s, Renderer&) { s.group->setMask(s.picture); }},
        {"the stage colour changes", [](Scene&, Renderer& r) { r.setStageColor(0x102030); }},
        {"everything is painted again", [](Scene&, Renderer& r) { r.repaintAll(); }},
    };
    for (const Change& c : changes) {
        Scene s;
        Renderer damaged;
        // A new shape is kept from its second frame on: a frame more to settle.
        for (int i = 0; i < 3; ++i) damaged.render(*s.stage);
        ASSERT_EQ(damaged.lastRepainted(), 0) << c.what;
        // One frame more: the frame that first paints nothing may still have looked through the
        // nodes, and the one after it must list none.
        damaged.render(*s.stage);
        EXPECT_EQ(damaged.lastListed(), 0u) << c.what << ": an idle frame";
        c.make(s, damaged);
        const BitmapData& kept = damaged.render(*s.stage);
        EXPECT_GT(damaged.lastListed(), 0u) << c.what;
        auto fresh = BitmapData::create(STAGE_WIDTH, STAGE_HEIGHT, false);
        // Painted from nothing with the renderer's own stage colour, so the row that changes that
        // colour is compared against the same background.
        renderStage(*s.stage, *fresh, damaged.stageColor());
        EXPECT_EQ(differingPixels(kept, *fresh), 0) << c.what;
    }
}

// Game code sets a node's place and look every frame whether or not they
// moved; giving a node what it already has must leave a still screen still.
TEST(SettledStage, StaysStillWhenNodesAreGivenWhatTheyHave) {
    auto stage = make<Stage>();
    auto disc = make<Shape>();
    disc->graphics().beginFill(0x2050A0);
    disc->graphics().drawCircle(0, 0, 40);
    disc->setPosition(200.5, 200);
    disc->setRotation(30);
    disc->setScaleX(1.5);
    disc->setAlpha(0.75);
    ColorTransform tint;
    tint.redMultiplier = 0.5;
    disc->setColorTransform(tint);
    stage->addChild(disc);
    auto picture = make<Bitmap>(stripes(120, 90));
    picture->setSmoothing(true);
    stage->addChild(picture);
    auto box = filledBox(300, 100, 120, 80, 0xA04020);
    stage->addChild(box);

    Renderer renderer;
    // Three frames to settle and a fourth that should be idle, as in the test above.
    for (int i = 0; i < 4; ++i) renderer.render(*stage);
    ASSERT_EQ(renderer.lastListed(), 0u) << "the scene settles";
    struct Same {
        const char* what;
        std::function<void()> set;
    };
    // Some rows give back defaults that were not set before: scale y 1, visible, no mask. The
    // rotation of 390 is 30 plus a full turn, so it must count as the same angle.
    const Same sets[] = {
        {"x", [&] { disc->setX(200.5); }},
        {"y", [&] { disc->setY(200); }},
        {"position", [&] { disc->setPosition(200.5, 200); }},
        {"rotation", [&] { disc->setRotation(390); }},
        {"scale x", [&] { disc->setScaleX(1.5); }},
        {"scale y", [&] { disc->setScaleY(1); }},
        {"alpha", [&] { disc->setAlpha(0.75); }},
        {"visibility", [&] { disc->setVisible(true); }},
        {"colour transform", [&] { disc->setColorTransform(tint); }},
        {"smoothing", [&] { picture->setSmoothing(true); }},
        {"no mask", [&] { box->setMask(nullptr); }},
    };
    for (const Same& s : sets) {
        s.set();
        renderer.render(*stage);
        EXPECT_EQ(renderer.lastListed(), 0u) << s.what;
    }
    // The counterpart to the rows above: it shows that the zero counts came from stillness and not
    // from a renderer that had stopped looking.
    disc->setX(201.5);
    renderer.render(*stage);
    EXPECT_GT(renderer.lastListed(), 0u) << "a real move is still seen";
}

}  // namespace
