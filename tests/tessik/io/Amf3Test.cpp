/*
 * Pins the AMF3 encoder to exact bytes and checks that the decoder reads them back, along with
 * forms the encoder need not produce itself. Values go through the encoder to bytes and through
 * the decoder to an optional value, an error text and a count of bytes consumed. Many cases depend
 * on the format's reference tables for texts, objects and traits, which both sides must fill in
 * the same order, or an index would point at the wrong entry. The last tests feed damaged and
 * oversized input, which has to end in an error and no value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "tessik/io/Amf3Bytes.hpp"
#include "tessik/io/Amf3Decoder.hpp"
#include "tessik/io/Amf3Encoder.hpp"
#include "tessik/io/saves/GameSave.hpp"
#include "tessik/io/saves/TestRecord.hpp"

namespace {
using tessik::Amf3Decoder;
using tessik::Amf3Encoder;
using tessik::Amf3Value;
using tessik::test::Amf3Bytes;
using tessik::test::toHex;

// A failed encoding is recorded and answered with an empty text, so the calling test carries on to
// its own checks instead of reading an empty optional.
std::string encodeOrFail(const Amf3Value& v) {
    auto bytes = Amf3Encoder::encode(v);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

// The base record's six members, named and valued as the tests fill them in.
Amf3Bytes baseTraitsAndValuesPrefix(const std::string& traitsHeader) {
    // The names must stand in the order the record lists its members, because the values that
    // follow carry no names and are matched by position. The 01 after the header is an empty class
    // name.
    Amf3Bytes b;
    b.hex("0A " + traitsHeader + " 01");
    b.text("version").text("gameId").text("profileName").text("timestamp").text("profileId").text("userName");
    return b;
}

TEST(Amf3Test, BaseRecordEncodesAsAnAnonymousSealedObject) {
    tessik::GameSave save;
    save.profileName = "Bob";
    save.timestamp = "2000/3/7 09:05:03";
    save.profileId = 7;

    // 0x63 is 6 * 16 + 3: six sealed members, traits written inline, not dynamic. In the same way
    // the length byte 0x23 further down is 17 * 2 + 1, an inline text of 17 bytes.
    Amf3Bytes expected = baseTraitsAndValuesPrefix("63");
    expected
        .hex("04 01")  // version 1, an integer
        .hex("01")     // gameId unset
        .hex("06")
        .text("Bob")  // profileName
        .hex("06 23")
        .raw("2000/3/7 09:05:03")  // timestamp, 17 bytes
        .hex("04 07")              // profileId
        .hex("01");                // userName unset
    EXPECT_EQ(toHex(encodeOrFail(save.toAmf3())), toHex(expected.str()));
}

TEST(Amf3Test, RecordWithEveryMemberKindEncodesExactly) {
    tessik::test::TestRecord record;
    // An unset member still takes its place in the output as a null, 01; leaving it out would
    // shift the values after it onto the wrong names.
    record.gameId.reset();
    record.profileName = "Bob";
    record.timestamp = "2000/3/7 09:05:03";
    record.profileId = 4294967295u;  // above the integer range: a double
    record.initials = "Bob";         // the same text again: a reference
    record.iconId = 300;
    record.score = 2.5;
    record.levelPlays = {0, 1, 256};

    Amf3Bytes expected;
    // The header no longer fits in seven bits: 11 * 16 + 3 = 179 = 1 * 128 + 0x33, written as 81
    // 33.
    expected.hex("0A 81 33 01");  // 11 sealed members, not dynamic, anonymous
    expected.text("version").text("gameId").text("profileName").text("timestamp").text("profileId");
    expected.text("userName")
        .text("initials")
        .text("iconName")
        .text("iconId")
        .text("score")
        .text("levelPlays");
    // Text references count from 0 in order of first appearance. The eleven member names take 0 to
    // 10, so "Bob" is 11 and its reference is 11 * 2 = 0x16, the low bit clear to mark a
    // reference. 300 is 2 * 128 + 44, hence 82 2C. The list opens with 3 * 2 + 1 = 07 and a 00 for
    // not fixed, then four bytes for each number, high byte first.
    expected.hex("04 01")
        .hex("01")
        .hex("06")
        .text("Bob")
        .hex("06 23")
        .raw("2000/3/7 09:05:03")
        .hex("05 41 EF FF FF FF E0 00 00")
        .hex("01")
        .hex("06 16")  // string 11, "Bob"
        .hex("01")
        .hex("04 82 2C")
        .hex("05 40 04 00 00 00 00 00 00")
        .hex("0E 07 00  00 00 00 00  00 00 00 01  00 00 01 00");
    EXPECT_EQ(toHex(encodeOrFail(record.toAmf3())), toHex(expected.str()));
}

// Integers take 29 bits in one to four bytes: seven bits in each of the first three and a full
// eight in the fourth. The cases sit on both sides of each change of length and at the ends of the
// signed range, -268435456 to 268435455, beyond which the number becomes a double. Negative
// integers are stored as 29-bit two's complement, so -1 fills all four bytes.
TEST(Amf3Test, NumbersChooseIntegerOrDoubleAndReadBack) {
    struct Case {
        double number;
        const char* bytes;
    } cases[] = {
        {0, "04 00"},
        {127, "04 7F"},
        {128, "04 81 00"},
        {16383, "04 FF 7F"},
        {16384, "04 81 80 00"},
        {2097151, "04 FF FF 7F"},
        {2097152, "04 80 C0 80 00"},
        {268435455, "04 BF FF FF FF"},
        {268435456, "05 41 B0 00 00 00 00 00 00"},
        {-1, "04 FF FF FF FF"},
        {-268435456, "04 C0 80 80 00"},
        {-268435457, "05 C1 B0 00 00 01 00 00 00"},
        {0.5, "05 3F E0 00 00 00 00 00 00"},
        {-0.0, "05 80 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string bytes = encodeOrFail(Amf3Value::number(c.number));
        EXPECT_EQ(toHex(bytes), c.bytes);
        auto decoded = Amf3Decoder::decode(bytes);
        ASSERT_TRUE(decoded.value.has_value()) << decoded.error;
        EXPECT_EQ(decoded.value->asNumber(), c.number);
        // Comparing the numbers is not enough, since -0.0 equals 0.0. Negative zero has no integer
        // form and must go out as a double to keep its sign.
        EXPECT_EQ(std::signbit(decoded.value->asNumber()), std::signbit(c.number));
        // The decoder must stop exactly at the end of the value; a wrong integer length could give
        // the right number and still leave a byte over.
        EXPECT_EQ(decoded.consumed, bytes.size());
    }
}

TEST(Amf3Test, EveryKindSurvivesARoundTrip) {
    tessik::Amf3Array array;
    array.dense = {Amf3Value::number(1), Amf3Value::string("two"), Amf3Value::boolean(true)};
    array.associative = {{"key", Amf3Value::undefined()}};
    tessik::Amf3Object inner;
    inner.className = "com.example.Thing";
    inner.isDynamic = true;
    inner.sealedMembers = {{"a", Amf3Value::boolean(false)}};
    inner.dynamicMembers = {{"b", Amf3Value::date(86400000.0)}};
    tessik::Amf3Object outer;
    // The byte array is built with an explicit length because its first byte is NUL, which would
    // otherwise end the literal at once. The empty text and the null are separate entries, so
    // reading one back as the other fails the comparison.
    outer.sealedMembers = {
        {"array", Amf3Value::array(array)},
        {"inner", Amf3Value::object(inner)},
        {"xml", Amf3Value::xml("<a/>")},
        {"doc", Amf3Value::xmlDocument("<b/>")},
        {"bytes", Amf3Value::byteArray(std::string("\0\1\2", 3))},
        {"ints", Amf3Value::vectorInt({-1, 2}, true)},
        {"uints", Amf3Value::vectorUint({7})},
        {"reals", Amf3Value::vectorDouble({0.25, -8})},
        {"empty", Amf3Value::string("")},
        {"null", Amf3Value::null()},
    };
    const Amf3Value value = Amf3Value::object(outer);
    auto decoded = Amf3Decoder::decode(encodeOrFail(value));
    ASSERT_TRUE(decoded.value.has_value()) << decoded.error;
    EXPECT_EQ(*decoded.value, value);
}

// Found by the fuzz target: traits that differ only in where a NUL byte stands
// ({"": {}} with class "" against an inner class "\0") were written as one, and
// the bytes no longer read back.
TEST(Amf3Test, TraitsAreSharedOnlyWhenTheyAreTheSame) {
    // Built by count, since a string made from the literal "\0" would be empty.
    const std::string nul(1, '\0');
    // Each pair would look alike if names were merely run together with NUL between or after them.
    // In the first, the outer class "" and member "" with a NUL after each make two NULs, and so
    // does the inner class "\0" with a NUL after it. In the last pair the class names match and
    // only the members differ.
    const struct {
        std::string outerClass, memberName, innerClass;
    } cases[] = {{"", "", nul}, {nul, "", ""}, {"a", "b" + nul, "a" + nul + "b"}, {"", "x", ""}};
    for (const auto& c : cases) {
        tessik::Amf3Object inner;
        inner.className = c.innerClass;
        tessik::Amf3Object outer;
        outer.className = c.outerClass;
        outer.sealedMembers = {{c.memberName, Amf3Value::object(inner)}};
        const Amf3Value value = Amf3Value::object(outer);
        const std::string bytes = encodeOrFail(value);
        auto decoded = Amf3Decoder::decode(bytes);
        ASSERT_TRUE(decoded.value.has_value()) << toHex(bytes) << ": " << decoded.error;
        EXPECT_EQ(decoded.consumed, bytes.size());
        EXPECT_EQ(*decoded.value, value) << toHex(bytes);
    }
}

TEST(Amf3Test, AValueWrittenTwiceIsReferencedAndReadAsOne) {
    // Copies of this one value go into the array twice. The array itself is object 0 and the
    // vector object 1, so the second copy is written as 0E 02, that is 1 * 2 with the low bit
    // clear.
    const Amf3Value list = Amf3Value::vectorUint({1, 2});
    tessik::Amf3Array array;
    array.dense = {list, list, Amf3Value::string("x"), Amf3Value::string("x")};
    const std::string bytes = encodeOrFail(Amf3Value::array(array));
    // array, vector, a reference to object 1, a string, a reference to string 0
    EXPECT_EQ(toHex(bytes), "09 09 01 0E 05 00 00 00 00 01 00 00 00 02 0E 02 06 03 78 06 00");
    auto decoded = Amf3Decoder::decode(bytes);
    ASSERT_TRUE(decoded.value.has_value()) << decoded.error;
    const auto& dense = decoded.value->asArray()->dense;
    ASSERT_EQ(dense.size(), 4u);
    // Equal contents would also pass if the list had been read twice; comparing identities shows
    // that the reference led back to the same object.
    EXPECT_EQ(dense[0].identity(), dense[1].identity());
    EXPECT_EQ(dense[3].asText(), "x");
}

// Files written by other AMF3 writers: dynamic members, integers as doubles,
// texts as references, shared traits and objects, a class name.
TEST(Amf3Test, LenientReadingAcceptsOtherWritersForms) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* member;
        Amf3Value expected;
    };
    // The traits byte tells the forms apart: 0B is dynamic with no sealed members, 1B dynamic with
    // one, 13 sealed with one, 23 sealed with two. Dynamic members come as name and value pairs
    // ended by an empty name, 01. In the reference case the names "initials" and "Bob" are texts 0
    // and 1, so 06 02 gives the first member the value "Bob".
    const Case cases[] = {
        {"dynamic members",
         Amf3Bytes()
             .hex("0A 0B 01")
             .text("profileName")
             .hex("06")
             .text("Bob")
             .text("profileId")
             .hex("04 07")
             .hex("01")
             .str(),
         "profileId", Amf3Value::number(7)},
        {"sealed and dynamic members",
         Amf3Bytes()
             .hex("0A 1B 01")
             .text("profileName")
             .hex("06")
             .text("Bob")
             .text("iconId")
             .hex("04 03")
             .hex("01")
             .str(),
         "iconId", Amf3Value::number(3)},
        {"an integer written as a double",
         Amf3Bytes().hex("0A 13 01").text("profileId").hex("05 40 1C 00 00 00 00 00 00").str(), "profileId",
         Amf3Value::number(7)},
        {"a text as a reference to a member name",
         Amf3Bytes().hex("0A 23 01").text("initials").text("Bob").hex("06 02 06 00").str(), "initials",
         Amf3Value::string("Bob")},
        {"a class name", Amf3Bytes().hex("0A 13").text("QuarnelGameSave").text("iconId").hex("04 05").str(),
         "iconId", Amf3Value::number(5)},
        {"a list as a plain array",
         Amf3Bytes().hex("0A 13 01").text("levelPlays").hex("09 05 01 04 01 04 02").str(), "levelPlays",
         [] {
             tessik::Amf3Array a;
             a.dense = {Amf3Value::number(1), Amf3Value::number(2)};
             return Amf3Value::array(a);
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = Amf3Decoder::decode(c.bytes);
        ASSERT_TRUE(decoded.value.has_value()) << decoded.error;
        const auto* object = decoded.value->asObject();
        ASSERT_NE(object, nullptr);
        // find() has to reach sealed and dynamic members alike, as the cases look for both by
        // name.
        const Amf3Value* member = object->find(c.member);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(*member, c.expected);
        EXPECT_EQ(decoded.consumed, c.bytes.size());
    }
}

// The two kinds of reference differ in their low bits. 0A 01 starts a new object that reuses
// traits 0, so its value follows; 0A 02 is object 1 as a whole, the array being object 0, and
// nothing follows it.
TEST(Amf3Test, SharedTraitsAndObjectReferencesDecode) {
    // [ {a: 1}, {a: 2} by the first one's traits, the first object again ]
    const std::string bytes =
        Amf3Bytes().hex("09 07 01  0A 13 01").text("a").hex("04 01  0A 01 04 02  0A 02").str();
    auto decoded = Amf3Decoder::decode(bytes);
    ASSERT_TRUE(decoded.value.has_value()) << decoded.error;
    const auto& dense = decoded.value->asArray()->dense;
    ASSERT_EQ(dense.size(), 3u);
    EXPECT_EQ(*dense[1].asObject()->find("a"), Amf3Value::number(2));
    EXPECT_EQ(dense[2].identity(), dense[0].identity());
}

// Each file once took a reader somewhere it should not go; each must fail cleanly.
TEST(Amf3Test, DamagedInputsFailWithoutHarm) {
    const auto folder = std::filesystem::path(QD_TEST_FIXTURES) / "amf3";
    // Counts the files tried, since a folder without any .bin file would otherwise pass without
    // testing anything.
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".bin") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Binary mode keeps the bytes as stored; text mode may translate line ends on some
        // platforms.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        auto decoded = Amf3Decoder::decode(bytes);
        EXPECT_FALSE(decoded.value.has_value());
        EXPECT_FALSE(decoded.error.empty());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(Amf3Test, ReferencesCannotExpandASmallInputWithoutBound) {
    // One 4 KiB text referenced 20000 times would expand 80 KiB into 80 MiB.
    Amf3Bytes bytes;
    // 20001 * 2 + 1 = 40003, which as a variable-length integer is 82 B8 43.
    bytes.hex("09 82 B8 43 01");  // dense count 20001
    // The length is 4096 * 2 + 1 = 8193, written C0 01; it takes raw() because text() handles only
    // lengths that fit one byte.
    bytes.hex("06 C0 01").raw(std::string(4096, 'z'));
    // Each pass adds two bytes to the input and 4096 to the expanded result.
    for (int i = 0; i < 20000; ++i) bytes.hex("06 00");
    auto decoded = Amf3Decoder::decode(bytes.str());
    EXPECT_FALSE(decoded.value.has_value());
    // The wording is checked so that a failure for another reason, such as a miscounted array,
    // does not pass for the limit.
    EXPECT_NE(decoded.error.find("expands"), std::string::npos) << decoded.error;
}

}  // namespace
