/*
 * Registers bitmaps under names in PixelMap and checks what probes, edits, palettes and log
 * messages answer for them. PixelMap works through static calls on one shared registry, so the
 * fixtures reset it before and after each test. The later, parameterised tests register one
 * picture twice, once left as PixelMap chooses to keep it and once brought back to a whole image,
 * then apply the same edits to both and require the same answers throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/display/Container.hpp"
#include "platform/render/Png.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/support/LogCapture.hpp"

using namespace tessik;
using tessik::test::LogCapture;
using ::testing::ElementsAre;

namespace {

// The fixture: 40 x 40 opaque black, a 0x000001 pixel at (5, 5), a transparent
// white pixel at (6, 6), a white block over columns and rows 20 to 29 and a red
// pixel at (39, 39).
std::shared_ptr<platform::Bitmap> fixtureMap() {
    // Opened as binary so that the PNG's bytes reach the decoder unchanged.
    std::ifstream in(std::string(QD_TEST_FIXTURES) + "/collision40.png", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return platform::decodePngBitmap(ss.str());
}

// The default is opaque black, which probes read as free space, so a test can start from an empty
// map and paint what it needs.
std::shared_ptr<platform::Bitmap> blank(int w, int h, std::uint32_t argb = 0xFF000000) {
    return platform::make<platform::Bitmap>(platform::BitmapData::create(w, h, true, argb));
}

class PixelMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PixelMap::reset();
        auto map = fixtureMap();
        // A fatal failure in SetUp keeps the test body from running, so an unreadable fixture is
        // reported here and not as a string of wrong probes.
        ASSERT_TRUE(map);
        PixelMap::addMap("COLLISION", map);
    }
    void TearDown() override { PixelMap::reset(); }
};

TEST_F(PixelMapTest, ProbesReadOnePixel) {
    struct Probe {
        int x, y;
        // A pixel is solid when its colour is not black, however slightly: 0x000001 at (5, 5)
        // counts. The white pixel at (6, 6) is fully transparent and is free, as are points
        // outside the 40 by 40 map.
        bool solid;
    } probes[] = {{0, 0, false},   {5, 5, true},   {6, 6, false},  {20, 20, true}, {29, 29, true},
                  {30, 29, false}, {-1, 0, false}, {40, 0, false}, {0, 40, false}, {39, 39, true}};
    for (const Probe& p : probes)
        EXPECT_EQ(PixelMap::isCollidingAt("COLLISION", p.x, p.y), p.solid) << p.x << "," << p.y;
    // The colour comes back without its alpha, 0xFF0000 for an opaque red pixel. Outside the map
    // it is 0, the same as black.
    EXPECT_EQ(PixelMap::getColorAt("COLLISION", 39, 39), 0xFF0000u);
    EXPECT_EQ(PixelMap::getColorAt("COLLISION", 99, 0), 0u);
}

TEST_F(PixelMapTest, MissingMapAnswersFreeAndLogs) {
    LogCapture logs;
    EXPECT_FALSE(PixelMap::isCollidingAt("NEVER", 1, 1));
    EXPECT_EQ(PixelMap::getColorAt("NEVER", 1, 1), 0u);
    EXPECT_FALSE(PixelMap::getMap("NEVER"));
    EXPECT_FALSE(PixelMap::getPalette("NEVER"));
    // The messages follow the order of the calls above: two from the collision probe, two from the
    // colour probe, and the last three from getMap and getPalette together.
    EXPECT_THAT(logs.messages(),
                ElementsAre("Map does not exist, name = NEVER", "Warning! PixelMap was not set, name = NEVER",
                            "Map does not exist, name = NEVER",
                            "Warning! PixelMap was not set - not resolving color.",
                            "Map does not exist, name = NEVER", "Map does not exist, name = NEVER",
                            "Map does not exist, name = NEVER"));
    for (const auto& l : logs.lines()) {
        EXPECT_EQ(l.category, "[PixelMap]");
    }
}

// A level whose picture failed to load is probed several times a frame: it once
// logged some 440 lines in a run.
TEST_F(PixelMapTest, AMissingMapIsReportedAtItsFirstProbeUntilTheNameIsRegisteredAgain) {
    LogCapture logs;
    PixelMap::addMap("COLLISION", nullptr);
    // Drops whatever registering logged, so that the lines counted below come from the probes.
    logs.clear();
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(PixelMap::isCollidingAt("COLLISION", i, i));
    }
    // A hundred probes leave the two lines of the first one.
    EXPECT_THAT(logs.messages(), ElementsAre("Map does not exist, name = COLLISION",
                                             "Warning! PixelMap was not set, name = COLLISION"));
    PixelMap::addMap("COLLISION", nullptr);  // the next level, again without its picture
    logs.clear();
    EXPECT_FALSE(PixelMap::isCollidingAt("COLLISION", 0, 0));
    EXPECT_FALSE(PixelMap::isCollidingAt("COLLISION", 0, 0));
    EXPECT_EQ(logs.messages().size(), 2u);
    // Registering a real map and clearing it also counts as a fresh start, so the next probe
    // reports the missing map again.
    PixelMap::addMap("COLLISION", blank(2, 2, 0xFFFFFFFF));
    PixelMap::clearMap("COLLISION");
    logs.clear();
    EXPECT_FALSE(PixelMap::isCollidingAt("COLLISION", 0, 0));
    EXPECT_EQ(logs.messages().size(), 2u);
}

TEST_F(PixelMapTest, ReplacingAndRemovingUnderOneName) {
    PixelMap::addMap("COLLISION", blank(2, 2, 0xFFFFFFFF));
    EXPECT_TRUE(PixelMap::isCollidingAt("COLLISION", 0, 0));
    // (20, 20) is solid in the fixture but lies outside the new 2 by 2 map, so a free answer shows
    // that the first map is gone.
    EXPECT_FALSE(PixelMap::isCollidingAt("COLLISION", 20, 20)) << "the second map is read";
    EXPECT_FALSE(PixelMap::getMap("COLLISION")->visible());

    LogCapture logs;
    // A null picture does not leave the previous one in place: the name stops existing and probes
    // answer free.
    PixelMap::addMap("COLLISION", nullptr);  // as on the level-select map
    EXPECT_FALSE(PixelMap::exists("COLLISION"));
    EXPECT_FALSE(PixelMap::isCollidingAt("COLLISION", 0, 0));
    EXPECT_EQ(logs.messages().front(), "Map does not exist, name = COLLISION");
}

TEST_F(PixelMapTest, PixelsOutliveTheLoadersCopy) {
    auto map = fixtureMap();
    PixelMap::addMap("OTHER", map);
    map.reset();  // the loader lets go of its picture
    EXPECT_TRUE(PixelMap::isCollidingAt("OTHER", 25, 25));
}

TEST_F(PixelMapTest, RegionOperationsAreInclusiveAndClipped) {
    PixelMap::addMap("M", blank(40, 40));
    // A width of 5 from column 10 covers columns 10 to 14, and rows likewise, which gives the 25
    // changed pixels expected below.
    PixelMap::replaceColorAt("M", platform::Rect{10, 10, 5, 5}, 0x000000, 0x00FF00);
    int changed = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            const bool inside = x >= 10 && x <= 14 && y >= 10 && y <= 14;
            if (PixelMap::getColorAt("M", x, y) == 0x00FF00u) ++changed;
            EXPECT_EQ(PixelMap::getColorAt("M", x, y) == 0x00FF00u, inside) << x << "," << y;
        }
    EXPECT_EQ(changed, 25);
    // getArea returns the smallest rectangle round the pixels of a colour, in the same form that
    // replaceColorAt takes.
    EXPECT_EQ(*PixelMap::getArea("M", 0x00FF00), (platform::Rect{10, 10, 5, 5}));

    // Reaching past the map touches only what lies on it.
    PixelMap::replaceColorAt("M", platform::Rect{-5, 38, 10, 10}, 0x000000, 0x0000FF);
    // Columns -5 to 4 are cut to 0 to 4 and rows 38 to 47 to 38 and 39, which leaves 5 by 2.
    EXPECT_EQ(*PixelMap::getArea("M", 0x0000FF), (platform::Rect{0, 38, 5, 2}));

    // No rectangle means the whole map. Both colours must change places in one go: replacing one
    // and then the other would merge the two areas.
    PixelMap::swapColorAt("M", std::nullopt, 0x00FF00, 0x0000FF);
    EXPECT_EQ(*PixelMap::getArea("M", 0x0000FF), (platform::Rect{10, 10, 5, 5}));
    EXPECT_EQ(*PixelMap::getArea("M", 0x00FF00), (platform::Rect{0, 38, 5, 2}));
    // A colour that is absent gives an empty rectangle, not a missing result, so the dereference
    // is valid.
    EXPECT_EQ(*PixelMap::getArea("M", 0x123456), (platform::Rect{0, 0, 0, 0}));
}

TEST_F(PixelMapTest, PaletteInColumnOrderAndColourEdits) {
    PixelMap::addMap("P", blank(3, 3));
    PixelMap::setColorAt("P", 2, 0, 0xFFFFFF);
    PixelMap::setColorAt("P", 1, 2, 0x00FF00);
    // Read column by column, green at (1, 2) comes before white at (2, 0). Row by row it would be
    // the other way round. The seven black pixels give a single entry.
    EXPECT_THAT(*PixelMap::getPalette("P"), ElementsAre(0x000000u, 0x00FF00u, 0xFFFFFFu));
    EXPECT_TRUE(PixelMap::checkColor(*PixelMap::getPalette("P"), 0x00FF00));
    EXPECT_FALSE(PixelMap::checkColor(*PixelMap::getPalette("P"), 0x0000FF));
}

TEST_F(PixelMapTest, ClearShowAndHide) {
    auto parent = platform::make<platform::Container>();
    // This extra reference keeps the bitmap alive after clearMaps, so its state can still be
    // examined.
    auto map = PixelMap::getMap("COLLISION");
    parent->addChild(map);
    PixelMap::showMaps(0.5);
    EXPECT_TRUE(map->visible());
    EXPECT_DOUBLE_EQ(map->alpha(), 0.5);
    PixelMap::hideMap("COLLISION");
    EXPECT_FALSE(map->visible());
    PixelMap::clearMaps();
    // Clearing does more than forget the names: it takes the bitmap off its parent and disposes of
    // its pixel data.
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(map->bitmapData()->isDisposed());
    EXPECT_TRUE(PixelMap::getMapNames().empty());
}

}  // namespace

namespace {

// A level's map has a handful of colours, each pixel opaque or clear: it is
// kept as a byte a pixel, and its image let go. Other maps keep their image.
// Whichever way a map is kept, it answers alike, edits included.
struct KeptMapCase {
    const char* name;
    // A function and not a finished picture, because the test needs two separate bitmaps with
    // equal pixels from one case.
    std::shared_ptr<platform::Bitmap> (*make)();
    // Whether the pixel data is expected to be kept as colours right after registering.
    bool asColours;
};

const KeptMapCase KEPT_MAP_CASES[] = {
    {"OpaqueAndClearPixels", fixtureMap, true},
    {"AnOpaquePicture",
     [] {
         // Created without transparency, to cover a picture that has no clear pixels. The green
         // block takes columns 2 to 6 and rows 3 to 6.
         auto data = platform::BitmapData::create(12, 9, false, 0xFF000000);
         data->fillRect({2, 3, 5, 4}, 0xFF00FF00);
         return platform::make<platform::Bitmap>(data);
     },
     true},
    {"ASoftPixel",
     [] {
         auto map = blank(12, 9);
         // An alpha of 0x80 is neither opaque nor clear, so this one pixel is enough to make the
         // map keep its image.
         map->bitmapData()->setPixel32(3, 3, 0x80FF0000);
         return map;
     },
     false},
    {"MoreThan256Colours",
     [] {
         auto map = blank(20, 20);
         // Visits each of the 400 pixels once. The products run from 0 to 399 × 37 = 14763, all
         // different and within the colour bits, so there are 400 opaque colours, more than a byte
         // can tell apart.
         for (int i = 0; i < 400; ++i) map->bitmapData()->setPixel32(i % 20, i / 20, 0xFF000000u | (i * 37));
         return map;
     },
     false},
};

class KeptMapTest : public ::testing::TestWithParam<KeptMapCase> {
  protected:
    void SetUp() override { PixelMap::reset(); }
    void TearDown() override { PixelMap::reset(); }
};

TEST_P(KeptMapTest, AMapOfFewColoursLetsGoOfItsImageAndAnswersAlike) {
    const KeptMapCase& c = GetParam();
    auto kept = c.make();
    // Held apart from the bitmap so that the test can still ask how the pixels are kept after it
    // lets go of its own copy.
    const std::shared_ptr<platform::BitmapData> pixels = kept->bitmapData();
    const int w = pixels->width(), h = pixels->height();
    PixelMap::addMap("KEPT", kept);
    kept.reset();  // the loader lets go of its copy
    EXPECT_EQ(pixels->keptAsColours(), c.asColours);
    // The same map with its whole image.
    PixelMap::addMap("WHOLE", c.make());
    // These two checks come before the comparisons because WHOLE serves as the reference: it must
    // be read from a real image, even in the cases where registering would keep colours.
    ASSERT_TRUE(PixelMap::getMap("WHOLE")->bitmapData()->surface());
    ASSERT_FALSE(PixelMap::getMap("WHOLE")->bitmapData()->keptAsColours());

    const auto expectAlike = [&](const std::string& after) {
        // Runs from -1 to the size itself, so a ring one pixel wide outside the map is compared
        // too. A fatal assertion here leaves the lambda but not the test.
        for (int y = -1; y <= h; ++y)
            for (int x = -1; x <= w; ++x) {
                ASSERT_EQ(PixelMap::getColorAt("KEPT", x, y), PixelMap::getColorAt("WHOLE", x, y))
                    << after << " at " << x << "," << y;
                ASSERT_EQ(PixelMap::isCollidingAt("KEPT", x, y), PixelMap::isCollidingAt("WHOLE", x, y))
                    << after << " at " << x << "," << y;
            }
        EXPECT_EQ(*PixelMap::getPalette("KEPT"), *PixelMap::getPalette("WHOLE")) << after;
        EXPECT_EQ(*PixelMap::getArea("KEPT", 0x00FF00), *PixelMap::getArea("WHOLE", 0x00FF00)) << after;
    };
    expectAlike("registering");
    // Gives both maps the same edit, so a later difference comes from the way they are kept.
    const auto both = [](auto edit) {
        edit("KEPT");
        edit("WHOLE");
    };
    both([](const char* m) {
        PixelMap::setColorAt(m, 0, 0, 0x123456);
        // The smallest case is 12 by 9, so (6, 6) lies on the map in all four.
        PixelMap::setColorAt(m, 6, 6, 0xFFFFFF);  // a clear pixel in the fixture
    });
    expectAlike("setting colours");
    both([](const char* m) { PixelMap::replaceColorAt(m, platform::Rect{0, 0, 8, 8}, 0x000000, 0x00FF00); });
    expectAlike("replacing a colour");
    both([](const char* m) { PixelMap::swapColorAt(m, std::nullopt, 0x00FF00, 0x123456); });
    expectAlike("swapping colours");
    // Editing takes the whole image back.
    EXPECT_FALSE(pixels->keptAsColours());
    both([w, h](const char* m) {
        // The multiplier is odd, so the values differ from pixel to pixel even in their low 24
        // bits. The 40 by 40 fixture gets 1600 colours, far beyond what a byte a pixel could hold.
        for (int i = 0; i < w * h; ++i)
            PixelMap::setColorAt(m, i % w, i / w, 0x010203u * static_cast<unsigned>(i));
    });
    expectAlike("a colour a pixel");

    auto shown = PixelMap::getMap("KEPT");
    ASSERT_TRUE(shown->bitmapData());
    // Compares the full pixels, alpha included, which the colour probes above leave out.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(shown->bitmapData()->getPixel32(x, y),
                      PixelMap::getMap("WHOLE")->bitmapData()->getPixel32(x, y))
                << x << "," << y;
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Maps, KeptMapTest, ::testing::ValuesIn(KEPT_MAP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
