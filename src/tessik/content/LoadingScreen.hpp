#pragma once
// The base of loading screens: a container whose current state chooses a build
// step and an update step; the update step follows the resource manager's
// published percentage. Creation is two steps: construct the screen, then call
// setState with its first state, so the most derived setState runs on a fully
// built screen.

#include <functional>
#include <memory>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"

namespace tessik {

class LoadingScreen : public platform::Container {
  public:
    using Step = std::function<void()>;

    explicit LoadingScreen(unsigned state = 0) : m_initialState(state) {}

    // A derived screen picks the steps of the state, then calls this.
    virtual void setState(unsigned state);
    // Takes the latest percentage and runs the update step; hand it to load() as
    // the progress callback.
    void updateLoadingScreen();

    unsigned initialState() const { return m_initialState; }
    unsigned loadPercent() const { return m_loadPercent; }

  protected:
    std::shared_ptr<platform::Clip> m_pLoadingBar;
    Step m_fUpdateFunc;
    Step m_fBuildFunc;
    unsigned m_loadPercent = 0;

  private:
    unsigned m_initialState;
};

}  // namespace tessik
