/*
 * Builds a level's list of things from XML text, which comes from a managed load or directly from
 * the caller. Both ways meet in parse, which leaves the document in m_levelInfo, and build, which
 * walks that document and appends to m_levelObjects. A file's art paths can be asked for
 * beforehand; that leaves a parsed copy that the next parse takes over if the url and text match.
 * Bad entries are logged and passed over or built without art, so one of them does not stop the
 * rest of the level.
 */
#include "tessik/content/GameFactory.hpp"

#include <pugixml.hpp>

#include "platform/host/Files.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "platform/runtime/Log.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/NumberText.hpp"
#include "tessik/utils/StringToPrimitive.hpp"

namespace tessik {

namespace {

void log(const std::string& message) {
    Tracer::traceLog(message, GameFactory::LOG_NAME);
}

// Texts from the file, as quoted in log lines: a hostile file must not write huge lines.
std::string quoted(std::string_view text) {
    return platform::clipForLog(text);
}

// A missing node or attribute does not fail here: pugixml gives empty text for it, which goes
// through the same number rules.
double numberOf(const pugi::xml_node& node, const char* attribute) {
    return NumberText::toNumber(node.attribute(attribute).value());
}

// The folder of a url, up to and including its last "/" (empty when it has none).
std::string folderOf(const std::string& url) {
    const std::size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
}

// A layer's path with forward slashes, "./" standing for the level file's folder.
std::string layerPath(const pugi::xml_node& layer, const std::string& mapUrl) {
    std::string path = layer.attribute("filePath").value();
    // Slashes are turned first, or a path written with ".\" would not match below. For the level
    // file "levels/a/map.xml", ".\art\sky.png" becomes "./art/sky.png" and then
    // "levels/a/art/sky.png".
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::size_t dot = path.find("./");
    if (dot != std::string::npos) path.replace(dot, 2, folderOf(mapUrl));
    return path;
}

}  // namespace

GameFactory::GameFactory() : m_pRegistry(&LevelClassRegistry::global()) {}

GameFactory::~GameFactory() = default;

void GameFactory::setRegistry(const LevelClassRegistry* registry) {
    // Null brings back the global table, so the pointer is never null when objects are built. The
    // table is not owned and must outlive its use here.
    m_pRegistry = registry ? registry : &LevelClassRegistry::global();
}

void GameFactory::generateLevelFromPlenk(const std::string& mapUrl, ResourceManager* resourceManager,
                                         bool levelObjectsOnly, Callback onComplete) {
    // The request is kept in members because onLevelFileLoaded takes no arguments and reads it
    // from there. The load's callback holds this factory by plain pointer, so the factory must
    // still exist when it runs.
    m_pResourceManager = resourceManager;
    m_levelObjectsOnly = levelObjectsOnly;
    m_pCompleteFunc = std::move(onComplete);
    m_mapUrl = mapUrl;
    if (!m_pResourceManager) {
        // The caller still hears back, with an empty level, as for a missing file.
        log("! Error: no resource manager to load the level file [URL:" + mapUrl +
            "]; the level is left empty.");
        m_levelObjects.clear();
        // Taken out of the member before the call, so that a callback which starts another level
        // can store its own there without replacing the function that is running.
        Callback done = std::move(m_pCompleteFunc);
        m_pCompleteFunc = nullptr;
        if (done) done();
        return;
    }
    m_levelInfoResource = std::make_shared<ResourceInfo>(std::string(NAME_LEVEL_INFO), mapUrl, std::nullopt,
                                                         ResourceInfo::TYPE_BINARY);
    m_pResourceManager->loadItem(m_levelInfoResource, [this] { onLevelFileLoaded(); });
}

void GameFactory::onLevelFileLoaded() {
    // The callback below may start another level on this same factory and overwrite the members.
    // The rest of this method therefore works on local copies, and the serial tells afterwards
    // whether another build has run.
    const std::uint64_t serial = ++m_buildSerial;
    ResourceManager* manager = m_pResourceManager;
    ResourceInfoPtr resource = m_levelInfoResource;
    Callback done = m_pCompleteFunc;

    // Our own descriptor's text, so a stale "LevelInfo" can never stand in for it.
    ResourceContent content = manager && resource ? manager->getResourceOf(*resource) : ResourceContent{};
    log("Populating level... [URL:" + m_mapUrl + "]");
    m_levelObjects.clear();
    if (!content.text) {
        log("! Error: the level file [URL:" + m_mapUrl + "] could not be read; the level is left empty.");
    } else {
        const platform::LoadPhaseScope phase(platform::LoadPhase::Parse);
        // A failed parse has already logged its reason and leaves the list cleared above, so the
        // callback still runs, with an empty level.
        if (parse(*content.text)) build();
    }

    if (done) done();
    log("Finished populating level!");

    // The file goes in every case, so the next level is never built from this one's text.
    if (manager && resource) manager->unloadItem(resource);
    // The members are cleared only if they still belong to this load. If the callback's own load
    // finished inside it, the serial went from, say, 1 to 2; if that load is still waiting, the
    // descriptor is a different one. In both cases clearing would take away state that is not
    // ours.
    if (serial == m_buildSerial && m_levelInfoResource == resource) {
        m_levelInfo.reset();
        m_readAhead.reset();
        m_pResourceManager = nullptr;
        m_pCompleteFunc = nullptr;
        m_levelInfoResource.reset();
    }
}

bool GameFactory::buildFromText(const std::string& mapUrl, std::string_view text, bool levelObjectsOnly) {
    m_mapUrl = mapUrl;
    m_levelObjectsOnly = levelObjectsOnly;
    log("Populating level... [URL:" + m_mapUrl + "]");
    m_levelObjects.clear();
    // This way in uses neither the resource manager nor the completion callback: the list is ready
    // when the call returns, and the document is dropped straight after.
    const bool ok = parse(text);
    if (ok) build();
    m_levelInfo.reset();
    return ok;
}

namespace {

// The file as a document, or null with why it is not one.
std::unique_ptr<pugi::xml_document> parsed(std::string_view text, std::string& error) {
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    // A root element is required as well as a clean parse, because the builders start their walk
    // from it.
    if (result && document->document_element()) return document;
    error = result ? "no root element" : result.description();
    return nullptr;
}

}  // namespace

bool GameFactory::parse(std::string_view text) {
    std::string error;
    // The file as read ahead for its layers, unless it changed since.
    std::unique_ptr<ReadAhead> ahead = std::move(m_readAhead);
    if (ahead && ahead->url == m_mapUrl && ahead->text == text) {
        m_levelInfo = std::move(ahead->document);
        error = ahead->error;
    } else {
        m_levelInfo = parsed(text, error);
    }
    if (!m_levelInfo) {
        log("! Error: the level file [URL:" + m_mapUrl + "] is not well-formed XML (" + error +
            "); the level is left empty.");
        return false;
    }
    return true;
}

void GameFactory::build() {
    // Layers come first so that they precede the objects in the list. With m_levelObjectsOnly set,
    // the list gets objects alone; buildVectors still runs, but only logs a count of 0/0.
    if (!m_levelObjectsOnly) buildBackgrounds();
    const unsigned objects = buildObjects();
    buildVectors();
    // Every level and the map has objects (the robot, the icons): a file that gives
    // none is damaged or is not a level file, and the summary lines alone do not say which.
    if (objects == 0) log("! Warning: the level file [URL:" + m_mapUrl + "] builds no level object.");
}

std::vector<std::string> GameFactory::layerPaths(const std::string& mapUrl) {
    const platform::LoadPhaseScope phase(platform::LoadPhase::Parse);
    std::vector<std::string> paths;
    // Dropped before the read, so that a file that cannot be read does not leave an earlier file's
    // parse behind.
    m_readAhead.reset();
    std::optional<std::string> text = platform::Files::read(platform::Folder::App, mapUrl);
    if (!text) return paths;
    auto ahead = std::make_unique<ReadAhead>();
    ahead->url = mapUrl;
    ahead->text = std::move(*text);
    ahead->document = parsed(ahead->text, ahead->error);
    if (!ahead->document) {
        m_readAhead = std::move(ahead);
        return paths;
    }
    for (pugi::xml_node group : ahead->document->document_element().children("Background"))
        for (pugi::xml_node layer : group.children("BackgroundLayer")) {
            std::string path = layerPath(layer, mapUrl);
            // A refused path is emptied but keeps its place, so the third entry still belongs to
            // the third layer.
            if (!platform::Files::resolve(platform::Folder::App, path)) path.clear();
            paths.push_back(std::move(path));
        }
    m_readAhead = std::move(ahead);
    return paths;
}

void GameFactory::buildBackgrounds() {
    log("Creating backgrounds...");
    const pugi::xml_node root = m_levelInfo->document_element();
    unsigned created = 0, seen = 0;
    for (pugi::xml_node group : root.children("Background")) {
        for (pugi::xml_node layer : group.children("BackgroundLayer")) {
            ++seen;
            std::string path = layerPath(layer, m_mapUrl);

            auto background = platform::make<LevelBackground>();
            // A path that leaves the application folder is never opened. The line
            // quotes the path as the file writes it: the folder put in for its
            // first "./" would only hide which attribute to look for.
            if (!path.empty() && !platform::Files::resolve(platform::Folder::App, path)) {
                log("! Error: background layer path \"" + quoted(layer.attribute("filePath").value()) +
                    "\" leaves the application folder; the layer gets no art.");
                // The layer is still created, so the order and the parallax choice below stay the
                // same as with its art.
                path.clear();
            }
            background->resourceUrl = path;
            background->scrollSpeedX = NumberText::toUint32(numberOf(layer, "horizontalScrollSpeed"));
            background->scrollSpeedY = NumberText::toUint32(numberOf(layer, "verticalScrollSpeed"));
            // The first layer in the file is the plain background and those after it are parallax,
            // counted across all groups: a second "Background" group does not start again with a
            // plain one.
            background->isParallax = created > 0;
            log(background->isParallax ? "Created parallax layer" : "Created background layer");
            m_levelObjects.emplace_back(std::move(background));
            ++created;
        }
    }
    log("done, with " + std::to_string(created) + "/" + std::to_string(seen) +
        " backgrounds successfully created.");
}

unsigned GameFactory::buildObjects() {
    log("Creating level objects...");
    const pugi::xml_node root = m_levelInfo->document_element();
    unsigned created = 0, seen = 0;
    for (pugi::xml_node group : root.children("Objects")) {
        for (pugi::xml_node object : group.children("Object")) {
            ++seen;
            std::string className;
            bool hasDefinition = false;
            // The class has to be known before anything can be set, so this first pass only looks
            // for the name, wherever it stands among the properties. The first "definition" wins.
            for (pugi::xml_node props : object.children("Properties")) {
                for (pugi::xml_node prop : props.children("Property")) {
                    if (std::string_view(prop.attribute("name").value()) == "definition") {
                        className = prop.attribute("value").value();
                        hasDefinition = true;
                        break;
                    }
                }
                if (hasDefinition) break;
            }
            const LevelClass* levelClass = hasDefinition ? m_pRegistry->find(className) : nullptr;
            // A skipped object was already counted as seen, so three objects with one unknown
            // class are summed up as "2/3".
            if (!levelClass) {
                log("! ReferenceError: Property 'definition' ('value'=\"" + quoted(className) +
                    "\") in MAP file does not contain a valid value for object '" +
                    quoted(object.attribute("objectTypeName").value()) +
                    "' AND/OR the class is not defined in the project. See "
                    "[tessik.content.GameFactoryReferencesTemplate]!");
                continue;
            }

            LevelObject instance = levelClass->create();
            log("  Creating [" + className + "]...");
            const pugi::xml_node ref = object.child("ReferencePointLocation");
            // An object without a reference point is placed at 0, 0. The position is set before
            // the properties, so a property that also moves the object has the last word.
            levelClass->setX(instance, ref ? numberOf(ref, "x") : 0);
            levelClass->setY(instance, ref ? numberOf(ref, "y") : 0);

            // Properties are applied in file order, so a name given twice is set twice. A property
            // that fails is logged and skipped, and the object keeps the others.
            for (pugi::xml_node props : object.children("Properties")) {
                for (pugi::xml_node prop : props.children("Property")) {
                    const std::string name = prop.attribute("name").value();
                    const pugi::xml_attribute valueAttr = prop.attribute("value");
                    if (!valueAttr) {
                        log("! Warning: Property '" + quoted(name) + "' on object [" + className +
                            "] does not contain a value in XML!");
                        continue;
                    }
                    const std::string value = valueAttr.value();
                    // Only these exact spellings become Booleans. "false" stays text, and the
                    // conversion for a bool member turns any text into true.
                    const bool isBoolean = value == "True" || value == "False";
                    const PropertyValue v =
                        isBoolean ? PropertyValue(StringToPrimitive::toBool(value)) : PropertyValue(value);
                    if (!levelClass->setMember(instance, name, v)) {
                        log("! ReferenceError: Property '" + quoted(name) + "' does not exist in Class [" +
                            className + "]!");
                        continue;
                    }
                    // Text is read back from the object, so the log shows what the member holds
                    // after conversion; a Boolean is logged as the file gave it.
                    const std::string shown =
                        isBoolean ? std::string(std::get<bool>(v) ? "true" : "false")
                                  : levelClass->getMember(instance, name).value_or(std::string());
                    Tracer::traceLog("  Property set! " + quoted(name) + " = " + quoted(shown));
                }
            }
            log("  Completed [" + className + "]!");
            m_levelObjects.emplace_back(std::move(instance));
            ++created;
        }
    }
    log("done, with " + std::to_string(created) + "/" + std::to_string(seen) +
        " level objects successfully created.");
    return created;
}

void GameFactory::buildVectors() {
    log("Creating vectors...");
    unsigned created = 0, seen = 0;
    if (!m_levelObjectsOnly) {
        const pugi::xml_node root = m_levelInfo->document_element();
        for (pugi::xml_node group : root.children("Vectors")) {
            for (pugi::xml_node vec : group.children("Vector")) {
                ++seen;
                auto segment = std::make_shared<LevelVector>();
                segment->type = vec.attribute("type").value();
                segment->direction = vec.attribute("direction").value();
                const pugi::xml_node s = vec.child("StartLocation");
                const pugi::xml_node e = vec.child("EndLocation");
                // A vector without a start or end location is still built: the null node's
                // coordinates go through numberOf like any missing attribute.
                segment->setStart(Vector2(numberOf(s, "x"), numberOf(s, "y")));
                segment->setEnd(Vector2(numberOf(e, "x"), numberOf(e, "y")));
                log("Created vector '" + quoted(segment->direction) + "'");
                m_levelObjects.emplace_back(std::move(segment));
                ++created;
            }
        }
    }
    log("done, with " + std::to_string(created) + "/" + std::to_string(seen) +
        " vectors successfully created.");
}

}  // namespace tessik
