// The generated collision bitmaps against their level files: the robot can
// drive from its start to the vault, and the level's wall segments lie on the
// walls the bitmap draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/levels/LevelArt.hpp"
#include "game/levels/LevelFile.hpp"
#include "support/PngImage.hpp"

using namespace levels_test;
using testsupport::PngImage;

namespace {

constexpr int kLevelW = 1280;
constexpr int kLevelH = 960;
// The robot's box relative to its position, and the clear square it needs.
constexpr int kBoxOffsetX = -15, kBoxOffsetY = -32, kBoxW = 29, kBoxH = 26;
constexpr int kClearance = 40;

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
    bool overlaps(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The vault's box: its box offset by art style and orientation, mirrored
// around its position (the placeholder art is centred on it).
Rect vaultBox(int level, const LevelObjectRecord& vault) {
    const bool vertical = vault.property("isVertical").value_or("") == "True";
    const int style = styleOf(level);
    int ox = 0, oy = 0;
    if (vertical) {
        ox = style == 2 ? -8 : -15;
        oy = style == 2 ? -93 : -70;
    } else {
        ox = style == 2 ? -24 : -41;
        oy = style == 2 ? -50 : -31;
    }
    const int x = static_cast<int>(vault.x), y = static_cast<int>(vault.y);
    return {x + ox, y + oy, x - ox, y - oy};
}

// Counts of solid pixels over every rectangle from the origin, for quick
// "is this square all free" questions.
class SolidCounts {
  public:
    explicit SolidCounts(const PngImage& img)
        : m_w(img.width + 1), m_sum((img.width + 1) * (img.height + 1), 0) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                m_sum[(y + 1) * m_w + x + 1] = (img.isBlack(x, y) ? 0 : 1) + m_sum[y * m_w + x + 1] +
                                               m_sum[(y + 1) * m_w + x] - m_sum[y * m_w + x];
    }
    // Outside the bitmap counts as solid here: the robot must stay in the level.
    bool isFree(int left, int top, int right, int bottom) const {
        if (left < 0 || top < 0 || right > m_w - 1 || bottom > static_cast<int>(m_sum.size() / m_w) - 1)
            return false;
        return m_sum[bottom * m_w + right] - m_sum[top * m_w + right] - m_sum[bottom * m_w + left] +
                   m_sum[top * m_w + left] ==
               0;
    }

  private:
    int m_w;
    std::vector<int> m_sum;
};

// Where the robot, placed with its position at (x, y), has a clear square of
// 40 pixels around the centre of its box.
Rect clearSquare(int x, int y) {
    const int cx = x + kBoxOffsetX + kBoxW / 2, cy = y + kBoxOffsetY + kBoxH / 2;
    return {cx - kClearance / 2, cy - kClearance / 2, cx + kClearance / 2, cy + kClearance / 2};
}

// Every robot position reachable from the start, in steps of `step` pixels,
// where the 40-pixel square around the robot's box is free and the box meets
// none of the closed rectangles.
class DriveMap {
  public:
    DriveMap(const SolidCounts& solid, int startX, int startY, const std::vector<Rect>& closed, int step)
        : m_step(step),
          m_w((kLevelW + 2 * kPad) / step),
          m_h((kLevelH + 2 * kPad) / step),
          m_startX(startX),
          m_startY(startY),
          m_seen(static_cast<std::size_t>(m_w) * m_h, 0) {
        auto fits = [&](int x, int y) {
            const Rect r = clearSquare(x, y);
            if (!solid.isFree(r.left, r.top, r.right, r.bottom)) return false;
            const Rect box = robotBox(x, y);
            for (const Rect& c : closed)
                if (box.overlaps(c)) return false;
            return true;
        };
        if (!fits(startX, startY)) return;
        std::deque<std::pair<int, int>> open{{0, 0}};
        m_seen[index(0, 0)] = 1;
        while (!open.empty()) {
            const auto [i, j] = open.front();
            open.pop_front();
            m_reached.emplace_back(startX + i * step, startY + j * step);
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : steps) {
                const int ni = i + d[0], nj = j + d[1];
                const int x = startX + ni * step, y = startY + nj * step;
                if (x < -kPad || y < -kPad || x >= kLevelW + kPad || y >= kLevelH + kPad) continue;
                unsigned char& mark = m_seen[index(ni, nj)];
                if (mark || !fits(x, y)) continue;
                mark = 1;
                open.emplace_back(ni, nj);
            }
        }
    }

    static Rect robotBox(int x, int y) {
        return {x + kBoxOffsetX, y + kBoxOffsetY, x + kBoxOffsetX + kBoxW, y + kBoxOffsetY + kBoxH};
    }
    bool startIsClear() const { return !m_reached.empty(); }
    // Whether the robot's box meets the rectangle at some reachable position.
    bool touches(const Rect& r) const {
        for (const auto& [x, y] : m_reached)
            if (robotBox(x, y).overlaps(r)) return true;
        return false;
    }

  private:
    static constexpr int kPad = 64;
    std::size_t index(int i, int j) const {
        // Offsets from the start, shifted so that the whole padded level fits.
        const int ci = (m_startX + kPad) / m_step + i, cj = (m_startY + kPad) / m_step + j;
        return static_cast<std::size_t>(std::clamp(cj, 0, m_h - 1)) * m_w + std::clamp(ci, 0, m_w - 1);
    }
    int m_step, m_w, m_h, m_startX, m_startY;
    std::vector<unsigned char> m_seen;
    std::vector<std::pair<int, int>> m_reached;
};

// The box of a placed placeholder: (width, height, offset x, offset y).
struct Footprint {
    int w, h, ox, oy;
    Rect at(double x, double y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        return {px + ox, py + oy, px + ox + w, py + oy + h};
    }
};

const std::map<std::string, Footprint> kFootprints = {
    {"LightShaftHorz_Res", {62, 106, -31, -53}}, {"LightShaftVert_Res", {64, 106, -32, -53}},
    {"LightShaftVert2_Res", {38, 72, -19, -36}}, {"Switch_Res", {44, 38, -22, -19}},
    {"VertFlimsyWall_Res", {24, 80, -12, -68}},  {"VertFlimsyWallLava_Res", {24, 80, -12, -68}},
    {"HorzFlimsyWall_Res", {64, 36, -32, -26}},  {"HorzFlimsyWallLava_Res", {64, 36, -32, -26}},
    {"DeadlyGas_Res", {56, 56, -28, -56}},       {"Bat_Res", {28, 28, -14, -14}},
    {"BatBig_Res", {28, 40, -14, -20}},
};

class EveryLevel : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryLevel, RobotCanDriveFromItsStartToTheVault) {
    const int number = GetParam();
    const auto level = readLevelFile(levelFilePath(number));
    ASSERT_TRUE(level);
    const auto img = testsupport::loadPng(collisionPath(number));
    ASSERT_TRUE(img) << collisionPath(number) << " does not decode";
    ASSERT_EQ(img->width, kLevelW);
    ASSERT_EQ(img->height, kLevelH);
    const LevelObjectRecord* robot = level->first("Player");
    const LevelObjectRecord* vault = level->first("Vault");
    ASSERT_TRUE(robot && vault);
    const DriveMap map(SolidCounts(*img), static_cast<int>(robot->x), static_cast<int>(robot->y), {}, 1);
    ASSERT_TRUE(map.startIsClear()) << "the robot's start is not clear";
    EXPECT_TRUE(map.touches(vaultBox(number, *vault)))
        << "no way 40 pixels wide joins the start to the vault";
}

// Flimsy walls and gas ask for methanol, bats for glucose (small ones also
// give way to a methanol boost). The robot makes ammunition at a beam that it
// can light with its switch, so driving out from the start, opening what the
// beams reached so far allow, must end at the vault.
TEST_P(EveryLevel, AmmunitionIsMadeBeforeItIsNeeded) {
    const int number = GetParam();
    const auto level = readLevelFile(levelFilePath(number));
    const auto img = testsupport::loadPng(collisionPath(number));
    ASSERT_TRUE(level && img);
    const SolidCounts solid(*img);
    const LevelObjectRecord* robot = level->first("Player");
    const LevelObjectRecord* vault = level->first("Vault");
    ASSERT_TRUE(robot && vault);

    struct Door {
        Rect rect;
        bool byGlucose, byMethanol;
    };
    struct Beam {
        Rect beam, lever;
        bool glucose, methanol;
    };
    std::vector<Door> doors;
    std::vector<Beam> beams;
    std::map<std::string, Rect> switches;
    for (const LevelObjectRecord& o : level->objects) {
        const std::string symbol = symbolFor(number, o);
        if (o.typeName == "Switch")
            switches[o.property("switchID").value_or("0")] = kFootprints.at(symbol).at(o.x, o.y);
    }
    for (const LevelObjectRecord& o : level->objects) {
        const std::string symbol = symbolFor(number, o);
        if (o.typeName == "FlimsyWall" || o.typeName == "DeadlyGas") {
            doors.push_back({kFootprints.at(symbol).at(o.x, o.y), false, true});
        } else if (o.typeName == "Bat") {
            doors.push_back({kFootprints.at(symbol).at(o.x, o.y), true, symbol == "Bat_Res"});
        } else if (o.typeName == "LightBeam") {
            const auto lever = switches.find(o.property("switchId").value_or("0"));
            ASSERT_NE(lever, switches.end());
            beams.push_back({kFootprints.at(symbol).at(o.x, o.y), lever->second,
                             o.property("makeGlucose").value_or("True") == "True",
                             o.property("makeMethanol").value_or("True") == "True"});
        }
    }

    bool glucose = false, methanol = false;
    for (;;) {
        std::vector<Rect> closed;
        for (const Door& d : doors)
            if (!((d.byGlucose && glucose) || (d.byMethanol && methanol))) closed.push_back(d.rect);
        const DriveMap map(solid, static_cast<int>(robot->x), static_cast<int>(robot->y), closed, 4);
        ASSERT_TRUE(map.startIsClear());
        if (map.touches(vaultBox(number, *vault))) return;
        bool learned = false;
        for (const Beam& b : beams) {
            if (!map.touches(b.beam) || !map.touches(b.lever)) continue;
            learned |= (b.glucose && !glucose) || (b.methanol && !methanol);
            glucose |= b.glucose;
            methanol |= b.methanol;
        }
        ASSERT_TRUE(learned) << "the vault lies behind obstacles that no reachable beam makes ammunition for"
                             << " (glucose " << glucose << ", methanol " << methanol << ")";
    }
}

TEST_P(EveryLevel, WallSegmentsLieOnTheDrawnWalls) {
    const int number = GetParam();
    const auto level = readLevelFile(levelFilePath(number));
    const auto img = testsupport::loadPng(collisionPath(number));
    ASSERT_TRUE(level && img);
    auto freeAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= img->width || y >= img->height ? false : img->isBlack(x, y);
    };
    for (const LevelVectorRecord& v : level->vectors) {
        const int x1 = static_cast<int>(v.x1), y1 = static_cast<int>(v.y1);
        const int x2 = static_cast<int>(v.x2), y2 = static_cast<int>(v.y2);
        // Sample both ends and the middle, one pixel in from each end.
        for (const double t : {0.0, 0.5, 1.0}) {
            if (v.direction == "Ceiling" || v.direction == "Floor") {
                const int lo = std::min(x1, x2), hi = std::max(x1, x2) - 1;
                const int x = lo + static_cast<int>((hi - lo) * t);
                const bool wallAbove = v.direction == "Ceiling";
                EXPECT_EQ(freeAt(x, y1 - 1), !wallAbove) << v.direction << " at " << x << "," << y1;
                EXPECT_EQ(freeAt(x, y1), wallAbove) << v.direction << " at " << x << "," << y1;
            } else {
                const int lo = std::min(y1, y2), hi = std::max(y1, y2) - 1;
                const int y = lo + static_cast<int>((hi - lo) * t);
                const bool wallLeft = v.direction == "LeftWall";
                EXPECT_EQ(freeAt(x1 - 1, y), !wallLeft) << v.direction << " at " << x1 << "," << y;
                EXPECT_EQ(freeAt(x1, y), wallLeft) << v.direction << " at " << x1 << "," << y;
            }
        }
    }
}

TEST_P(EveryLevel, MinimapPictureIsThere) {
    const int number = GetParam();
    const auto img =
        testsupport::loadPng(std::string(kLevelsDir) + "map/Level" + std::to_string(number) + ".png");
    ASSERT_TRUE(img);
    // Drawn in the level's proportions; the minimap stretches it to 256 x 207.
    EXPECT_EQ(img->width * 3, img->height * 4);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
