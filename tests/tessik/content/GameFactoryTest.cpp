/*
 * Drives the level builder with small XML texts and with real files, and checks what it builds and
 * what it logs. The text tests hand a string to buildFromText, then read levelObjects() and the
 * lines a LogCapture has gathered, so the capture has to be opened before the build it watches.
 * The load tests go through the resource manager and run frames until the completion callback
 * fires. The last test swaps pugixml's allocation function for a counting one, and tells from the
 * number of allocations how often a file was parsed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/host/Files.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/support/LogCapture.hpp"
#include "tessik/utils/StringToPrimitive.hpp"

using namespace tessik;
using tessik::test::LogCapture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Small level classes: a display node with one member of every kind, and a
// plain object with accessors.
struct Coin : platform::Node {
    std::string label;
    // The numeric defaults here differ from what the conversion rows expect, so a member left
    // unwritten fails the comparison: "abc" must turn value from -1 into 0, and "False" must turn
    // count from 7 into 0.
    double weight = -1;
    std::int32_t value = -1;
    std::uint32_t count = 7;
    bool shiny = true;
};

// Has no Node base, unlike Coin and Marker. Only open and name are registered as members; the
// position accessors are not.
class Door {
  public:
    void setX(double v) { m_x = v; }
    void setY(double v) { m_y = v; }
    double x() const { return m_x; }
    bool getOpen() const { return m_open; }
    void setOpen(bool v) { m_open = v; }
    // Refuses to be renamed, as a member that cannot be written.
    std::string getName() const { return "door"; }
    // Returning false is how a setter refuses a value. The log then reads as if the member did not
    // exist, which the test of refused setters relies on.
    bool setName(std::string) { return false; }

  private:
    double m_x = 0, m_y = 0;
    bool m_open = false;
};

// Notes where it stood when its property was set: the position comes first.
struct Marker : platform::Node {
    // Starting at -1 tells a setter that was not called, or one that ran before the position was
    // set, from one that saw the expected 100 and 200.
    double seenX = -1, seenY = -1;
    std::string getTag() const { return ""; }
    bool setTag(std::string) {
        seenX = x();
        seenY = y();
        return true;
    }
};

// Shows both ways to register a member: a pointer to a field for Coin, and a getter with a setter
// for Door and Marker. The strings given to add are the names a "definition" property must spell
// exactly.
LevelClassRegistry fixtureRegistry() {
    LevelClassRegistry r;
    r.add<Coin>("fixture.Coin")
        .member("label", &Coin::label)
        .member("weight", &Coin::weight)
        .member("value", &Coin::value)
        .member("count", &Coin::count)
        .member("shiny", &Coin::shiny);
    r.add<Door>("fixture.Door")
        .member("open", &Door::getOpen, &Door::setOpen)
        .member("name", &Door::getName, &Door::setName);
    r.add<Marker>("fixture.Marker").member("tag", &Marker::getTag, &Marker::setTag);
    return r;
}

// A fixture that cannot be opened gives an empty string and no error here, so the failure shows up
// later, in the check on the build.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(QD_TEST_FIXTURES) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Wraps a single object in a complete level text, with the definition ahead of the given
// properties. Both arguments are pasted in unescaped, so the caller must pass text that is already
// valid XML. The object has no reference point.
std::string oneObject(const std::string& cls, const std::string& props) {
    return "<L><Objects><Object objectTypeName=\"T\"><Properties><Property name=\"definition\" value=\"" +
           cls + "\"/>" + props + "</Properties></Object></Objects></L>";
}

class GameFactoryTest : public ::testing::Test {
  protected:
    void SetUp() override { factory.setRegistry(&registry); }
    // The factory is given the address of this registry. Declared ahead of the factory, it is
    // destroyed after it.
    LevelClassRegistry registry = fixtureRegistry();
    GameFactory factory;
};

constexpr const char* LEVEL_URL = "data/m1a/levels/labyrinth/tmazeLevel01.map";

TEST_F(GameFactoryTest, ASetterAlreadySeesTheObjectsPosition) {
    const std::string text =
        "<L><Objects><Object objectTypeName=\"M\"><ReferencePointLocation x=\"100\" y=\"200\" />"
        "<Properties><Property name=\"definition\" value=\"fixture.Marker\"/>"
        "<Property name=\"tag\" value=\"t\"/></Properties></Object></Objects></L>";
    ASSERT_TRUE(factory.buildFromText(LEVEL_URL, text));
    ASSERT_EQ(factory.levelObjects().size(), 1u);
    // std::get throws if the entry is another kind of level thing, while as<> gives a result that
    // must be tested before it is used.
    const auto marker = std::get<LevelObject>(factory.levelObjects()[0]).as<Marker>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->seenX, 100);
    EXPECT_EQ(marker->seenY, 200);
}

TEST_F(GameFactoryTest, ThreeObjectFileGivesLayersThenObjectsThenSegments) {
    LogCapture logs;
    ASSERT_TRUE(factory.buildFromText(LEVEL_URL, readFixture("levels/threeObjects.map")));
    const auto& things = factory.levelObjects();
    // Two layers, three objects and two segments, in that order: indices 0 and 1, then 2 to 4,
    // then 5 and 6. The checks below depend on these positions.
    ASSERT_EQ(things.size(), 7u);

    auto bg = std::get<std::shared_ptr<LevelBackground>>(things[0]);
    auto plx = std::get<std::shared_ptr<LevelBackground>>(things[1]);
    EXPECT_FALSE(bg->isParallax);
    EXPECT_TRUE(plx->isParallax);
    EXPECT_EQ(bg->resourceUrl, "data/m1a/levels/labyrinth/art/level01/bg.png");
    EXPECT_EQ(plx->resourceUrl, "data/m1a/levels/labyrinth/art/level01/plx.png");
    EXPECT_EQ(bg->scrollSpeedX, 2u);
    EXPECT_EQ(bg->scrollSpeedY, 3u);
    EXPECT_EQ(plx->scrollSpeedX, 0u);

    auto coin = std::get<LevelObject>(things[2]).as<Coin>();
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->x(), 100);
    EXPECT_EQ(coin->y(), 200);
    EXPECT_EQ(coin->value, 25);
    EXPECT_EQ(coin->label, "gold");
    // Asks for the base class on purpose: the same entry is read as a Coin just below, so as<> has
    // to work for both the class itself and its Node base.
    auto second = std::get<LevelObject>(things[3]).as<platform::Node>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->x(), -5.5);
    EXPECT_FALSE(std::get<LevelObject>(things[3]).as<Coin>()->shiny);
    auto door = std::get<LevelObject>(things[4]).as<Door>();
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->getOpen());
    EXPECT_EQ(door->x(), 0) << "no reference point stands at (0, 0)";

    auto floor = std::get<std::shared_ptr<LevelVector>>(things[5]);
    EXPECT_EQ(floor->direction, "Floor");
    EXPECT_EQ(floor->type, "Normal");
    EXPECT_EQ(*floor->end(), Vector2(30, 20));
    EXPECT_EQ(std::get<std::shared_ptr<LevelVector>>(things[6])->direction, "RightWall");

    // Contains with a plain string compares whole messages, so the leading spaces of the "Property
    // set!" lines are part of what is checked.
    const auto m = logs.messages();
    EXPECT_THAT(m, Contains("Created background layer"));
    EXPECT_THAT(m, Contains("Created parallax layer"));
    EXPECT_THAT(m, Contains("done, with 2/2 backgrounds successfully created."));
    EXPECT_THAT(m, Contains("done, with 3/3 level objects successfully created."));
    EXPECT_THAT(m, Contains("done, with 2/2 vectors successfully created."));
    EXPECT_THAT(m, Contains("  Property set! value = 25"));
    EXPECT_THAT(m, Contains("  Property set! shiny = false"));
    // The definition is tried as an ordinary property too. Coin has no such member, so this line
    // appears even for an object that is built and counted as a success.
    EXPECT_THAT(m,
                Contains("! ReferenceError: Property 'definition' does not exist in Class [fixture.Coin]!"));
}

TEST_F(GameFactoryTest, PropertySetLinesHaveNoCategory) {
    LogCapture logs;
    factory.buildFromText(LEVEL_URL, oneObject("fixture.Coin", "<Property name=\"value\" value=\"4\"/>"));
    // Both branches are reached: value gives a "Property set!" line, while the lines about the
    // build itself take the other branch.
    for (const auto& l : logs.lines()) {
        if (l.message.starts_with("  Property set!")) {
            EXPECT_EQ(l.category, "");
        } else {
            EXPECT_EQ(l.category, "[GameFactory]") << l.message;
        }
    }
}

struct Conversion {
    const char* member;
    const char* value;
    const char* shown;  // the member read back
};

// Adds the parameter to the fixture above, so each row of the table gets a fresh factory and
// registry.
class GameFactoryConversionTest : public GameFactoryTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(GameFactoryConversionTest, ValueIsConvertedToTheMemberType) {
    const Conversion c = GetParam();
    LogCapture logs;
    factory.buildFromText(LEVEL_URL, oneObject("fixture.Coin", std::string("<Property name=\"") + c.member +
                                                                   "\" value=\"" + c.value + "\"/>"));
    ASSERT_EQ(factory.levelObjects().size(), 1u);
    const LevelObject& o = std::get<LevelObject>(factory.levelObjects()[0]);
    // The member is read back as text through the registry. An absent member becomes "?", which no
    // row expects, so it fails rather than passing unnoticed.
    EXPECT_EQ(o.levelClass->getMember(o, c.member).value_or("?"), c.shown);
    // A Boolean value is logged as the Boolean that was assigned, whatever the member made of it.
    const std::string v = c.value;
    // The log and the member can differ. With value set to "True" the member reads back as 1 but
    // the line says true; with count set to "False" they are 0 and false. For other texts the line
    // shows the converted value.
    const std::string logged = v == "True" ? "true" : v == "False" ? "false" : c.shown;
    EXPECT_THAT(logs.messages(), Contains(std::string("  Property set! ") + c.member + " = " + logged));
}

// Fractions are cut towards zero, so -3.9 gives -3. Whole numbers wrap at 32 bits: 4294967297 is
// 2^32 + 1 and becomes 1, and -1 in the unsigned count becomes 4294967295. Unreadable text is NaN
// in a double but 0 in an integer. Spaces around a number are ignored, while a text member keeps
// them.
INSTANTIATE_TEST_SUITE_P(
    Table, GameFactoryConversionTest,
    ::testing::Values(Conversion{"shiny", "True", "true"}, Conversion{"shiny", "False", "false"},
                      // Only the two capitalised words are Booleans: any other text is true.
                      Conversion{"shiny", "true", "true"}, Conversion{"shiny", "false", "true"},
                      Conversion{"shiny", "", "true"}, Conversion{"value", "3.9", "3"},
                      Conversion{"value", "-3.9", "-3"}, Conversion{"value", "abc", "0"},
                      Conversion{"value", "0x10", "16"}, Conversion{"value", "4294967297", "1"},
                      Conversion{"value", "True", "1"}, Conversion{"count", "-1", "4294967295"},
                      Conversion{"count", "False", "0"}, Conversion{"weight", "", "0"},
                      Conversion{"weight", " 2.5 ", "2.5"}, Conversion{"weight", "1e3", "1000"},
                      Conversion{"weight", "abc", "NaN"}, Conversion{"label", "True", "true"},
                      Conversion{"label", " as is ", " as is "}));

TEST_F(GameFactoryTest, UnknownClassIsSkippedAndCounted) {
    std::string objects;
    // The unknown class stands in the middle, so the two objects after it show that the build goes
    // on past a failure. Five are tried and four are built.
    for (const char* cls : {"fixture.Coin", "fixture.Door", "game.Missing", "fixture.Coin", "fixture.Door"})
        objects +=
            std::string("<Object objectTypeName=\"Odd\"><Properties><Property name=\"definition\" value=\"") +
            cls + "\"/></Properties></Object>";
    LogCapture logs;
    factory.buildFromText(LEVEL_URL, "<L><Objects>" + objects + "</Objects></L>");
    EXPECT_EQ(factory.levelObjects().size(), 4u);
    EXPECT_THAT(logs.messages(), Contains("done, with 4/5 level objects successfully created."));
    EXPECT_THAT(
        logs.messages(),
        Contains("! ReferenceError: Property 'definition' ('value'=\"game.Missing\") in MAP file does not "
                 "contain a valid value for object 'Odd' AND/OR the class is not defined in the project. See "
                 "[tessik.content.GameFactoryReferencesTemplate]!"));
}

TEST_F(GameFactoryTest, ObjectWithoutDefinitionIsSkipped) {
    LogCapture logs;
    // The object has no Properties element at all. It still counts towards the total, hence 0/1,
    // and its definition is reported as an empty value.
    factory.buildFromText(LEVEL_URL, "<L><Objects><Object objectTypeName=\"Bare\"/></Objects></L>");
    EXPECT_TRUE(factory.levelObjects().empty());
    EXPECT_THAT(logs.messages(), Contains("done, with 0/1 level objects successfully created."));
    EXPECT_THAT(logs.messages(), Contains(::testing::HasSubstr(
                                     "('value'=\"\") in MAP file does not contain a valid value for object "
                                     "'Bare'")));
}

TEST_F(GameFactoryTest, MissingMembersValuesAndRefusedSettersAreLoggedAndSkipped) {
    LogCapture logs;
    // Three properties fail in three ways: open has no value attribute, nope is not registered,
    // and name is refused by its setter. None of them stops the object from being finished and
    // kept.
    factory.buildFromText(LEVEL_URL,
                          oneObject("fixture.Door",
                                    "<Property name=\"open\"/><Property name=\"nope\" value=\"1\"/>"
                                    "<Property name=\"name\" value=\"x\"/>"));
    ASSERT_EQ(factory.levelObjects().size(), 1u);
    const auto m = logs.messages();
    EXPECT_THAT(
        m, Contains("! Warning: Property 'open' on object [fixture.Door] does not contain a value in XML!"));
    EXPECT_THAT(m, Contains("! ReferenceError: Property 'nope' does not exist in Class [fixture.Door]!"));
    EXPECT_THAT(m, Contains("! ReferenceError: Property 'name' does not exist in Class [fixture.Door]!"));
    EXPECT_THAT(m, Contains("  Completed [fixture.Door]!"));
}

TEST_F(GameFactoryTest, LevelObjectsOnlySkipsLayersAndSegments) {
    LogCapture logs;
    // The last argument asks for level objects only, which leaves 3 of the 7 things in this
    // fixture.
    factory.buildFromText(LEVEL_URL, readFixture("levels/threeObjects.map"), true);
    EXPECT_EQ(factory.levelObjects().size(), 3u);
    for (const auto& t : factory.levelObjects()) {
        EXPECT_TRUE(std::holds_alternative<LevelObject>(t));
    }
    EXPECT_THAT(logs.messages(), Not(Contains("Creating backgrounds...")));
    // The two skipped stages differ in the log: backgrounds are not announced, while vectors are
    // still announced and end with a count of 0/0.
    EXPECT_THAT(logs.messages(), Contains("Creating vectors..."));
    EXPECT_THAT(logs.messages(), Contains("done, with 0/0 vectors successfully created."));
}

TEST_F(GameFactoryTest, ThirdLayerIsParallaxAndUnsafePathsGetNoArt) {
    LogCapture logs;
    // The two refused paths sit in the second Background element. Paths are judged as written and
    // not relative to the level's own folder: "a.png" comes out unchanged, and three steps up are
    // refused although LEVEL_URL lies four folders deep.
    factory.buildFromText(LEVEL_URL,
                          "<L><Background><BackgroundLayer filePath=\"a.png\"/></Background><Background>"
                          "<BackgroundLayer filePath=\"..\\..\\..\\secret.png\"/>"
                          "<BackgroundLayer filePath=\"/etc/passwd\"/></Background></L>");
    ASSERT_EQ(factory.levelObjects().size(), 3u);
    auto layer = [&](int i) { return std::get<std::shared_ptr<LevelBackground>>(factory.levelObjects()[i]); };
    EXPECT_EQ(layer(0)->resourceUrl, "a.png");
    EXPECT_TRUE(layer(1)->isParallax);
    EXPECT_TRUE(layer(2)->isParallax);
    // A refused layer keeps its place in the list with an empty resourceUrl, so the indices of the
    // layers after it do not shift.
    EXPECT_EQ(layer(1)->resourceUrl, "");
    EXPECT_EQ(layer(2)->resourceUrl, "");
    // The line names each path as the file wrote it, so the maintainer finds it there.
    std::vector<std::string> refused;
    for (const auto& m : logs.messages())
        if (m.find("leaves the application folder") != std::string::npos) refused.push_back(m);
    // ElementsAre fixes both the number of lines and their order, so a path reported twice would
    // fail as well.
    EXPECT_THAT(refused, ElementsAre("! Error: background layer path \"..\\..\\..\\secret.png\" leaves the "
                                     "application folder; the layer gets no art.",
                                     "! Error: background layer path \"/etc/passwd\" leaves the application "
                                     "folder; the layer gets no art."));
}

TEST_F(GameFactoryTest, MalformedTextGivesAnEmptyList) {
    for (const char* text : {"", "not xml at all", "<L><Objects>", "<?xml version=\"1.0\"?>"}) {
        // A good level is built first, so the empty list below proves that a failed build clears
        // earlier results. The log capture opens only afterwards, so the message it finds must
        // come from the failed build.
        factory.buildFromText(LEVEL_URL, readFixture("levels/threeObjects.map"));
        LogCapture logs;
        EXPECT_FALSE(factory.buildFromText(LEVEL_URL, text)) << text;
        EXPECT_TRUE(factory.levelObjects().empty()) << text;
        EXPECT_FALSE(logs.messages().empty());
    }
}

TEST_F(GameFactoryTest, DeeplyNestedTextNeitherCrashesNorBuildsStrays) {
    std::string text = "<L><Objects>";
    // A tree walk that called itself once per level would need 100000 stack frames here. The text
    // is well formed, so the build reports success, but none of the nested elements carries a
    // definition and so none becomes an object.
    for (int i = 0; i < 100000; ++i) text += "<Object>";
    for (int i = 0; i < 100000; ++i) text += "</Object>";
    text += "</Objects></L>";
    EXPECT_TRUE(factory.buildFromText(LEVEL_URL, text));
    EXPECT_TRUE(factory.levelObjects().empty());
}

TEST_F(GameFactoryTest, HugeValuesAreCutInTheLog) {
    // Values of 2 MB: a text member takes one whole, the log quotes a few hundred bytes.
    const std::string huge(2'000'000, 'x');
    LogCapture logs;
    // Two complete level texts are joined, so this one text has two root elements. The huge value
    // is used as a member's value, as a property name and as a class name.
    ASSERT_TRUE(factory.buildFromText(
        LEVEL_URL, oneObject("fixture.Coin", "<Property name=\"label\" value=\"" + huge + "\"/>" +
                                                 "<Property name=\"" + huge + "\" value=\"1\"/>") +
                       oneObject(huge, "")));
    ASSERT_EQ(std::get<LevelObject>(factory.levelObjects().at(0)).as<Coin>()->label.size(), huge.size());
    std::size_t longest = 0;
    for (const auto& line : logs.lines()) longest = std::max(longest, line.message.size());
    EXPECT_LT(longest, 1000u);
    // 300 bytes of each value are quoted, the note of what was cut among them.
    const std::string quoted = std::string(272, 'x') + "... [1999728 more bytes cut]";
    // Ties the literal numbers above to the constant, so a changed limit fails here first and not
    // in the harder to read comparisons below.
    ASSERT_EQ(quoted.size(), platform::MAX_QUOTED_LOG_CHARS);
    EXPECT_THAT(logs.messages(), Contains("  Property set! label = " + quoted));
    EXPECT_THAT(logs.messages(), Contains("! ReferenceError: Property '" + quoted +
                                          "' does not exist in Class [fixture.Coin]!"));
}

TEST_F(GameFactoryTest, AFileThatBuildsNoObjectSaysSoNamingTheFile) {
    // In the second case the Object does not stand inside an Objects element, and in the third its
    // class is not registered. Neither gives an object, so both are warned about like the level
    // with no content.
    const struct {
        const char* text;
        bool warned;
    } cases[] = {
        {"<Level/>", true},
        {"<Level><Object><Properties/></Object><Vectors/></Level>", true},
        {"<L><Objects><Object><Properties><Property name=\"definition\" value=\"no.Such\"/>"
         "</Properties></Object></Objects></L>",
         true},
        {"<L><Objects><Object><Properties><Property name=\"definition\" value=\"fixture.Coin\"/>"
         "</Properties></Object></Objects></L>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture logs;
        // The return value tells whether the text could be parsed, not whether it produced
        // anything, so it is true in the warned cases too.
        EXPECT_TRUE(factory.buildFromText(LEVEL_URL, c.text));
        const auto messages = logs.messages();
        EXPECT_EQ(std::count(messages.begin(), messages.end(),
                             std::string("! Warning: the level file [URL:") + LEVEL_URL +
                                 "] builds no level object."),
                  c.warned ? 1 : 0);
    }
}

TEST(LevelElements, SegmentMovesByItsStartPoint) {
    LevelVector v;
    v.setStart({10, 20});
    v.setEnd({30, 20});
    // Moving the start from 10 to 110 carries the end along by the same 100, from 30 to 130. The
    // later setY(-5) shifts both points by -25 and leaves x alone.
    v.setX(110);
    EXPECT_EQ(*v.start(), Vector2(110, 20));
    EXPECT_EQ(*v.end(), Vector2(130, 20));
    v.setY(-5);
    EXPECT_EQ(*v.end(), Vector2(130, -5));
}

// Only a dot after the last slash starts an extension. In "data/v1.2/bg" the dot belongs to a
// folder, so the new extension is appended rather than replacing "2/bg".
TEST(LevelElements, ResourceExtensionReplacesOnlyTheFilesOwn) {
    EXPECT_EQ(LevelBackground::withArtExtension("data/levels/bg01.png"), "data/levels/bg01.art");
    EXPECT_EQ(LevelBackground::withArtExtension("data/png.png/bg.png"), "data/png.png/bg.art");
    EXPECT_EQ(LevelBackground::withArtExtension("data/v1.2/bg"), "data/v1.2/bg.art");
    EXPECT_EQ(LevelBackground::withArtExtension(""), "");
}

// These rules are not those of the member conversion tested above: here "false" is false in any
// letter case, while a level file has to write "False". The same unreadable text gives 0 as an
// integer and NaN as a number.
TEST(StringToPrimitive, Conversions) {
    EXPECT_FALSE(StringToPrimitive::toBool("false"));
    EXPECT_FALSE(StringToPrimitive::toBool("FaLsE"));
    EXPECT_TRUE(StringToPrimitive::toBool(""));
    EXPECT_TRUE(StringToPrimitive::toBool("no"));
    EXPECT_EQ(StringToPrimitive::toInt("3.9"), 3);
    EXPECT_EQ(StringToPrimitive::toInt("letters"), 0);
    EXPECT_TRUE(std::isnan(StringToPrimitive::toNumber("letters")));
}

// Through the resource manager, with real files and the frame loop.
class GameFactoryLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs every test in a process of its own: each needs its own folder.
        dir = std::filesystem::path(QD_TEST_ARTIFACTS) / "game-factory" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind. The copy below is made without permission to
        // overwrite, so it would throw if one.map were still there.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "levels");
        std::filesystem::copy_file(std::string(QD_TEST_FIXTURES) + "/levels/threeObjects.map",
                                   dir / "levels/one.map");
        // The text stops in the middle of a tag. The temporary stream closes at the end of the
        // statement, so the file is complete on disk before a test loads it.
        std::ofstream(dir / "levels/broken.map") << "<L><Objects><Object";
        // From here on, urls such as "levels/one.map" are found under dir. The setting belongs to
        // the process and not to this fixture, which is why TearDown resets it.
        platform::Files::setAppFolder(dir.string());
        factory.setRegistry(&registry);
    }
    void TearDown() override { platform::Files::reset(); }
    void build(const std::string& url, std::function<void()> extra = {}) {
        // Some tests build more than once. Without this reset the flag of the previous build would
        // end the frame loop at once.
        done = false;
        // The callback runs from a later frame, so it takes its own copy of extra. It records its
        // findings before calling extra, which may start other loads.
        factory.generateLevelFromPlenk(url, &rm, false, [this, extra] {
            done = true;
            textDuringCallback = bool(rm.getResource("LevelInfo"));
            objectsDuringCallback = factory.levelObjects().size();
            if (extra) extra();
        });
        // The limit of 20 frames turns a callback that never comes into a failed check on done,
        // and not into an endless loop.
        for (int i = 0; i < 20 && !done; ++i) rt.runFrame();
    }

    std::filesystem::path dir;
    platform::Runtime rt;
    ResourceManager rm;
    LevelClassRegistry registry = fixtureRegistry();
    GameFactory factory;
    bool done = false;
    // This and the object count are written only by the callback and are not reset by build, so
    // they are meaningful only once done is true.
    bool textDuringCallback = false;
    std::size_t objectsDuringCallback = 0;
};

TEST_F(GameFactoryLoadTest, CallbackFindsTheFileWhichIsReleasedAfterwards) {
    build("levels/one.map");
    ASSERT_TRUE(done);
    EXPECT_TRUE(textDuringCallback);
    EXPECT_EQ(objectsDuringCallback, 7u);
    // The text is present during the callback and gone once build returns, while the built list
    // stays with the factory.
    EXPECT_FALSE(rm.getResource("LevelInfo"));
    EXPECT_FALSE(rm.getResourceInfo("LevelInfo"));
    EXPECT_EQ(factory.levelObjects().size(), 7u);
}

TEST_F(GameFactoryLoadTest, MissingOrBrokenFilesStillCallBackAndRelease) {
    for (const char* url : {"levels/missing.map", "levels/broken.map"}) {
        // The good build leaves 7 in objectsDuringCallback and in the list, so the 0 below must
        // come from the failing load.
        build("levels/one.map");
        LogCapture logs;
        build(url);
        ASSERT_TRUE(done) << url;
        EXPECT_EQ(objectsDuringCallback, 0u) << url;
        EXPECT_FALSE(rm.getResourceInfo("LevelInfo")) << url;
        EXPECT_THAT(logs.messages(), Contains("Finished populating level!"));
    }
    // The next level is built from its own text, not from the one before.
    build("levels/one.map");
    EXPECT_EQ(objectsDuringCallback, 7u);
}

TEST_F(GameFactoryLoadTest, WithoutAResourceManagerTheCallerStillHearsBack) {
    build("levels/one.map");
    LogCapture logs;
    int calls = 0;
    // No frame is run after this call, so the callback must be made before it returns. The objects
    // of the earlier build are dropped and a single line is logged.
    factory.generateLevelFromPlenk("levels/one.map", nullptr, false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(factory.levelObjects().empty());
    EXPECT_EQ(logs.messages().size(), 1u);
}

TEST_F(GameFactoryLoadTest, LoadRequestedInTheCallbackStartsAfterTheRelease) {
    // Starts false, so the test also fails if the second load never completes.
    bool infoGoneWhenNextStarts = false;
    build("levels/one.map", [&] {
        rm.loadItem(
            std::make_shared<ResourceInfo>("NEXT", "levels/one.map", std::nullopt, ResourceInfo::TYPE_BINARY),
            [&] { infoGoneWhenNextStarts = !rm.getResourceInfo("LevelInfo"); });
    });
    // build stops running frames once the level's own callback has fired, so the load requested
    // inside it needs more frames to finish.
    for (int i = 0; i < 10; ++i) rt.runFrame();
    EXPECT_TRUE(infoGoneWhenNextStarts);
}

}  // namespace

// pugixml's allocations while alive: a parse of a text makes the same ones each time.
class PugiAllocations {
  public:
    PugiAllocations()
        : m_allocate(pugi::get_memory_allocation_function()),
          m_deallocate(pugi::get_memory_deallocation_function()) {
        // The counter is shared by all instances and restarts here, so two of these must not be
        // alive at once.
        s_count = 0;
        // Only the allocation side is replaced. Memory from counted comes from std::malloc, which
        // fits the std::free that pugixml uses by default.
        pugi::set_memory_management_functions(&counted, m_deallocate);
    }
    ~PugiAllocations() { pugi::set_memory_management_functions(m_allocate, m_deallocate); }
    // A copy would put the saved functions back a second time, possibly while another count is
    // running.
    PugiAllocations(const PugiAllocations&) = delete;
    PugiAllocations& operator=(const PugiAllocations&) = delete;
    static int count() { return s_count; }

  private:
    // pugixml takes a plain function pointer, so this has to be static, and the counter with it.
    static void* counted(std::size_t size) {
        ++s_count;
        return std::malloc(size);
    }
    static inline int s_count = 0;
    pugi::allocation_function m_allocate;
    pugi::deallocation_function m_deallocate;
};

std::string fileText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, so the measured parse works on the same
    // text as a load of the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// pugixml's allocations for one parse of the text.
int parseCost(const std::string& text) {
    // Declared before the document, so it is destroyed after it, and the document's whole life
    // falls within the count.
    const PugiAllocations counting;
    pugi::xml_document document;
    // The result is ignored on purpose: a broken text has a parse cost too, and the "broken" case
    // needs it.
    document.load_buffer(text.data(), text.size());
    return PugiAllocations::count();
}

// A level asked for its layers ahead and then built: the file is parsed once,
// unless it changed in between, when the build follows the file as loaded.
TEST_F(GameFactoryLoadTest, AFileReadAheadForItsLayersIsParsedOnceForItsBuild) {
    struct Case {
        const char* name;
        const char* url;
        std::string changedTo;  // written between the read-ahead and the load; empty: unchanged
        std::size_t objects;
        bool malformedLine;
    };
    const Case cases[] = {
        {"unchanged", "levels/one.map", "", 7, false},
        {"broken", "levels/broken.map", "", 0, true},
        {"changed", "levels/one.map", oneObject("fixture.Coin", ""), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already placed a file here, hence the permission to overwrite. Each case thus
        // starts from the same level text.
        std::filesystem::copy_file(std::string(QD_TEST_FIXTURES) + "/levels/threeObjects.map",
                                   dir / "levels/one.map", std::filesystem::copy_options::overwrite_existing);
        // The costs are measured before the counted section opens, because parseCost restarts the
        // shared counter.
        const int fileParse = parseCost(fileText(dir / c.url));
        ASSERT_GT(fileParse, 0);
        // The changed file is parsed again, as the one the build must follow.
        const int expected = fileParse + (c.changedTo.empty() ? 0 : parseCost(c.changedTo));
        LogCapture logs;
        int allocations = 0;
        {
            const PugiAllocations counting;
            // Called only for its effect of reading the file ahead; the returned paths are not
            // needed.
            factory.layerPaths(c.url);
            // The temporary stream is closed at the end of this statement, so the build loads the
            // complete new text.
            if (!c.changedTo.empty()) std::ofstream(dir / c.url, std::ios::trunc) << c.changedTo;
            build(c.url);
            allocations = PugiAllocations::count();
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(objectsDuringCallback, c.objects);
        // A second parse of an unchanged file would give twice fileParse. In the changed case the
        // sum is the cost of the old text plus that of the new one.
        EXPECT_EQ(allocations, expected);
        const auto lines = logs.messages();
        const auto malformed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("is not well-formed XML") != std::string::npos;
        });
        // The broken file is both read ahead and built, yet its message may appear only once.
        EXPECT_EQ(malformed, c.malformedLine ? 1 : 0);
    }
}
