/*
 * Tracks what each window still has to paint, picks the next one, opens drawing contexts for it
 * and passes the changed pixels to the display. Invalidate grows a window's update region and
 * marks its ancestors, and FindDirty follows those marks down from the top-level windows. OpenDC
 * clips a context to what VisibleRegion leaves, CloseDC adds that clip to the top-level window's
 * damage, and Present hands over and clears the damage. Update regions are in window coordinates,
 * clips and damage in top-level coordinates, so regions are shifted whenever they pass between
 * windows. Sending a paint message can run code that changes or destroys windows, which is why
 * windows are checked again afterwards.
 */
#include "platform/core/PaintEngine.h"

#include <cairo.h>

#include <algorithm>

#include "platform/core/WinApi.h"
#include "platform/core/Window.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"
#include "platform/gfx/CDC.h"

namespace sarvo::core {

namespace {

WindowSystem& ws() { return WindowSystem::Get(); }

// The helpers below read a region with no cairo region behind it as an empty area.
bool Exists(const CRgn& r) { return r.CairoRegion() != nullptr; }

// Inverted edges are pulled together rather than swapped: left 10 with right 4 becomes width 0, an
// empty region.
void SetRect(CRgn& r, LONG l, LONG t, LONG rr, LONG b)
{
    if (rr < l)
        rr = l;
    if (b < t)
        b = t;
    r.SetRectRgn(static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr), static_cast<int>(b));
}

void SetRect(CRgn& r, const RECT& rc) { SetRect(r, rc.left, rc.top, rc.right, rc.bottom); }

// A dst without a region of its own takes a copy of src, as there is nothing yet to combine with.
void Unite(CRgn& dst, const CRgn& src)
{
    if (!Exists(src))
        return;
    if (!Exists(dst))
        dst.CopyRgn(&src);
    else
        dst.CombineRgn(&dst, &src, RGN_OR);
}

void Intersect(CRgn& dst, const CRgn& src)
{
    if (!Exists(dst))
        return;
    // Meeting nothing leaves nothing. Returning early here would leave dst uncut instead of empty.
    if (!Exists(src)) {
        SetRect(dst, 0, 0, 0, 0);
        return;
    }
    dst.CombineRgn(&dst, &src, RGN_AND);
}

// Converts edges to a corner and a size. An inverted rectangle gets size 0, which empties dst.
void IntersectRect(CRgn& dst, const RECT& r)
{
    if (!Exists(dst))
        return;
    // In place: a region of its own (and a handle for it) per call would cost
    // more than the cut.
    const cairo_rectangle_int_t c{r.left, r.top, std::max<LONG>(0, r.right - r.left),
                                  std::max<LONG>(0, r.bottom - r.top)};
    cairo_region_intersect_rectangle(dst.CairoRegion(), &c);
}

void Subtract(CRgn& dst, const CRgn& src)
{
    if (!Exists(dst) || !Exists(src))
        return;
    dst.CombineRgn(&dst, &src, RGN_DIFF);
}

// Right and bottom edges are exclusive, so neighbours that just touch do not meet: for 0 to 10 and
// 10 to 20 the test 10 < 10 fails.
bool RectsMeet(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT Offset(RECT r, POINT o)
{
    r.left += o.x;
    r.right += o.x;
    r.top += o.y;
    r.bottom += o.y;
    return r;
}

// Cuts out to w's window region, when it has one, placed at origin o.
void IntersectShape(Window* w, POINT o, CRgn& out)
{
    if (!w->shape || !Exists(*w->shape))
        return;
    // The shape is held in window coordinates. A copy is shifted so that the window keeps its own
    // region unmoved.
    CRgn s;
    s.CopyRgn(w->shape.get());
    s.OffsetRgn(o.x, o.y);
    Intersect(out, s);
}

// The area a window covers (its rectangle, cut by its window region), at origin o.
void CoverOf(Window* w, POINT o, CRgn& out)
{
    SetRect(out, o.x, o.y, o.x + w->Width(), o.y + w->Height());
    IntersectShape(w, o, out);
}

// Cuts the areas of the shown windows of [first, last) (children of a window
// at origin po with edge e) out of out, except skip: all plain rectangles in
// one go, since one cut per window costs as much as the region holds.
using WindowList = std::vector<std::shared_ptr<Window>>;

void SubtractCovers(CRgn& out, WindowList::const_iterator first, WindowList::const_iterator last, POINT po, int e,
                    const Window* skip)
{
    // Taken once, before the cuts: out can only shrink, so a window outside this box can never
    // matter later in the loop.
    RECT box;
    out.GetRgnBox(&box);
    std::vector<RECT> plain;
    for (auto it = first; it != last; ++it) {
        Window* k = it->get();
        if (!k->alive || !(k->style & WS_VISIBLE) || k == skip)
            continue;
        // A child's rectangle is measured from inside its parent's edge. With po.x 100, e 2 and
        // rect.left 10 the child starts at 112.
        POINT ko{po.x + e + k->rect.left, po.y + e + k->rect.top};
        const RECT area = Offset(RECT{0, 0, k->Width(), k->Height()}, ko);
        if (!RectsMeet(area, box))
            continue;
        if (!k->shape || !Exists(*k->shape)) {
            plain.push_back(area);
            continue;
        }
        CRgn cover;
        CoverOf(k, ko, cover);
        Subtract(out, cover);
    }
    if (plain.empty())
        return;
    CRgn covers;
    covers.CreateFromRects(plain.data(), static_cast<int>(plain.size()));
    Subtract(out, covers);
}

// Whether any two visible children of p overlap: a sweep over their left
// edges, cached until the children's arrangement changes.
bool ChildrenOverlap(Window* p)
{
    // The cached answer holds while childArrangement keeps its value, so whatever moves, shows,
    // hides or restacks children has to change it. Otherwise VisibleRegion could skip a sibling
    // that now lies on top.
    if (p->overlapCheckedAt == p->childArrangement)
        return p->childrenOverlap;
    std::vector<RECT> rects;
    rects.reserve(p->children.size());
    for (auto& c : p->children)
        if (c->alive && (c->style & WS_VISIBLE) && c->Width() > 0 && c->Height() > 0)
            rects.push_back(c->rect);
    // With the left edges ascending, whatever is still active at r starts at or before r.left and
    // ends after it, so the two share columns and just the rows need comparing. Rows 0 to 10 and
    // 10 to 20 do not overlap. Window regions are ignored here; a yes merely leads to the exact
    // cut.
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    bool overlap = false;
    std::vector<RECT> active;  // those reaching past the current left edge
    for (const RECT& r : rects) {
        std::erase_if(active, [&](const RECT& a) { return a.right <= r.left; });
        for (const RECT& a : active)
            if (a.top < r.bottom && r.top < a.bottom) {
                overlap = true;
                break;
            }
        if (overlap)
            break;
        active.push_back(r);
    }
    p->overlapCheckedAt = p->childArrangement;
    p->childrenOverlap = overlap;
    return overlap;
}

}  // namespace

void PaintEngine::WindowRect(Window* w, CRgn& out) { SetRect(out, 0, 0, w->Width(), w->Height()); }

// Clips the area to the window, adds it to the update region and repeats this for the children it
// reaches, each in its own coordinates.
void PaintEngine::Invalidate(Window* w, const CRgn* area, UINT flags)
{
    if (!w->alive || !w->IsShown() || w->Width() <= 0 || w->Height() <= 0)
        return;
    CRgn add;
    WindowRect(w, add);
    if (area)
        Intersect(add, *area);
    if (!(flags & RDW_FRAME))
        IntersectRect(add, w->ClientInWindow());
    if (add.IsEmpty())
        return;
    // Switched-off redrawing keeps the area out of this window's own region but does not stop the
    // walk to its children.
    if (!w->redrawOff) {
        Unite(w->update, add);
        if (flags & RDW_ERASE)
            w->erase = true;
        // FindDirty goes below a window only when its subtreeDirty is set, so an area added
        // without marking the ancestors would stay unseen.
        w->MarkAncestorsDirty();
    }
    // RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither flag, children are included unless
    // WS_CLIPCHILDREN keeps the parent from drawing over them.
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children || w->children.empty())
        return;
    RECT box;
    add.GetRgnBox(&box);
    int e = w->Edge();
    for (auto& c : w->children) {
        if (!c->alive || !(c->style & WS_VISIBLE))
            continue;
        RECT cr = Offset(c->rect, POINT{e, e});
        if (!RectsMeet(cr, box))
            continue;
        // Shifted into the child's coordinates: with edge 2 and rect.left 20, x 30 in the parent
        // is x 8 in the child.
        CRgn part;
        part.CopyRgn(&add);
        part.OffsetRgn(-cr.left, -cr.top);
        // The child's frame lies within the parent's area and must be repainted too, hence
        // RDW_FRAME. The children below follow RDW_ALLCHILDREN if given, else each window's own
        // WS_CLIPCHILDREN.
        Invalidate(c.get(), &part, (flags | RDW_FRAME) & ~RDW_NOCHILDREN);
    }
}

void PaintEngine::Validate(Window* w, const CRgn* area, bool children)
{
    // A null area also cancels internalPaint, a paint due without any area. Removing a given area
    // leaves that request standing.
    if (!area) {
        SetRect(w->update, 0, 0, 0, 0);
        w->erase = false;
        w->internalPaint = false;
    } else {
        Subtract(w->update, *area);
        if (w->update.IsEmpty())
            w->erase = false;
    }
    if (!children)
        return;
    int e = w->Edge();
    for (auto& c : w->children) {
        if (!area) {
            Validate(c.get(), nullptr, true);
            continue;
        }
        CRgn part;
        part.CopyRgn(area);
        part.OffsetRgn(-(c->rect.left + e), -(c->rect.top + e));
        Validate(c.get(), &part, true);
    }
}

void PaintEngine::Forget(Window* w)
{
    Validate(w, nullptr, true);
    // Everything below has just been validated, so FindDirty need not go down here. Descendants
    // keep their own marks until a later walk finds nothing under them.
    w->subtreeDirty = false;
}

bool PaintEngine::HasPendingPaint(Window* w) const { return !w->update.IsEmpty() || w->internalPaint; }

// Depth first: a window is returned before its children are looked at. The inside flag turns true
// at the filter window, or at once without a filter, and stays true for everything below; windows
// outside are walked through but not returned.
Window* PaintEngine::FindDirty(Window* w, HWND filter, bool inside)
{
    if (!w->alive || !(w->style & WS_VISIBLE))
        return nullptr;
    inside = inside || !filter || w->handle == filter;
    if (inside && !w->redrawOff && (!w->update.IsEmpty() || w->internalPaint))
        return w;
    if (!w->subtreeDirty)
        return nullptr;
    // Outside the filter a child may be passed over with something to paint.
    const size_t from = inside && w->cleanChildrenAt == w->childArrangement ? w->cleanChildren : 0;
    // The remembered start counts only while the children are arranged as they were when it was
    // stored.
    for (size_t i = std::min(from, w->children.size()); i < w->children.size(); ++i) {
        if (Window* r = FindDirty(w->children[i].get(), filter, inside)) {
            if (inside) {
                // Index i itself is kept, not i + 1, because that child may have more to paint.
                // After a find in child 3 the next search begins at 3 and skips 0 to 2.
                w->cleanChildren = i;
                w->cleanChildrenAt = w->childArrangement;
            }
            return r;
        }
    }
    // A walk outside the filter may have passed over pending windows. Clearing the mark then would
    // hide them from later searches.
    if (inside) {
        w->subtreeDirty = false;
        w->cleanChildren = 0;
    }
    return nullptr;
}

// Splits the update region: the part over the frame is answered with WM_NCPAINT, the part over the
// client area stays for WM_PAINT. A window whose client area fills it has no frame to paint.
void PaintEngine::SendNcPaintIfNeeded(Window* w)
{
    if (w->update.IsEmpty())
        return;
    const RECT inside = w->ClientInWindow();
    if (inside.left == 0 && inside.top == 0 && inside.right == w->Width() && inside.bottom == w->Height())
        return;
    RECT box;
    w->update.GetRgnBox(&box);
    const RECT inner = w->ClientInWindow();
    if (box.left >= inner.left && box.top >= inner.top && box.right <= inner.right && box.bottom <= inner.bottom)
        return;  // nothing of the frame to paint
    CRgn client;
    SetRect(client, inside);
    CRgn frame;
    frame.CopyRgn(&w->update);
    Subtract(frame, client);
    if (frame.IsEmpty())
        return;
    // Cut before sending, so the frame is not found pending again, and whatever the handler
    // invalidates is kept as new.
    Intersect(w->update, client);
    SendTo(w, WM_NCPAINT, 1, 0);
}

Window* PaintEngine::NextInRound(DWORD threadId)
{
    // The round belongs to one thread; a call for another thread discards it and starts over.
    if (m_roundThread != threadId) {
        m_round.clear();
        m_roundPos = 0;
        m_roundThread = threadId;
    }
    // The first pass continues the current round. Once it is drained the list is rebuilt a single
    // time, and if that yields nothing either, the answer is null.
    for (bool fresh = false;; fresh = true) {
        while (m_roundPos < m_round.size()) {
            // Handles are kept instead of pointers because a window may be destroyed between
            // calls; it is then simply skipped.
            Window* t = ws().Live(m_round[m_roundPos]);
            Window* found = t && t->threadId == threadId && !t->minimized ? FindDirty(t, nullptr, false) : nullptr;
            if (!found) {
                ++m_roundPos;
                continue;
            }
            SendNcPaintIfNeeded(found);
            // The position does not advance, so the same top-level window is searched again until
            // it is drained. If just its frame was pending, the loop goes on to look for the next
            // window.
            if (found->alive && (!found->update.IsEmpty() || found->internalPaint))
                return found;
        }
        if (fresh)
            return nullptr;  // a round that begins with nothing to paint
        m_round.clear();
        m_roundPos = 0;
        for (Window* t : ws().TopLevels())
            if (t->threadId == threadId && !t->minimized && t->alive && (t->style & WS_VISIBLE) &&
                (t->subtreeDirty || !t->update.IsEmpty() || t->internalPaint))
                m_round.push_back(t->handle);
    }
}

Window* PaintEngine::NextToPaint(DWORD threadId, HWND filter)
{
    if (!filter)
        return NextInRound(threadId);
    // Repeats because a window found for its frame alone has nothing left for WM_PAINT once the
    // frame is sent.
    for (;;) {
        Window* found = nullptr;
        // Copy: painting may create or destroy windows.
        std::vector<Window*> tops = ws().TopLevels();
        for (Window* t : tops) {
            if (t->threadId != threadId || t->minimized)
                continue;
            if ((found = FindDirty(t, filter, false)))
                break;
        }
        if (!found)
            return nullptr;
        SendNcPaintIfNeeded(found);
        if (found->alive && (!found->update.IsEmpty() || found->internalPaint))
            return found;
    }
}

void PaintEngine::PaintNow(Window* w, bool children)
{
    if (!w->alive || !w->IsShown())
        return;
    // Keeps the object in memory while handlers run, so w->alive can still be read if one of them
    // destroys the window.
    std::shared_ptr<Window> keep = ws().Find(w->handle);
    SendNcPaintIfNeeded(w);
    if (w->alive && !w->redrawOff && (!w->update.IsEmpty() || w->internalPaint)) {
        // Cleared before sending, so a request made by the handler itself survives. The update
        // region is not cleared here.
        w->internalPaint = false;
        SendTo(w, WM_PAINT, 0, 0);
    }
    if (!children || !w->alive)
        return;
    // A copy, since paint handlers may add or remove children. One destroyed meanwhile is held by
    // the copy and skipped by the alive test.
    std::vector<std::shared_ptr<Window>> kids = w->children;
    for (auto& c : kids)
        PaintNow(c.get(), true);
}

// Starts from the window's rectangle and climbs to the top, cutting by each parent's client area
// and region and by overlapping siblings above. In a top-level window 100 wide with edge 2 and no
// scroll bars, a child at left 90, width 20, covers 92 to 112 and keeps 92 to 98.
void PaintEngine::VisibleRegion(Window* w, bool client, CRgn& out)
{
    if (!w->IsShown()) {
        SetRect(out, 0, 0, 0, 0);
        return;
    }
    POINT o = w->OriginInTop();
    Window* self = w;
    bool parentDC = client && w->IsChild() && w->cls && (w->cls->style & CS_PARENTDC);
    if (parentDC) {
        // Such a window draws with its parent's clipping, but never outside
        // its own window region.
        self = w->parent;
        POINT po = self->OriginInTop();
        RECT pc = self->ClientInWindow();
        SetRect(out, Offset(pc, po));
        IntersectShape(w, o, out);
    } else {
        RECT r = client ? w->ClientInWindow() : RECT{0, 0, w->Width(), w->Height()};
        SetRect(out, Offset(r, o));
        IntersectShape(w, o, out);
    }
    RECT box;
    // Begins at self, so with the parent's clipping the window's own siblings are not cut out.
    for (Window* c = self; c->IsChild() && !out.IsEmpty(); c = c->parent) {
        Window* p = c->parent;
        POINT po = p->OriginInTop();
        IntersectRect(out, Offset(p->ClientInWindow(), po));
        IntersectShape(p, po, out);
        if (!(c->style & WS_CLIPSIBLINGS) || !ChildrenOverlap(p))
            continue;
        auto it = std::find_if(p->children.begin(), p->children.end(),
                               [c](const std::shared_ptr<Window>& x) { return x.get() == c; });
        // Children are listed bottom first, so those after c lie above it. The iterator is
        // advanced unchecked: c must be in its parent's list.
        SubtractCovers(out, it + 1, p->children.end(), po, p->Edge(), nullptr);
    }
    // With the parent's clipping, w is itself one of self's children and would be cut out of its
    // own context, so it is skipped.
    if ((self->style & WS_CLIPCHILDREN) && !out.IsEmpty())
        SubtractCovers(out, self->children.begin(), self->children.end(), self->OriginInTop(), self->Edge(),
                       parentDC ? w : nullptr);
}


void PaintEngine::EnsureSurface(Window* top)
{
    // At least one pixel each way, so a window of size zero still gets a surface. An unchanged
    // size keeps the surface as it is.
    int w = std::max(1, top->Width());
    int h = std::max(1, top->Height());
    if (top->surface.IsValid() && top->surface.Width() == w && top->surface.Height() == h)
        return;
    top->surface.Create(w, h);
}

HDC PaintEngine::OpenDC(Window* w, bool client, const CRgn* clip)
{
    Window* top = w->TopLevel();
    EnsureSurface(top);
    auto holder = std::make_unique<OpenContext>();
    OpenContext& ctx = *holder;
    ctx.hwnd = w->handle;
    ctx.top = top->handle;
    VisibleRegion(w, client, ctx.clipTop);
    POINT o = w->OriginInTop();
    if (client) {
        int e = w->Edge();
        o.x += e;
        o.y += e;
    }
    // The given clip is in window coordinates even for a client context, so it is shifted by the
    // window's origin, not by o. With the window at (100, 50) and edge 2, o is (102, 52).
    if (clip) {
        CRgn c;
        c.CopyRgn(clip);
        POINT wo = w->OriginInTop();
        c.OffsetRgn(wo.x, wo.y);
        Intersect(ctx.clipTop, c);
    }
    // The context's clip is in its own points: DC point (0, 0) lies at o.
    CRgn clipDC;
    clipDC.CopyRgn(&ctx.clipTop);
    clipDC.OffsetRgn(-o.x, -o.y);
    ctx.dc = std::make_unique<CDC>();
    // On failure the holder goes out of scope with its CDC, and no entry is left in m_contexts.
    if (!ctx.dc->AttachSurface(top->surface, o, &clipDC))
        return nullptr;
    HDC h = ctx.dc->GetSafeHdc();
    // The map owns the context from here until CloseDC.
    m_contexts[IndexFromHandle(h)] = std::move(holder);
    return h;
}

bool PaintEngine::CloseDC(HDC dc)
{
    auto it = m_contexts.find(IndexFromHandle(dc));
    if (it == m_contexts.end())
        return false;
    std::unique_ptr<OpenContext> ctx = std::move(it->second);
    m_contexts.erase(it);
    ctx->dc.reset();
    // Looked up by handle, since the top-level window may have been destroyed while the context
    // was open.
    if (Window* top = ws().Live(ctx->top))
        Unite(top->damage, ctx->clipTop);
    return true;
}

HWND PaintEngine::WindowOfDC(HDC dc) const
{
    auto it = m_contexts.find(IndexFromHandle(dc));
    return it == m_contexts.end() ? nullptr : it->second->hwnd;
}

// The object belongs to the open context, so the pointer ends with CloseDC.
CDC* PaintEngine::DCObject(HDC dc) const
{
    auto it = m_contexts.find(IndexFromHandle(dc));
    return it == m_contexts.end() ? nullptr : it->second->dc.get();
}

void PaintEngine::DamageAll(Window* top)
{
    SetRect(top->damage, 0, 0, top->Width(), top->Height());
}

void PaintEngine::Present(DWORD threadId)
{
    if (!ws().HasDisplay())
        return;
    std::vector<Window*> tops = ws().TopLevels();
    for (Window* t : tops) {
        if (t->threadId != threadId || t->damage.IsEmpty())
            continue;
        if (!t->onBackend || !t->IsShown() || !t->surface.IsValid()) {
            continue;  // kept until the window shows
        }
        // Damage may date from a larger size of the window; beyond the surface there are no pixels
        // to hand over.
        IntersectRect(t->damage, RECT{0, 0, t->surface.Width(), t->surface.Height()});
        std::vector<RECT> rects = t->damage.GetRects();
        // Past 64 pieces one bounding box is sent instead, trading some unchanged pixels for a
        // short list.
        if (rects.size() > 64) {
            RECT box;
            t->damage.GetRgnBox(&box);
            rects.assign(1, box);
        }
        SetRect(t->damage, 0, 0, 0, 0);
        if (rects.empty())
            continue;
        BackendPixels px;
        // Points into the surface's own pixels; nothing is copied here, and stride leads from one
        // row to the next.
        px.data = reinterpret_cast<const uint8_t*>(t->surface.Row(0));
        px.width = t->surface.Width();
        px.height = t->surface.Height();
        px.stride = t->surface.Stride();
        ws().Display().Present(t->handle, px, rects);
    }
}

}  // namespace sarvo::core
