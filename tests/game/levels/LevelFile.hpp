/*
 * Turns a level's XML into a LevelFileRecord holding its layer paths, objects and vectors in file
 * order. A caller builds a path with one of the path helpers, passes it to readLevelFile and then
 * inspects the record. Only a file that cannot be loaded gives no record; smaller faults are
 * written to the record's problem list while reading goes on. A test that cares about structure
 * therefore has to look at that list, because a faulty entry still appears among the others with
 * default values.
 */
#pragma once

// Reads the generated level files into plain records, so the level tests can
// look at what the level factory will see.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace levels_test {

// The macro must expand to a string literal, since it is joined to the rest of the path at compile
// time.
inline const char* const kLevelsDir = QD_TEST_APP_DIR "/data/m1a/levels/";

// One placed object. The typeName is the short name and definition the full class name; they come
// from different places in the XML, so nothing here makes them agree.
struct LevelObjectRecord {
    std::string typeName;
    std::string definition;
    // True only when both coordinates were present and readable, which tells a real position of 0,
    // 0 from a missing one.
    bool hasPosition = false;
    double x = 0;
    double y = 0;
    // Kept as a list rather than a map, so the file's order and any repeated names survive for the
    // tests to see.
    std::vector<std::pair<std::string, std::string>> properties;  // without "definition"

    // Returns the first match as text. An absent property gives nullopt, which differs from a
    // property that is present with an empty value.
    std::optional<std::string> property(const std::string& name) const {
        for (const auto& [key, value] : properties)
            if (key == name) return value;
        return std::nullopt;
    }
};

struct LevelVectorRecord {
    std::string type;
    std::string direction;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct LevelFileRecord {
    std::vector<std::string> layerPaths;
    std::vector<LevelObjectRecord> objects;
    std::vector<LevelVectorRecord> vectors;
    std::vector<std::string> problems;  // structure faults found while reading

    // The pointer leads into this record's own list, so it is valid only while the record lives
    // and the list is unchanged. It is null when no object has that type.
    const LevelObjectRecord* first(const std::string& typeName) const {
        for (const auto& o : objects)
            if (o.typeName == typeName) return &o;
        return nullptr;
    }
};

// Pads the number to two digits: 7 gives "tmazeLevel07" and 12 gives "tmazeLevel12".
inline std::string levelFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "tmazeLevel%02d", level);
    return name;
}

inline std::string levelFilePath(int level) {
    return std::string(kLevelsDir) + "labyrinth/" + levelFileName(level) + ".map";
}

inline std::string collisionPath(int level) {
    return std::string(kLevelsDir) + "labyrinth/" + levelFileName(level) + "_map.png";
}

inline std::string selectMapPath() {
    return std::string(kLevelsDir) + "levelSelectMap.map";
}

// Numbers in level files are plain decimals; anything else is a fault.
inline bool readNumber(const pugi::xml_node& node, const char* name, double& out) {
    // A missing node gives a missing attribute in pugixml, so callers may pass the result of
    // child() without checking it first.
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return false;
    const std::string text = a.value();
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "12px" stops at the "p" and returns false, although out
    // already holds 12. The empty text needs its own check because there the end pointer also
    // rests on the terminator.
    return !text.empty() && end && *end == '\0';
}

inline std::optional<LevelFileRecord> readLevelFile(const std::string& path) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return std::nullopt;
    LevelFileRecord level;
    const pugi::xml_node root = doc.document_element();
    for (const pugi::xml_node bg : root.children("Background"))
        for (const pugi::xml_node layer : bg.children("BackgroundLayer")) {
            level.layerPaths.push_back(layer.attribute("filePath").value());
            // The speeds are read only to check that they are there and numeric; the values are
            // not kept.
            double speed = 0;
            if (!readNumber(layer, "horizontalScrollSpeed", speed) ||
                !readNumber(layer, "verticalScrollSpeed", speed))
                level.problems.push_back("layer without scroll speeds");
        }
    for (const pugi::xml_node group : root.children("Objects"))
        for (const pugi::xml_node node : group.children("Object")) {
            LevelObjectRecord o;
            o.typeName = node.attribute("objectTypeName").value();
            if (const pugi::xml_node at = node.child("ReferencePointLocation"))
                o.hasPosition = readNumber(at, "x", o.x) && readNumber(at, "y", o.y);
            if (!o.hasPosition) level.problems.push_back(o.typeName + " without a position");
            // Counts the definitions so that both none and several are reported. With several, the
            // last one stays in the record.
            int definitions = 0;
            for (const pugi::xml_node p : node.child("Properties").children("Property")) {
                if (!p.attribute("name") || !p.attribute("value")) {
                    level.problems.push_back(o.typeName + " has a property without name or value");
                    continue;
                }
                const std::string name = p.attribute("name").value();
                if (name == "definition") {
                    o.definition = p.attribute("value").value();
                    ++definitions;
                } else {
                    o.properties.emplace_back(name, p.attribute("value").value());
                }
            }
            if (definitions != 1) level.problems.push_back(o.typeName + " needs exactly one definition");
            // Added even when problems were noted, so the record holds as many objects as the
            // file.
            level.objects.push_back(std::move(o));
        }
    for (const pugi::xml_node group : root.children("Vectors"))
        for (const pugi::xml_node node : group.children("Vector")) {
            LevelVectorRecord v;
            v.type = node.attribute("type").value();
            v.direction = node.attribute("direction").value();
            // The chain stops at the first coordinate that cannot be read, leaving the later ones
            // at 0. One problem is noted however many are bad, and the vector is still added.
            if (!readNumber(node.child("StartLocation"), "x", v.x1) ||
                !readNumber(node.child("StartLocation"), "y", v.y1) ||
                !readNumber(node.child("EndLocation"), "x", v.x2) ||
                !readNumber(node.child("EndLocation"), "y", v.y2))
                level.problems.push_back("vector without both end points");
            level.vectors.push_back(v);
        }
    return level;
}

}  // namespace levels_test
