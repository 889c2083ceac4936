/*
 * Draws text fields through the renderer and judges the result by counting pixels of a given
 * colour inside rectangles of the stage. The fixture fills one stage with eight fields in separate
 * places, so a test can measure one field without another's ink in its rectangle. Later tests
 * render the same stage twice, through the renderer, which may blend pictures it kept from earlier
 * frames, and through renderStage into a separate bitmap, and require equal pixels. Those tests
 * depend on frame order: a change is compared on the first frame after it and again on the third,
 * with the picture made in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"

using namespace platform;

namespace {

// Puts the field on the stage and hands back a second owner, so a test can change the field after
// it has been added.
std::shared_ptr<TextField> addField(Stage& stage, TextFieldSpec spec) {
    auto f = std::static_pointer_cast<TextField>(createTextField(spec));
    stage.addChild(f);
    return f;
}

int channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// Pixels of the picture inside `r` (stage pixels) for which `test` holds.
int countPixels(const BitmapData& image, const Rect& r, const std::function<bool(std::uint32_t)>& test) {
    // Edges are cut to whole pixels and the right and bottom ones are left out: {20, 240, 400, 50}
    // covers x 20 to 419 and y 240 to 289. Nothing is clipped here, so the rectangle should lie on
    // the picture.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x)
            if (test(image.getPixel(x, y))) ++n;
    return n;
}

// The three channels must all be below 96, so solid black glyph cores count while the pale,
// softened edges of a glyph on white do not. Pure blue fails too, its low channel being 255.
bool dark(std::uint32_t rgb) {
    return channel(rgb, 16) < 96 && channel(rgb, 8) < 96 && channel(rgb, 0) < 96;
}

// A page of the game's kinds of text: counts, a wrapped balloon line, a
// console, a password being typed, a centred label, tinted and faded text.
class TextRenderTest : public ::testing::Test {
  protected:
    // The positions matter as much as the texts: the left column starts at x 20 and the right one
    // at x 450, and the tests read the gaps between fields as empty stage. A field added here must
    // keep out of y 240 to 289 on the left and out of the strip to the right of the clipped word.
    void SetUp() override {
        TextFieldSpec count;
        count.box = {20, 20, 120, 30};
        count.format.font = "MyriadProBold";
        count.format.size = 22;
        count.text = "12 / 40";
        gold = addField(*stage, count);

        TextFieldSpec balloon;
        balloon.box = {20, 80, 370, 40};
        balloon.format.font = "MyriadProReg";
        balloon.format.size = 18;
        balloon.wordWrap = true;
        balloon.multiline = true;
        balloon.autoSize = AutoSize::Center;
        balloon.format.align = TextAlign::Center;
        balloon.text =
            "Careful, Zov! Bats hate the smell of glucose, so throw a cube and they will chase it instead of "
            "you.";
        line = addField(*stage, balloon);

        // White on black with a border, like the log console.
        TextFieldSpec console;
        console.box = {450, 20, 300, 60};
        console.format.font = "_typewriter";
        console.format.size = 12;
        console.format.color = 0xFFFFFF;
        console.multiline = true;
        console.wordWrap = true;
        console.text = "[ALL] level 3 loaded\n[Audio] 369 sounds\n[Game] respiration 66%";
        log = addField(*stage, console);
        log->setBackground(true);
        log->setBackgroundColor(0x000000);
        log->setBorder(true);
        log->setBorderColor(0xFFFFFF);

        TextFieldSpec password;
        password.box = {450, 120, 200, 26};
        password.input = true;
        password.password = true;
        password.format.size = 18;
        password.text = "GRAVEL";
        secret = addField(*stage, password);

        TextFieldSpec label;
        label.box = {450, 180, 300, 30};
        label.format.font = "ArialReg";
        label.format.size = 16;
        label.format.color = 0xCC0000;
        label.autoSize = AutoSize::Center;
        label.text = "Current Level Password:";
        red = addField(*stage, label);

        // Copying the label's spec keeps its font, size and centring, so this field differs in
        // box, colour and text, and the tint set below is what has to turn its black blue.
        TextFieldSpec tinted = label;
        tinted.box = {450, 230, 300, 30};
        tinted.format.color = 0x000000;
        tinted.text = "Tinted blue";
        blue = addField(*stage, tinted);
        blue->setColorTransform(ColorTransform::tint(0x0000FF));

        TextFieldSpec faded = tinted;
        faded.box = {450, 280, 300, 30};
        faded.text = "Faded away";
        gone = addField(*stage, faded);
        gone->setAlpha(0);

        // A long word clipped by its box.
        TextFieldSpec clipped;
        clipped.box = {20, 300, 60, 24};
        clipped.format.size = 18;
        clipped.text = "WWWWWWWWWWWWWWWWWWWW";
        cut = addField(*stage, clipped);
    }

    // Returns a reference to the renderer's picture, not a copy, so counts from one frame should
    // be taken before the next is rendered. Each call also writes the same text_sample.png,
    // replacing the one from an earlier test.
    const BitmapData& render() {
        const BitmapData& image = renderer.render(*stage);
        const std::filesystem::path dir = QD_TEST_ARTIFACTS;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(writePng(image, (dir / "text_sample.png").string()));
        return image;
    }

    std::shared_ptr<Stage> stage = make<Stage>();
    Renderer renderer;
    std::shared_ptr<TextField> gold, line, log, secret, red, blue, gone, cut;
};

TEST_F(TextRenderTest, TextIsDrawnInsideItsBoxesOnly) {
    const BitmapData& image = render();
    for (const auto& f : {gold, line, secret}) {
        // Asking for the bounds with a null target gives them in stage coordinates, which the
        // counts use directly as picture pixels.
        const Rect box = f->getBounds(nullptr);
        EXPECT_GT(countPixels(image, box, dark), 40) << "no text drawn at " << box.x << "," << box.y;
    }
    // Every line of the balloon holds ink.
    ASSERT_GE(line->numLines(), 3);
    // The text height is shared out evenly over the lines, starting below the gutter. With a
    // height of 66 and three lines the bands would start 0, 22 and 44 below it, so a line that was
    // wrapped but not drawn leaves its own band empty.
    for (int i = 0; i < line->numLines(); ++i) {
        const Rect band{line->x(), line->y() + TextField::GUTTER + line->textHeight() * i / line->numLines(),
                        line->boxWidth(), line->textHeight() / line->numLines()};
        EXPECT_GT(countPixels(image, band, dark), 20) << "line " << i;
    }
    // Between the fields the stage stays white.
    EXPECT_EQ(countPixels(image, {20, 240, 400, 50}, [](std::uint32_t p) { return p != 0xFFFFFF; }), 0);
    // A word longer than its box is cut at the box edge.
    const Rect cutBox = cut->getBounds(nullptr);
    EXPECT_GT(countPixels(image, cutBox, dark), 40);
    // The strip begins where the clipped box ends and runs 200 pixels on. For the box at x 20, 60
    // wide, that is x 80 to 279, well short of the right column at 450, so dark pixels there could
    // come from the long word.
    EXPECT_EQ(countPixels(image, {cutBox.right(), cutBox.y, 200, cutBox.height}, dark), 0);
}

TEST_F(TextRenderTest, ColoursBackgroundsTintsAndAlphaApply) {
    const BitmapData& image = render();
    // The console: black panel, white border and white text.
    const Rect panel = log->getBounds(nullptr);
    // Three pixels in from the far corner is inside the border and beyond the end of the short
    // last line, so this reads the bare background. With the box given in SetUp it is pixel (747,
    // 77).
    EXPECT_EQ(image.getPixel(static_cast<int>(panel.right()) - 3, static_cast<int>(panel.bottom()) - 3),
              0x000000u);
    EXPECT_EQ(image.getPixel(static_cast<int>(panel.x), static_cast<int>(panel.y) + 10), 0xFFFFFFu);
    // The inset of 2 keeps the white border out of the count. The border alone has far more than
    // 40 bright pixels and would satisfy the check with no text drawn.
    EXPECT_GT(countPixels(image, {panel.x + 2, panel.y + 2, panel.width - 4, panel.height - 4},
                          [](std::uint32_t p) { return channel(p, 16) > 160 && channel(p, 0) > 160; }),
              40);
    // Accepts near-solid glyph pixels. The label's 0xCC0000 gives 204, 0, 0 and passes, while a
    // pixel half blended with white has about 127 in green and blue and does not.
    const auto reddish = [](std::uint32_t p) {
        return channel(p, 16) > 150 && channel(p, 8) < 90 && channel(p, 0) < 90;
    };
    EXPECT_GT(countPixels(image, red->getBounds(nullptr), reddish), 40);
    const auto bluish = [](std::uint32_t p) {
        return channel(p, 0) > 150 && channel(p, 16) < 90 && channel(p, 8) < 90;
    };
    EXPECT_GT(countPixels(image, blue->getBounds(nullptr), bluish), 40);
    // The field's own colour is black, so a single dark pixel would mean that part of the text
    // escaped the tint.
    EXPECT_EQ(countPixels(image, blue->getBounds(nullptr), dark), 0);
    EXPECT_EQ(countPixels(image, gone->getBounds(nullptr), [](std::uint32_t p) { return p != 0xFFFFFF; }), 0);
}

TEST_F(TextRenderTest, FocusedInputShowsACaretThatDoesNotBlink) {
    const Rect box = secret->getBounds(nullptr);
    const BitmapData& before = render();
    // Counted before the focus changes, because the comparison needs the ink of the unfocused
    // field. The text stays the same, so the extra dark pixels afterwards are the caret's.
    const int inkBefore = countPixels(before, box, dark);
    stage->setFocus(secret);
    const int inkFocused = countPixels(renderer.render(*stage), box, dark);
    EXPECT_GT(inkFocused, inkBefore);
    // A further frame with nothing changed must hold the same amount of ink, which a caret that
    // switched off between frames would not give.
    EXPECT_EQ(countPixels(renderer.render(*stage), box, dark), inkFocused);
}

TEST_F(TextRenderTest, ButtonShowsOnlyItsCurrentLook) {
    const auto look = [](std::uint32_t rgb) {
        auto s = make<Shape>();
        s->graphics().beginFill(rgb);
        s->graphics().drawRect(0, 0, 40, 40);
        return s;
    };
    // The looks are told apart by colour: red at rest, green under the pointer, blue while
    // pressed. The fourth, black, is expected in none of the three frames.
    auto button = std::static_pointer_cast<SimpleButton>(
        createSimpleButton(look(0xFF0000), look(0x00FF00), look(0x0000FF), look(0x000000)));
    button->setPosition(900, 600);
    stage->addChild(button);
    // The button is 40 pixels square at (900, 600), so (920, 620) is its centre and serves both as
    // the probe and as the pointer's position.
    EXPECT_EQ(renderer.render(*stage).getPixel(920, 620), 0xFF0000u);
    stage->pointerMove(920, 620);
    EXPECT_EQ(renderer.render(*stage).getPixel(920, 620), 0x00FF00u);
    stage->pointerDown(920, 620);
    EXPECT_EQ(renderer.render(*stage).getPixel(920, 620), 0x0000FFu);
}

}  // namespace

namespace {

// Compares alpha as well as the three colours and returns the worst single channel: 0xFF102030
// against 0xFF102530 gives 5. The loops follow the size of `a`, so `b` must be at least as large.
int largestDifference(const BitmapData& a, const BitmapData& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {24, 16, 8, 0})
                worst = std::max(
                    worst, std::abs(channel(a.getPixel32(x, y), shift) - channel(b.getPixel32(x, y), shift)));
    return worst;
}

// Still text is kept as a picture where blending that picture gives the very
// pixels drawing the text does; every change to a field shows at once.
TEST_F(TextRenderTest, KeptTextGivesTheDrawnPixelsAndShowsEveryChange) {
    TextFieldSpec tight;
    tight.box = {20, 360, 200, 30};
    tight.format.size = 18;
    // The negative spacing pulls the glyphs over each other, which makes this the field whose
    // letters blend with their neighbours.
    tight.format.letterSpacing = -6;
    tight.text = "overlapping";
    auto squeezed = addField(*stage, tight);
    EXPECT_TRUE(gold->paintsAlone());
    EXPECT_FALSE(log->paintsAlone()) << "a background and a border are blended under the glyphs";
    EXPECT_FALSE(squeezed->paintsAlone()) << "glyphs touching each other are blended one on the other";

    BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false);
    // The renderer goes first with whatever it has kept, then renderStage draws the same stage
    // into `fresh`. No tolerance is given: a difference of 1 in one channel fails.
    const auto compare = [&](const std::string& when) {
        renderer.render(*stage);
        renderStage(*stage, fresh);
        EXPECT_EQ(largestDifference(renderer.image(), fresh), 0) << when;
    };
    for (const char* frame : {"drawn", "pictures made", "from the pictures"}) compare(frame);
    // Without this the equal pixels above would prove little, since they would also hold if
    // nothing had been kept.
    EXPECT_GT(renderer.keptPictureBytes(), 0u) << "the still text is kept";

    // The changes run in this order on one stage and add up. The background's colour needs the
    // background switched on before it, and losing the focus needs the field that gained it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"new text", [&] { gold->setText("13 / 40"); }},
        {"new colour", [&] { line->setTextColor(0x0000FF); }},
        {"a background", [&] { red->setBackground(true); }},
        {"the background's colour", [&] { red->setBackgroundColor(0x00FF00); }},
        {"the focus and its caret", [&] { stage->setFocus(secret); }},
        {"the focus gone", [&] { stage->setFocus(nullptr); }},
        {"a narrower box", [&] { line->setWidth(200); }},
        {"a tint", [&] { blue->setColorTransform(ColorTransform::tint(0xFF0000)); }},
        {"half a pixel", [&] { cut->setX(cut->x() + 0.5); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        compare(what + std::string(" (drawn)"));
        renderer.render(*stage);  // the picture is made
        compare(what + std::string(" (from the picture)"));
    }
}

// A field a mirrored parent turns round reads backwards, unless it is drawn
// unmirrored: then its words read forwards in the box the mirroring gives it.
TEST(MirroredTextTest, AnUnmirroredFieldReadsForwardsInItsMirroredBox) {
    auto stage = make<Stage>();
    TextFieldSpec spec;
    spec.format.size = 18;
    spec.text = "Zov 3/6";
    // Drawn plainly at stage x 200 to 400, as the reference.
    spec.box = {200, 40, 200, 30};
    stage->addChild(createTextField(spec));
    // Across the origin of a figure at x 300 that is turned round: stage x 200 to 400 too.
    auto figure = make<Container>();
    // A local x lands at 300 - x on the stage, so the box from -100 to 100 set below covers 400
    // down to 200, the same columns as the reference and 60 rows lower.
    figure->setPosition(300, 100);
    figure->setScaleX(-1);
    stage->addChild(figure);
    spec.box = {-100, 0, 200, 30};
    auto tag = std::static_pointer_cast<TextField>(createTextField(spec));
    figure->addChild(tag);

    Renderer renderer;
    BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false);
    // Going back to mirrored at the end shows that the setting can be undone and that a picture
    // kept for one direction is not used for the other.
    for (const bool unmirrored : {false, true, false}) {
        tag->setUnmirrored(unmirrored);
        for (const char* frame : {"drawn", "picture made", "from the picture"}) {
            SCOPED_TRACE(std::string(unmirrored ? "unmirrored, " : "mirrored, ") + frame);
            const BitmapData& image = renderer.render(*stage);
            // Pixels of the tag that are not those of the words read forwards.
            int backwards = 0, inked = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 200; x < 400; ++x) {
                    const std::uint32_t reference = image.getPixel(x, 40 + y);
                    // Counts the dark pixels of the reference alone. The next line counts
                    // differences of whatever shade, softened edges included.
                    inked += dark(reference);
                    backwards += image.getPixel(x, 100 + y) != reference;
                }
            // Guards the comparison: two blank strips would agree perfectly.
            EXPECT_GT(inked, 50);
            // Where mirrored words miss the reference, the ink of both counts as a difference,
            // once where the reference has it and once where the tag has it. That takes the total
            // above the reference's own ink.
            if (unmirrored)
                EXPECT_EQ(backwards, 0);
            else
                EXPECT_GT(backwards, inked);
            renderStage(*stage, fresh);
            EXPECT_EQ(largestDifference(renderer.image(), fresh), 0) << "the kept frame is the fresh one";
        }
    }
}

}  // namespace
