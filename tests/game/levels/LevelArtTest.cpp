// The art the generated levels rely on: every background layer names an art
// package that is there with its picture, and every level object finds its
// symbol, with the frame labels it will ask for, in the application library.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/levels/LevelFile.hpp"

using namespace levels_test;

namespace {

const std::string kAppDir = QD_TEST_APP_DIR;

// What the level factory makes of a layer path: "\" turned into "/", then the
// first "./" replaced by the level file's folder.
std::string resolveLayer(const std::string& levelUrl, std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::string folder = levelUrl.substr(0, levelUrl.rfind('/') + 1);
    if (const auto at = path.find("./"); at != std::string::npos) path.replace(at, 2, folder);
    return path;
}

struct SymbolInfo {
    std::set<std::string> labels;
};

std::map<std::string, SymbolInfo> readSymbols(const std::string& path) {
    std::map<std::string, SymbolInfo> symbols;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return symbols;
    for (const pugi::xml_node s : doc.document_element().children("symbol")) {
        SymbolInfo& info = symbols[s.attribute("name").value()];
        for (const pugi::xml_node l : s.children("label")) info.labels.insert(l.attribute("name").value());
    }
    return symbols;
}

int styleOf(int level) {  // 0 rock, 1 lava, 2 castle
    if (level >= 8 && level <= 10) return 1;
    if (level >= 16 && level <= 19) return 2;
    return 0;
}

// The symbol an object makes for itself from its art-choosing property, or
// "" for the objects that draw nothing of their own.
std::string symbolFor(int level, const LevelObjectRecord& o) {
    const auto prop = [&](const char* name) { return o.property(name).value_or(""); };
    const bool vertical = prop("isVertical") == "True";
    const char* const styles[] = {"", "Lava", "Castle"};
    const std::string t = o.typeName;
    if (t == "Player") return level < 16 ? "Vehicle_Res" : "ZovCape_Res";
    if (t == "Bat") return prop("batType") == "0" ? "Bat_Res" : "BatBig_Res";
    if (t == "Vampire") return "Vampire_Res";
    if (t == "Gold") return prop("value") == "3" ? "GoldPile_Res" : "Gold_Res";
    if (t == "Vault") return std::string(vertical ? "VaultV" : "VaultH") + styles[styleOf(level)] + "_Res";
    if (t == "LightBeam") {
        const std::string type = prop("beamType");
        return type == "0"   ? "LightShaftHorz_Res"
               : type == "2" ? "LightShaftVert2_Res"
                             : "LightShaftVert_Res";
    }
    if (t == "Switch") return "Switch_Res";
    if (t == "Bridge") return vertical ? "Bridge_Res" : "BridgeH_Res";
    if (t == "FlimsyWall") {
        if (vertical) return styleOf(level) == 1 ? "VertFlimsyWallLava_Res" : "VertFlimsyWall_Res";
        return styleOf(level) == 0 ? "HorzFlimsyWall_Res" : "HorzFlimsyWallLava_Res";
    }
    if (t == "HazardTrigger") return "Trap_Res";
    if (t == "DeadlyGas") return "DeadlyGas_Res";
    if (t == "Treasure") return "Treasure_Res";
    if (t == "Vent") return vertical ? "VentVertical_Res" : "VentHorizontal_Res";
    if (t == "Guano") return "Guano_Res";
    if (t == "Torch") return "Torch_Res";
    if (t == "LevelIcon") {
        const std::string id = prop("levelId");
        return "Level" + std::string(id.size() < 2 ? "0" : "") + id + "_Res";
    }
    return "";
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
    for (int level = 1; level <= 20; ++level)
        files.emplace_back("data/m1a/levels/labyrinth/" + levelFileName(level) + ".map",
                           levelFilePath(level));
    for (const auto& [url, path] : files) {
        SCOPED_TRACE(url);
        const auto level = readLevelFile(path);
        ASSERT_TRUE(level);
        for (const std::string& layer : level->layerPaths) {
            const std::string package = kAppDir + "/" + resolveLayer(url, layer);
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(package.c_str())) << package;
            const std::string main = doc.document_element().attribute("main").value();
            const pugi::xml_node symbol =
                doc.document_element().find_child_by_attribute("symbol", "name", main.c_str());
            ASSERT_TRUE(symbol) << package << " has no main clip";
            const std::string picture = symbol.child("bitmap").attribute("src").value();
            ASSERT_FALSE(picture.empty()) << package;
            const auto folder = std::filesystem::path(package).parent_path();
            EXPECT_TRUE(std::filesystem::exists(folder / picture)) << picture;
        }
    }
}

TEST(LevelArt, EveryObjectFindsItsSymbolInTheApplicationLibrary) {
    const auto symbols = readSymbols(kAppDir + "/library.art");
    ASSERT_FALSE(symbols.empty()) << "no application library";
    EXPECT_TRUE(symbols.count("LevelSelectBox_Res"));
    for (int level = 0; level <= 20; ++level) {
        const auto file = readLevelFile(level == 0 ? selectMapPath() : levelFilePath(level));
        ASSERT_TRUE(file);
        for (const LevelObjectRecord& o : file->objects) {
            const std::string name = symbolFor(level, o);
            if (name.empty()) continue;
            EXPECT_TRUE(symbols.count(name)) << o.typeName << " on level " << level << " needs " << name;
        }
    }
    for (const auto& [name, labels] : kLabels) {
        const auto found = symbols.find(name);
        ASSERT_NE(found, symbols.end()) << name;
        for (const std::string& label : labels)
            EXPECT_TRUE(found->second.labels.count(label)) << name << " " << label;
    }
}
