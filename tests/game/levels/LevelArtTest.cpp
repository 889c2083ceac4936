// The art the generated levels rely on: every background layer names an art
// package that is there with its picture, and every level object finds its
// symbol, with the frame labels it will ask for, in the application library.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/levels/LevelArt.hpp"
#include "game/levels/LevelFile.hpp"

using namespace levels_test;

namespace {

const std::string kAppDir = QD_TEST_APP_DIR;

// Holds the frame labels found under one symbol; the set stays empty for a symbol without any.
struct SymbolInfo {
    std::set<std::string> labels;
};

// Maps each symbol name in an art file to its labels. A file that cannot be loaded gives an empty
// map rather than a failure, which is why the caller asserts that the result is not empty before
// it looks anything up.
std::map<std::string, SymbolInfo> readSymbols(const std::string& path) {
    std::map<std::string, SymbolInfo> symbols;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return symbols;
    for (const pugi::xml_node s : doc.document_element().children("symbol")) {
        // Indexing creates the entry even when the symbol has no labels, so a lookup by name still
        // finds it.
        SymbolInfo& info = symbols[s.attribute("name").value()];
        for (const pugi::xml_node l : s.children("label")) info.labels.insert(l.attribute("name").value());
    }
    return symbols;
}

// The frame labels each symbol is sent to during play.
const std::map<std::string, std::vector<std::string>> kLabels = {
    {"Vampire_Res", {"Idle", "Cry"}},
    {"VaultV_Res", {"Idle", "Open"}},
    {"Switch_Res", {"Idle", "Activate"}},
    {"Bridge_Res", {"Idle", "Collapse"}},
    {"BridgeH_Res", {"Idle", "Collapse"}},
    {"VertFlimsyWall_Res", {"Idle", "Crumble"}},
    {"HorzFlimsyWallLava_Res", {"Idle", "Crumble"}},
    {"Trap_Res", {"Idle", "Shake", "Activate", "Reset"}},
    {"Treasure_Res", {"Idle"}},
    {"Level01_Res", {"Up", "None", "Down"}},
    {"Vehicle_Res",
     {"Up", "UpIdle", "UpBoost", "UpDeath", "Down", "DownIdle", "DownBoost", "DownDeath", "Side", "SideIdle",
      "SideBoost", "SideDeath"}},
};

}  // namespace

TEST(LevelArt, EveryBackgroundLayerNamesAPackageWithItsPicture) {
    std::vector<std::pair<std::string, std::string>> files{
        {"data/m1a/levels/levelSelectMap.map", selectMapPath()}};
    // The select map is already in the list, so the loop adds levels 1 to 20 only. Each entry
    // pairs the url used to resolve layer paths with the path the file is read from.
    for (int level = 1; level <= 20; ++level)
        files.emplace_back("data/m1a/levels/labyrinth/" + levelFileName(level) + ".map",
                           levelFilePath(level));
    for (const auto& [url, path] : files) {
        SCOPED_TRACE(url);
        const auto level = readLevelFile(path);
        ASSERT_TRUE(level);
        for (const std::string& layer : level->layerPaths) {
            // For a level in data/m1a/levels/labyrinth/, a layer written as ".\art\a.art" resolves
            // to "data/m1a/levels/labyrinth/art/a.art". The result is relative to the application
            // folder, so that folder is put in front here.
            const std::string package = kAppDir + "/" + resolveLayer(url, layer);
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(package.c_str())) << package;
            // The root's main attribute names the symbol to show, and the picture is looked for in
            // that symbol alone.
            const std::string main = doc.document_element().attribute("main").value();
            const pugi::xml_node symbol =
                doc.document_element().find_child_by_attribute("symbol", "name", main.c_str());
            ASSERT_TRUE(symbol) << package << " has no main clip";
            // pugixml returns an empty node for a missing child and "" for a missing attribute, so
            // the one emptiness check below covers both a symbol without a bitmap and a bitmap
            // without a src.
            const std::string picture = symbol.child("bitmap").attribute("src").value();
            ASSERT_FALSE(picture.empty()) << package;
            // The picture's path is taken relative to the folder of its package, not to the level
            // file.
            const auto folder = std::filesystem::path(package).parent_path();
            EXPECT_TRUE(std::filesystem::exists(folder / picture)) << picture;
        }
    }
}

TEST(LevelArt, EveryObjectFindsItsSymbolInTheApplicationLibrary) {
    const auto symbols = readSymbols(kAppDir + "/library.art");
    ASSERT_FALSE(symbols.empty()) << "no application library";
    EXPECT_TRUE(symbols.count("LevelSelectBox_Res"));
    // Number 0 stands for the select map, and symbolFor receives it as the level too. An icon
    // there with levelId "7" needs Level07_Res, while "12" needs Level12_Res.
    for (int level = 0; level <= 20; ++level) {
        const auto file = readLevelFile(level == 0 ? selectMapPath() : levelFilePath(level));
        ASSERT_TRUE(file);
        for (const LevelObjectRecord& o : file->objects) {
            const std::string name = symbolFor(level, o);
            if (name.empty()) continue;
            EXPECT_TRUE(symbols.count(name)) << o.typeName << " on level " << level << " needs " << name;
        }
    }
    // This pass does not depend on the levels: each symbol in the table must exist and carry its
    // labels even if no level object asks for it.
    for (const auto& [name, labels] : kLabels) {
        const auto found = symbols.find(name);
        ASSERT_NE(found, symbols.end()) << name;
        for (const std::string& label : labels)
            EXPECT_TRUE(found->second.labels.count(label)) << name << " " << label;
    }
}
