#pragma once
// Keeps the pixels of vector shapes and text fields that look the same from
// frame to frame, so that a still shape is blended onto the stage instead of
// being filled and stroked anew, and still text is not drawn glyph by glyph.
// A picture is kept while its node's drawing or text, its transform (apart
// from whole-pixel moves), its alpha and its colour transform stay as they
// are; content that changes every frame is drawn directly and costs nothing
// extra, except a small shape sliding by fractions of a pixel, which is shown
// from a picture made at the nearest quarter pixel and shared by every shape
// of the same content and placement that comes to that phase. A picture belongs to its content as well as to
// its node: a clip that makes a child anew with the same drawing at the same placement hands the new child
// the old one's picture. Internal to the renderer.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/render/PixelRect.hpp"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Node;

class RasterCache {
  public:
    RasterCache();
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // Plain vector nodes, whose content is their drawing and nothing else, and
    // text fields whose picture blends to the pixels drawing them gives.
    static bool suits(const Node& node);

    // The node's content bounds, kept while its drawing stays the same.
    std::optional<Rect> contentBounds(const Node& node);
    // How a kept picture reaches the target.
    enum class Show {
        ByCairo,   // through the context, whatever its clip or group
        Straight,  // blended into the context's image surface, which has no clip
    };
    // Paints the node's content from its kept picture through Cairo; false
    // when the caller is to draw it directly this time.
    bool paint(cairo_t* cr, const Node& node, const Matrix& m, double alpha, const ColorTransform& ct,
               const Rect& box);
    // The two halves of paint, for a renderer that must know before drawing
    // how each piece of content will be painted. Prepare keys the picture to
    // this placement and makes it when due, and answers whether it is ready;
    // the picture then counts as painted this frame. Show paints a ready
    // picture, only within the given boxes when there are any; false when
    // there is none, or Cairo cannot take it.
    bool prepare(cairo_t* cr, const Node& node, const Matrix& m, double alpha, const ColorTransform& ct,
                 const Rect& box);
    bool show(cairo_t* cr, const Node& node, const Matrix& m, Show how,
              std::span<const PixelRect> within = {});
    // Whether the picture prepared for the node this frame is one at the
    // nearest phase, not at its own placement: it paints other pixels.
    bool nearPhase(const Node& node) const;
    // For a renderer that lists the node's content as it did the last frame
    // without preparing it again: its own picture, painted the last frame,
    // counts as painted this frame as well. False when there is no such
    // picture, and the node is to be prepared.
    bool keep(const Node& node);
    // After a frame: forgets the nodes that were not visited and the pictures
    // that were not painted.
    void endFrame();

    // The pictures of nodes alive but not drawn (a labyrinth a minigame takes
    // the place of, HUD parts hidden a while) stay until their nodes come
    // back, this much of them at the most, counted as held (a packed picture
    // counts what it keeps): the game's screens go back to a labyrinth whose
    // pictures hold about 2.5 MiB. A scene's take-down lets go of them all.
    static constexpr std::size_t MAX_PARKED_BYTES = 4u * 1024 * 1024;

    // The memory the kept pictures take, and the part of it kept for nodes
    // not drawn.
    std::size_t pictureBytes() const { return m_heldBytes; }
    std::size_t parkedBytes() const { return m_parkedBytes; }
    // How many pictures have been made so far (for the tests and benchmarks).
    std::uint64_t picturesMade() const { return m_made; }

  private:
    // Pixels [x0, x1) of one row, none clear; `opaque` when all are. In a
    // packed picture its pixels start at `packedAt`. A `solid` run is pixels
    // all of one colour, opaque or all alike soft, kept as that colour alone:
    // most of a flat drawing's pixels lie in such runs.
    struct PixelRun {
        std::int32_t x0, x1;
        union {
            std::uint32_t packedAt;
            std::uint32_t colour;  // a solid run's
        };
        bool opaque;
        bool solid;
    };
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const;
    };
    struct Entry {
        std::weak_ptr<const Node> owner;
        std::uint64_t revision = 0;
        std::optional<Rect> bounds;
        bool text = false;
        // What the picture shows; `fresh` until the node's first paint.
        bool keyed = false, fresh = true;
        double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0, alpha = 0;
        ColorTransform ct;
        // The picture: its painted pixels, row by row (most kept pictures are
        // outlines, plates, icons and words with much left clear), and either
        // the whole picture or, where most of it is clear or solid, just the
        // other painted pixels one run after another.
        bool made = false;
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> picture;
        std::vector<std::uint32_t> packed;
        std::vector<PixelRun> runs;
        std::vector<std::uint32_t> rowStarts;  // a row's first run; one more than the rows
        std::size_t held = 0;                  // bytes
        int offsetX = 0, offsetY = 0, width = 0, height = 0;
        std::uint64_t visited = 0, painted = 0;
        std::uint64_t leftAt = 0;  // the frame its node went, for a picture waiting in m_left
        // A picture at a phase, shared by the nodes that slide through it.
        bool atPhase = false;
        // What the node's drawing draws apart from where (Graphics::outline),
        // for a shape new this frame; 0 for none.
        std::uint64_t outline = 0;
        Point anchor{};
        // This frame: the picture at the phase nearest the node's placement
        // that shows it instead of its own, and the pixel it goes to.
        Entry* near = nullptr;
        int nearX = 0, nearY = 0;
        // Listed in m_byRevision, under this revision.
        bool indexed = false;
        std::uint64_t indexedAs = 0;
        // Kept while its node, alive, is not drawn (hidden, or out of the
        // stage's tree under a minigame); `lastVisit` orders the visits of
        // all entries, the least lately visited going first.
        bool parked = false;
        std::uint64_t lastVisit = 0;
    };
    // What a picture at a phase shows: the content and its placement, the
    // offset rounded to the nearest phase and only its fraction kept.
    struct PhaseKey {
        // The content's revision, or its outline for shapes that follow one
        // another moved (`outlined`).
        std::uint64_t revision;
        bool outlined;
        double a, b, c, d, fx, fy, alpha;
        ColorTransform ct;
        bool operator==(const PhaseKey&) const = default;
    };
    struct PhaseKeyHash {
        std::size_t operator()(const PhaseKey& k) const;
    };
    Entry& entryFor(const Node& node);
    // Draws the node's content at `m` into a new picture for `e`; false when
    // it is too big, over the bound or Cairo fails.
    bool makePicture(cairo_t* cr, Entry& e, const Node& node, const Matrix& m, double alpha,
                     const ColorTransform& ct, const Rect& box);
    // Shows a node sliding by fractions of a pixel from the picture at the
    // nearest phase, made when there is none yet; false when none can be.
    // With `outlined`, the node is new and shows what a node drawn the last
    // frame showed, moved: its phase is that of its drawing's anchor, and the
    // picture is shared by every drawing of the same outline.
    bool prepareNearPhase(cairo_t* cr, Entry& e, const Node& node, const Matrix& m, double alpha,
                          const ColorTransform& ct, const Rect& box, bool outlined = false);
    // Whether a node drawn the last frame, and not this frame so far, drew the
    // new node's outline in another drawing, at the same scale, turn, alpha
    // and colour transform.
    bool follows(const Entry& e, const Matrix& m, double alpha, const ColorTransform& ct) const;
    // Moves to `e` the picture of a node not visited this frame that shows
    // the same content with the same placement; false when there is none.
    bool adopt(Entry& e);
    // Gives `e` a copy of the picture of another node, drawn the last frame,
    // that shows the same content with the same placement (a level's coins,
    // torches and vents look alike): the same pixels, without drawing them.
    // False when there is none, or the bound has no room for it.
    bool copyTwin(Entry& e);
    static void findRuns(Entry& e);
    static void pack(Entry& e);
    static void blendOnto(cairo_surface_t* target, const Entry& e, int x, int y,
                          std::span<const PixelRect> within);
    bool unpack(Entry& e);
    static std::size_t budgetBytes(const Entry& e) {
        return static_cast<std::size_t>(e.width) * e.height * 4;
    }
    static std::size_t heldBytes(const Entry& e) {
        return (e.picture ? budgetBytes(e) : e.packed.capacity() * 4) + e.runs.capacity() * sizeof(PixelRun) +
               e.rowStarts.capacity() * sizeof(std::uint32_t);
    }
    void dropPicture(Entry& e);

    std::unordered_map<const Node*, Entry> m_entries;
    // The nodes with pictures at the end of the last frame, by revision, less
    // those adopted since. Kept up to date entry by entry: most pictures stay
    // from frame to frame, and listing them all anew every frame costs an
    // allocation each.
    std::unordered_multimap<std::uint64_t, const Node*> m_byRevision;
    void unindex(const Node* node, Entry& e);
    // The nodes new the last frame that have an outline, by outline, and the
    // ones new this frame.
    std::unordered_multimap<std::uint64_t, const Node*> m_byOutline;
    std::vector<const Node*> m_newOutlined;
    // Pictures of nodes gone lately, by revision, for a new node that shows
    // the same: an animation brings the drawing of a frame back a few frames
    // on, as a new node.
    std::unordered_multimap<std::uint64_t, Entry> m_left;
    void leave(Entry&& e);
    // Lets go of the picture waiting longest of those `which` takes; false
    // when none waits.
    template <class Which>
    bool dropOldestLeft(Which which);
    // What a picture counts against the bound on waiting ones: a small one
    // its budget, a big one (which waits out its frame alone) nothing.
    static std::size_t waitingBytes(const Entry& e);
    // Lets go of the pictures waiting longest until `bytes` more fit under
    // the bound; false when they still do not.
    bool makeRoom(bool text, std::size_t bytes);
    // The picture of a node that is alive but was not drawn this frame stays
    // with its entry, for the frame it is drawn again (a labyrinth that comes
    // back after a minigame). Such pictures count against MAX_PARKED_BYTES
    // alone, and beyond it those of the nodes visited least lately go.
    void park(Entry& e);
    void unpark(Entry& e);
    void dropParkedBeyond(std::size_t bound);
    // Pictures at phases, kept while some node slid through them lately.
    std::unordered_map<PhaseKey, Entry, PhaseKeyHash> m_phases;
    // The entry the last prepare of this frame was for, and its node.
    const Entry* m_prepared = nullptr;
    const Node* m_preparedNode = nullptr;
    std::uint64_t m_made = 0;
    std::uint64_t m_frame = 1;
    // The bounds count whole pictures, packed or not, so that what fits under
    // them does not depend on how much of a picture is clear.
    std::size_t m_bytes = 0, m_textBytes = 0, m_phaseBytes = 0;  // shapes', text's, phases'
    std::size_t m_heldBytes = 0;
    std::size_t m_leftBytes = 0;          // the waiting bytes of the pictures in m_left
    std::size_t m_parkedBytes = 0;        // held by the pictures of hidden nodes
    std::uint64_t m_visits = 0;           // entries' first visits in a frame, counted
    std::uint64_t m_scenesTakenDown = 0;  // as of the last frame
};

}  // namespace platform
