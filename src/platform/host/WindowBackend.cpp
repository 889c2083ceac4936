#include "platform/host/WindowBackend.hpp"

#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/display/KeyCodes.hpp"
#include "platform/host/Clipboard.hpp"
#include "platform/host/RunControl.hpp"
#include "platform/host/Viewport.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

constexpr const char* LOG_NAME = "Window";

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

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

namespace {

int failed(const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    log(LogLevel::Error, LOG_NAME, message);
    std::fprintf(stderr, "%s\n", message.c_str());
    return EXIT_RUN_FAILED;
}

// A pushed part of the window, in window pixels.
struct Pushed {
    int x, y, w, h;
};

// Puts the stage picture on the screen. On the window's own surface (no GPU:
// SDL hands the pixels to the display server, through shared memory on X11)
// only the part of the stage that changed is copied and pushed; through one of
// SDL's renderers the texture takes the changed part and the whole window is
// drawn and presented, as a renderer cannot present part of a window.
class Window {
  public:
    enum class Path { Surface, Gl, Software };

    bool open(Path path) {
        // Linear filtering keeps the scaled stage smooth.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // Without this SDL makes a GL context just to decide whether the
        // surface is to be drawn through the GPU, which costs start-up and
        // memory for nothing on a machine without a GPU driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_window.reset(SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        STAGE_WIDTH, STAGE_HEIGHT, SDL_WINDOW_RESIZABLE));
        if (!m_window) return false;
        if (path == Path::Surface) {
            if (SDL_GetWindowSurface(m_window.get())) {
                m_path = Path::Surface;
                m_wholeDue = true;
                return true;
            }
            log(LogLevel::Warning, LOG_NAME,
                std::string("no window surface, drawing through a renderer: ") + SDL_GetError());
            path = Path::Gl;
        }
        if (path == Path::Gl) m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, 0));
        if (!m_renderer) m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!m_renderer) return false;
        m_path = Path::Gl;
        return makeTexture();
    }

    // A lost render device takes its textures with it: the stage picture is
    // copied whole into a new one.
    bool makeTexture() {
        m_wholeDue = true;
        if (!m_renderer) return true;
        // Cairo's ARGB32 is a native-endian 32-bit word, as is SDL's ARGB8888.
        m_texture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, STAGE_WIDTH, STAGE_HEIGHT));
        return m_texture != nullptr;
    }

    // The window lost or changed its pixels: the next show puts all of them back.
    void showWholeNext() { m_wholeDue = true; }

    // Window pixels to stage coordinates, through the current placement.
    Point toStage(int wx, int wy) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window.get(), &w, &h);
        return fitStage(w, h).windowToStage(wx, wy);
    }

    // Puts what changed on the screen; answers what was pushed, nothing when
    // the screen already shows the picture.
    std::optional<Pushed> show(const BitmapData& stageImage, std::optional<Rect> changed) {
        cairo_surface_t* stage = stageImage.surface();
        if (!stage) return std::nullopt;
        if (!changed && !m_wholeDue) return std::nullopt;
        cairo_surface_flush(stage);
        return m_path == Path::Surface ? showOnSurface(stage, changed) : showThroughRenderer(stage, changed);
    }

  private:
    // Where the stage lands in a window of this size, on whole pixels.
    static SDL_Rect placement(int w, int h) {
        const Rect area = fitStage(w, h).stageArea();
        return {static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
    }

    static std::optional<SDL_Rect> clipped(const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&a, &b, &r)) return std::nullopt;
        return r;
    }

    std::optional<Pushed> showOnSurface(cairo_surface_t* stage, std::optional<Rect> changed) {
        SDL_Surface* screen = SDL_GetWindowSurface(m_window.get());
        if (!screen) {
            // Lost with a resize, say: asked for again at the next frame.
            m_wholeDue = true;
            return std::nullopt;
        }
        const SDL_Rect dst = placement(screen->w, screen->h);
        const bool whole = m_wholeDue;
        SDL_Rect part{0, 0, screen->w, screen->h};
        if (!whole) {
            if (dst.w == STAGE_WIDTH && dst.h == STAGE_HEIGHT) {
                part = {dst.x + static_cast<int>(changed->x), dst.y + static_cast<int>(changed->y),
                        static_cast<int>(changed->width), static_cast<int>(changed->height)};
            } else {
                // Linear filtering reaches a pixel beyond the changed box.
                const double sx = static_cast<double>(dst.w) / STAGE_WIDTH,
                             sy = static_cast<double>(dst.h) / STAGE_HEIGHT;
                const int x0 = static_cast<int>(std::floor(dst.x + changed->x * sx)) - 1,
                          y0 = static_cast<int>(std::floor(dst.y + changed->y * sy)) - 1;
                const int x1 = static_cast<int>(std::ceil(dst.x + changed->right() * sx)) + 1,
                          y1 = static_cast<int>(std::ceil(dst.y + changed->bottom() * sy)) + 1;
                part = {x0, y0, x1 - x0, y1 - y0};
            }
            const std::optional<SDL_Rect> inside = clipped(part, dst);
            if (!inside) return std::nullopt;
            part = *inside;
        }
        // The window's pixels are drawn as 32-bit xRGB; any other layout gets
        // them through a picture of its own size, converted by SDL.
        const bool direct = screen->format->BitsPerPixel == 32 && screen->format->Rmask == 0x00FF0000u &&
                            screen->format->Gmask == 0x0000FF00u && screen->format->Bmask == 0x000000FFu;
        SDL_Surface* target = screen;
        if (!direct) {
            if (!m_scratch || m_scratch->w != screen->w || m_scratch->h != screen->h) {
                m_scratch.reset(
                    SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_RGB888));
                if (!m_scratch) return std::nullopt;
            }
            target = m_scratch.get();
        }
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return std::nullopt;
        if (whole) paintBars(target, dst);
        if (const std::optional<SDL_Rect> onStage = clipped(part, dst))
            paintStage(stage, target, dst, *onStage);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        if (!direct) SDL_BlitSurface(target, &part, screen, &part);
        const int pushed = whole ? SDL_UpdateWindowSurface(m_window.get())
                                 : SDL_UpdateWindowSurfaceRects(m_window.get(), &part, 1);
        if (pushed != 0) {
            m_wholeDue = true;
            return std::nullopt;
        }
        m_wholeDue = false;
        return Pushed{part.x, part.y, part.w, part.h};
    }

    // Black where the stage does not reach: beside a wide window's stage, below a tall one's.
    static void paintBars(SDL_Surface* target, const SDL_Rect& dst) {
        const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
        const SDL_Rect bars[] = {{0, 0, dst.x, target->h},
                                 {dst.x + dst.w, 0, target->w - dst.x - dst.w, target->h},
                                 {dst.x, dst.y + dst.h, dst.w, target->h - dst.y - dst.h}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(target, &bar, black);
        }
    }

    // The stage into the window's pixels within `part`: copied row by row at
    // its own size, scaled with linear filtering otherwise.
    static void paintStage(cairo_surface_t* stage, SDL_Surface* target, const SDL_Rect& dst,
                           const SDL_Rect& part) {
        unsigned char* const pixels = static_cast<unsigned char*>(target->pixels);
        if (dst.w == STAGE_WIDTH && dst.h == STAGE_HEIGHT) {
            const int stride = cairo_image_surface_get_stride(stage);
            const unsigned char* from = cairo_image_surface_get_data(stage);
            for (int y = part.y; y < part.y + part.h; ++y) {
                std::memcpy(pixels + static_cast<std::ptrdiff_t>(y) * target->pitch + part.x * 4,
                            from + static_cast<std::ptrdiff_t>(y - dst.y) * stride + (part.x - dst.x) * 4,
                            static_cast<std::size_t>(part.w) * 4);
            }
            return;
        }
        cairo_surface_t* screen = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, target->w,
                                                                      target->h, target->pitch);
        cairo_t* cr = cairo_create(screen);
        cairo_rectangle(cr, part.x, part.y, part.w, part.h);
        cairo_clip(cr);
        cairo_translate(cr, dst.x, dst.y);
        cairo_scale(cr, static_cast<double>(dst.w) / STAGE_WIDTH, static_cast<double>(dst.h) / STAGE_HEIGHT);
        cairo_set_source_surface(cr, stage, 0, 0);
        // Filtering each window pixel from the stage alone keeps a pushed part
        // the very pixels a whole push gives it; the stage's edge repeats
        // outwards instead of fading into black.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_finish(screen);
        cairo_surface_destroy(screen);
    }

    std::optional<Pushed> showThroughRenderer(cairo_surface_t* stage, std::optional<Rect> changed) {
        if (!m_texture) return std::nullopt;
        if (m_wholeDue) changed = Rect{0, 0, STAGE_WIDTH, STAGE_HEIGHT};
        const int stride = cairo_image_surface_get_stride(stage);
        const int x = static_cast<int>(changed->x), y = static_cast<int>(changed->y);
        const SDL_Rect part{x, y, static_cast<int>(changed->width), static_cast<int>(changed->height)};
        const unsigned char* pixels = cairo_image_surface_get_data(stage) +
                                      static_cast<std::ptrdiff_t>(y) * stride +
                                      static_cast<std::ptrdiff_t>(x) * 4;
        SDL_UpdateTexture(m_texture.get(), &part, pixels, stride);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
        const SDL_Rect dst = placement(w, h);
        SDL_SetRenderDrawColor(m_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(m_renderer.get());
        SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, &dst);
        SDL_RenderPresent(m_renderer.get());
        m_wholeDue = false;
        return Pushed{0, 0, w, h};
    }

    std::unique_ptr<SDL_Window, SdlDeleter> m_window;
    std::unique_ptr<SDL_Renderer, SdlDeleter> m_renderer;
    std::unique_ptr<SDL_Texture, SdlDeleter> m_texture;
    std::unique_ptr<SDL_Surface, SdlDeleter> m_scratch;
    Path m_path = Path::Surface;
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
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        window.showWholeNext();
                        break;
                    default:
                        break;
                }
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

WindowBackend::WindowBackend() = default;
WindowBackend::~WindowBackend() = default;

void WindowBackend::prepare() {
    if (!m_video) m_video = std::make_unique<VideoSession>();
}

std::unique_ptr<Clock> WindowBackend::createClock() const {
    return std::make_unique<RealClock>();
}

int WindowBackend::run(Runtime& runtime, const RunOptions& options, const std::vector<ScriptEvent>& script) {
    prepare();
    // The session ends with the run, before the game that ran in it is taken down.
    const std::unique_ptr<VideoSession> video = std::move(m_video);
    if (!video->ok()) return failed("could not start the video system");
    Window window;
    const Window::Path path = options.windowPath == "gl"         ? Window::Path::Gl
                              : options.windowPath == "software" ? Window::Path::Software
                                                                 : Window::Path::Surface;
    if (!window.open(path)) return failed("could not open the window");
    useSystemClipboard(true);
    SDL_StartTextInput();

    RunControl control(runtime, options, script, true);
    const double period = 1000.0 / FRAME_RATE;
    double next = runtime.nowMs();
    m_presents = 0;
    std::int64_t frame = 0;
    while (control.beginFrame()) {
        if (!pumpEvents(window, runtime)) break;
        runtime.runFrame();
        const std::optional<Pushed> pushed =
            window.show(control.renderer().image(),
                        control.drewThisFrame() ? control.renderer().takeChangedBox() : std::nullopt);
        if (pushed) {
            ++m_presents;
            if (options.reportPresents) {
                std::fprintf(stderr, "present %lld %d %d %d %d\n", static_cast<long long>(frame), pushed->x,
                             pushed->y, pushed->w, pushed->h);
                std::fflush(stderr);
            }
        }
        ++frame;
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
