#pragma once
// Turns a level file into the level's things: its background layers, the
// objects of the classes it names and its wall segments, in that order. The
// file comes in through the resource manager; the caller's completion callback
// runs once the list is ready, and the file is released right after.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tessik/content/LevelClassRegistry.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/elements/LevelBackground.hpp"
#include "tessik/content/elements/LevelVector.hpp"

namespace pugi {
class xml_document;
}

namespace tessik {

class ResourceManager;

using LevelThing = std::variant<std::shared_ptr<LevelBackground>, LevelObject, std::shared_ptr<LevelVector>>;

class GameFactory {
  public:
    using Callback = std::function<void()>;

    static constexpr std::string_view NAME_LEVEL_INFO = "LevelInfo";
    static constexpr std::string_view LOG_NAME = "[GameFactory]";

    GameFactory();
    ~GameFactory();
    GameFactory(const GameFactory&) = delete;
    GameFactory& operator=(const GameFactory&) = delete;

    // The classes that level files may name; the global table unless told otherwise.
    void setRegistry(const LevelClassRegistry* registry);

    void generateLevelFromPlenk(const std::string& mapUrl, ResourceManager* resourceManager,
                                bool levelObjectsOnly = false, Callback onComplete = {});

    // The paths of the layers' art in a level file, in layer order, read
    // straight from the application folder (empty for a path that leaves it):
    // what a build of the file will name, so that the art can start decoding
    // before the file's own load has even begun. None for a file that is
    // missing or not well-formed. The file's parse is kept for its build, which
    // takes it when the loaded text is the same and parses anew otherwise.
    std::vector<std::string> layerPaths(const std::string& mapUrl);

    // The things of the last build: layers, then objects, then segments.
    const std::vector<LevelThing>& levelObjects() const { return m_levelObjects; }
    // Lets go of the last build's things, so that a level taken down does not
    // stay in memory until the next file's build replaces them.
    // Its room too: the next level's list is made among that level's blocks.
    void releaseLevelObjects() { std::vector<LevelThing>().swap(m_levelObjects); }

    // Builds the list from a level file's text at once. False (logged, empty
    // list) when the text is not a well-formed level file.
    bool buildFromText(const std::string& mapUrl, std::string_view text, bool levelObjectsOnly = false);

  private:
    void onLevelFileLoaded();
    bool parse(std::string_view text);
    void build();
    void buildBackgrounds();
    unsigned buildObjects();  // how many objects it created
    void buildVectors();

    std::string m_mapUrl;
    bool m_levelObjectsOnly = false;
    ResourceManager* m_pResourceManager = nullptr;
    Callback m_pCompleteFunc;
    std::unique_ptr<pugi::xml_document> m_levelInfo;
    // What layerPaths read and parsed: the file's url and text, and its
    // document, or why it is not one.
    struct ReadAhead {
        std::string url;
        std::string text;
        std::unique_ptr<pugi::xml_document> document;
        std::string error;
    };
    std::unique_ptr<ReadAhead> m_readAhead;
    std::vector<LevelThing> m_levelObjects;

    const LevelClassRegistry* m_pRegistry = nullptr;
    ResourceInfoPtr m_levelInfoResource;
    std::uint64_t m_buildSerial = 0;
};

}  // namespace tessik
