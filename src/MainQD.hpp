#pragma once
// The entry object of the game, the stage's bottom child. Once it is on the
// stage it sets the application up, makes the layers, shows the loading screen
// and loads the start-up resources; when they are in, it builds the controller.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.hpp"

namespace game {

class MainQD : public platform::Container {
public:
    // Puts the entry object at the bottom of the stage and starts it.
    static std::shared_ptr<MainQD> create(platform::Stage& stage);
    MainQD() = default;

    // Starts at once when already on the stage, else on the notification (once).
    void begin();
    void init();
    void setup();
    void gameStart();

    // What start-up loads, in order: (resource name, url, is text).
    struct StartupResource {
        const char* name;
        std::string url;
        bool binary;
    };
    static std::vector<StartupResource> startupResources();
    bool hasStarted() const { return m_hasStarted; }
    // Drops everything the game holds (the controller, its statics, the level's
    // registries, the services), before the runtime they live on goes away.
    static void shutdown();

private:
    void onAddedToStage(platform::Event& e);
    bool m_hasStarted = false;
};

}  // namespace game
