#pragma once
// The named display layers stacked on the stage. Start-up creates them once;
// everything else puts its display objects on a layer by name, so what covers
// what follows the order of the layers, not the order in which things were made.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"

namespace tessik {

class BaseGame {
  public:
    static void init(const std::shared_ptr<platform::Stage>& stage);
    static void addLayer(const std::string& name);
    static void removeLayer(std::string_view name);
    static void addToLayer(const platform::NodePtr& object, std::string_view name);
    static void addToLayerBackground(const platform::NodePtr& object, std::string_view name);
    static void removeFromLayer(const platform::NodePtr& object, std::string_view name);
    // Every child of the layer, bottom first, now taken out of it.
    static std::vector<platform::NodePtr> clearLayer(std::string_view name);
    // The parent the object was taken out of, or null.
    static std::shared_ptr<platform::Container> removeFromParent(const platform::NodePtr& object);
    static void disableLayer(std::string_view name);
    static void enableLayer(std::string_view name);
    static std::shared_ptr<platform::Container> getLayer(std::string_view name);
    static void maskLayer(std::string_view name, const platform::NodePtr& mask, bool cache = false);
    static void unmaskLayer(std::string_view name, const platform::NodePtr& mask);
    // Covers a frame of the margin's width around the stage, leaving the stage itself clear.
    static void safeMaskStage(std::uint32_t colour = 0x000000, double margin = 300);

    static std::shared_ptr<platform::Stage> stage();
    static unsigned stageHalfWidth() { return ms_initialised ? ms_stageHalfWidth : 0; }
    static unsigned stageHalfHeight() { return ms_initialised ? ms_stageHalfHeight : 0; }
    static bool isInitialised() { return ms_initialised; }

    // Back to before init (tests).
    static void reset();

  private:
    static std::weak_ptr<platform::Stage> ms_stage;
    static unsigned ms_stageHalfWidth;
    static unsigned ms_stageHalfHeight;
    static std::map<std::string, std::shared_ptr<platform::Container>, std::less<>> ms_layers;
    static bool ms_initialised;
};

}  // namespace tessik
