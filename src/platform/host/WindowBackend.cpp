#include "platform/host/WindowBackend.hpp"

#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/host/Clipboard.hpp"
#include "platform/display/KeyCodes.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/host/RunControl.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/host/Viewport.hpp"

namespace platform {

namespace {

constexpr const char* LOG_NAME = "Window";

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// SDL's video subsystem, the system clipboard and text input for as long as the window lives.
class VideoSession {
  public:
    VideoSession() : m_ok(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoSession() {
        if (!m_ok) return;
        SDL_StopTextInput();
        useSystemClipboard(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last subsystem out lets SDL release its own helpers (D-Bus and the like) too.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    bool ok() const { return m_ok; }

  private:
    bool m_ok;
};

int failed(const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    log(LogLevel::Error, LOG_NAME, message);
    std::fprintf(stderr, "%s\n", message.c_str());
    return EXIT_RUN_FAILED;
}

class Window {
  public:
    bool open() {
        // Linear filtering keeps the scaled stage smooth.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_window.reset(SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        STAGE_WIDTH, STAGE_HEIGHT, SDL_WINDOW_RESIZABLE));
        if (!m_window) return false;
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, 0));
        if (!m_renderer) m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!m_renderer) return false;
        return makeTexture();
    }

    // A lost render device takes its textures with it: the stage picture is
    // copied whole into a new one.
    bool makeTexture() {
        // Cairo's ARGB32 is a native-endian 32-bit word, as is SDL's ARGB8888.
        m_texture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, STAGE_WIDTH, STAGE_HEIGHT));
        m_wholeDue = true;
        return m_texture != nullptr;
    }

    // Window pixels to stage coordinates, through the current placement.
    Point toStage(int wx, int wy) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window.get(), &w, &h);
        return fitStage(w, h).windowToStage(wx, wy);
    }

    // Copies to the texture only what the renderer painted again.
    void show(const BitmapData& stageImage, std::optional<Rect> changed) {
        if (m_wholeDue && stageImage.surface()) {
            changed = stageImage.rect();
            m_wholeDue = false;
        }
        if (changed && m_texture && stageImage.surface()) {
            cairo_surface_flush(stageImage.surface());
            const int stride = cairo_image_surface_get_stride(stageImage.surface());
            const int x = static_cast<int>(changed->x), y = static_cast<int>(changed->y);
            const SDL_Rect part{x, y, static_cast<int>(changed->width), static_cast<int>(changed->height)};
            const unsigned char* pixels = cairo_image_surface_get_data(stageImage.surface()) +
                                          static_cast<std::ptrdiff_t>(y) * stride +
                                          static_cast<std::ptrdiff_t>(x) * 4;
            SDL_UpdateTexture(m_texture.get(), &part, pixels, stride);
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
        const Rect area = fitStage(w, h).stageArea();
        const SDL_Rect dst{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                           static_cast<int>(std::lround(area.width)),
                           static_cast<int>(std::lround(area.height))};
        SDL_SetRenderDrawColor(m_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(m_renderer.get());
        SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, &dst);
        SDL_RenderPresent(m_renderer.get());
    }

  private:
    std::unique_ptr<SDL_Window, SdlDeleter> m_window;
    std::unique_ptr<SDL_Renderer, SdlDeleter> m_renderer;
    std::unique_ptr<SDL_Texture, SdlDeleter> m_texture;
    bool m_wholeDue = true;
};

// Moves the window's events into the runtime's input queue; false once the
// window was closed.
bool pumpEvents(Window& window, Runtime& runtime) {
    using Kind = InputEvent::Kind;
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEMOTION: {
                const Point p = window.toStage(e.motion.x, e.motion.y);
                runtime.queueInput({Kind::Move, p.x, p.y, 0, {}});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.button != SDL_BUTTON_LEFT) break;
                const Point p = window.toStage(e.button.x, e.button.y);
                runtime.queueInput({e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, p.x, p.y, 0, {}});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const int code = gameKeyCode(e.key.keysym.sym);
                if (code == 0) break;
                runtime.queueInput({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, 0, code, {}});
                break;
            }
            case SDL_TEXTINPUT:
                runtime.queueInput({Kind::Text, 0, 0, 0, e.text.text});
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                window.makeTexture();
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace

std::unique_ptr<Clock> WindowBackend::createClock() const {
    return std::make_unique<RealClock>();
}

int WindowBackend::run(Runtime& runtime, const RunOptions& options, const std::vector<ScriptEvent>& script) {
    VideoSession video;
    if (!video.ok()) return failed("could not start the video system");
    Window window;
    if (!window.open()) return failed("could not open the window");
    useSystemClipboard(true);
    SDL_StartTextInput();

    RunControl control(runtime, options, script, true);
    const double period = 1000.0 / FRAME_RATE;
    double next = runtime.nowMs();
    while (control.beginFrame()) {
        if (!pumpEvents(window, runtime)) break;
        runtime.runFrame();
        window.show(control.renderer().image(),
                    control.drewThisFrame() ? control.renderer().takeChangedBox() : std::nullopt);
        // Sleep to the next frame's time; after a long stall start counting
        // afresh instead of rushing through the missed frames.
        next += period;
        const double now = runtime.nowMs();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>(next - now));
        } else if (now - next > period) {
            next = now;
        }
    }
    return control.finish();
}

}  // namespace platform
