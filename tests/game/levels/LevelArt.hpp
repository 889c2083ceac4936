#pragma once

// What the generated levels ask of the art: the art style of a level and the
// symbol each level object makes for itself.

#include <string>

#include "game/levels/LevelFile.hpp"

namespace levels_test {

inline int styleOf(int level) {  // 0 rock, 1 lava, 2 castle
    if (level >= 8 && level <= 10) return 1;
    if (level >= 16 && level <= 19) return 2;
    return 0;
}

// The symbol an object makes for itself from its art-choosing property, or
// "" for the objects that draw nothing of their own.
inline std::string symbolFor(int level, const LevelObjectRecord& o) {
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

inline  // What the level factory makes of a layer path: "\" turned into "/", then the
    // first "./" replaced by the level file's folder.
    std::string
    resolveLayer(const std::string& levelUrl, std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::string folder = levelUrl.substr(0, levelUrl.rfind('/') + 1);
    if (const auto at = path.find("./"); at != std::string::npos) path.replace(at, 2, folder);
    return path;
}

}  // namespace levels_test
