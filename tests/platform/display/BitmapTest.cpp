/*
 * Paints a striped bitmap twice at the same fractional placement, once through a Stage and
 * renderStage and once as a single cairo rectangle fill, and compares the two results. Each table
 * row supplies position, scale and smoothing to both paths. Both start from the same opaque grey,
 * so edge pixels blend against equal ground.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;

namespace {

// A picture between pixels is filled in two parts, its whole pixels and its
// soft edges; the pixels must be those one fill of its rectangle gives.
struct PlacementCase {
    const char* what;
    double x, y, scaleX, scaleY;
    bool smoothing;
};

// The thinnest row is 256 * 0.002 = 0.512 pixels wide, from 500.5 to 501.012, so it touches two
// columns and covers neither wholly. The mirrored row runs left from 700.5 to 508.5.
const PlacementCase PLACEMENT_CASES[] = {
    {"moved by fractions", 100.25, 60.5, 1, 1, false},
    {"shrunk and smoothed, as the minimap is", 875, 500.3, 0.539062, 0.539062, true},
    {"shrunk without smoothing", 300.7, 200.2, 0.5, 0.5, false},
    {"grown and smoothed", 40.5, 300.5, 1.3, 1.7, true},
    {"mirrored", 700.5, 100.25, -0.75, 0.8, true},
    {"thinner than a pixel", 500.5, 500.5, 0.002, 1, false},
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, PicturesBetweenPixelsPaintAsOneFillOfTheirRectangle) {
    const PlacementCase& c = GetParam();
    auto pixels = BitmapData::create(256, 192, true, 0xFF204060);
    for (int y = 0; y < 192; y += 6) pixels->fillRect({0, double(y), 256, 2}, 0xC0E0A020);
    for (int x = 0; x < 256; x += 10) pixels->fillRect({double(x), 0, 3, 192}, 0x8020C040);

    auto stage = make<Stage>();
    auto picture = make<Bitmap>(pixels, c.smoothing);
    picture->setPosition(c.x, c.y);
    picture->setScaleX(c.scaleX);
    picture->setScaleY(c.scaleY);
    stage->addChild(picture);
    BitmapData drawn(STAGE_WIDTH, STAGE_HEIGHT, false, 0xFF808080);
    renderStage(*stage, drawn, 0x808080);

    BitmapData expected(STAGE_WIDTH, STAGE_HEIGHT, false, 0xFF808080);
    cairo_t* cr = cairo_create(expected.surface());
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, c.scaleX, c.scaleY);
    // Cairo fixes a source to the transform in force when it is set, so the translate and scale
    // must come first.
    cairo_set_source_surface(cr, pixels->surface(), 0, 0);
    // The filter belongs to the source pattern just set; setting another source would lose it.
    cairo_pattern_set_filter(cairo_get_source(cr), c.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, 256, 192);
    cairo_fill(cr);
    cairo_destroy(cr);
    expected.markDirty();

    // Equality is exact, with no tolerance for rounding; counting gives one failure per case
    // instead of one per pixel.
    int differing = 0;
    for (int y = 0; y < STAGE_HEIGHT; ++y)
        for (int x = 0; x < STAGE_WIDTH; ++x) differing += drawn.getPixel32(x, y) != expected.getPixel32(x, y);
    EXPECT_EQ(differing, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacementTest, ::testing::ValuesIn(PLACEMENT_CASES));

}  // namespace
