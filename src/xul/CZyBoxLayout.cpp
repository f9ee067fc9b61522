/*
 * Places an owner's children along one axis: start children first, then stretched ones over the
 * remaining space, then end children, with centred ones handled apart. The owner's orient selects
 * the axis, 2 for top to bottom and 1 for left to right, and the two passes mirror each other.
 * Without outer margins, the finished positions are then shifted by the owner's own position. The
 * preferred-size methods estimate from the start and end children how much room the owner needs.
 */
#include "xul/CZyBoxLayout.h"

#include "xul/CZyWidget.h"

namespace {

enum AlignMode { kNone = 0, kStart = 1, kEnd = 2, kCentre = 3, kStretch = 4 };

// These children bring their own extent along the axis, so it is subtracted before the remainder
// is shared out. Centred children reserve nothing.
bool isFixed(const CZyWidget* child) { return child->alignMode == kStart || child->alignMode == kEnd; }

// Sizes and margins come straight from attributes, so sums may leave the int
// range: they wrap as 32-bit ints do instead of overflowing.
int wrap(long long value) { return static_cast<int>(static_cast<unsigned int>(value)); }

}  // namespace

CZyBoxLayout::CZyBoxLayout(int /*orient*/, int horizontalMargin, int verticalMargin)
    : hMargin(horizontalMargin), vMargin(verticalMargin)
{
}

void CZyBoxLayout::Arrange()
{
    if (!owner)
        return;
    if (owner->orient == 2) {
        // Returning here also skips the owner offset, so the children keep their previous
        // positions.
        if (owner->curHeight == 0)
            return;
        ArrangeVertical();
    } else if (owner->orient == 1) {
        if (owner->curWidth == 0)
            return;
        ArrangeHorizontal();
    }
    // Must follow the placing passes, which assign left and top afresh and would erase the offset.
    if (!outerMargins)
        OffsetByOwner();
}

// The remaining space leaves the gaps between children out, so with stretched
// children present the children after them run past the owner's extent.
void CZyBoxLayout::ArrangeVertical()
{
    const int W = owner->curWidth;
    const int H = owner->curHeight;
    int fixed = 0;
    for (CZyWidget* child : owner->children) {
        if (isFixed(child))
            fixed = wrap(0LL + fixed + child->height);
    }
    // Example without outer margins: H 100, a start child of 20, an end child of 30 and vMargin 5
    // leave rem 50. The start child sits at 0, a stretched one at 25 and the end child at 80,
    // reaching 110.
    int rem = wrap(0LL + H - fixed);
    int x = 0, y = 0, cw = W;
    if (outerMargins) {
        y = vMargin;
        x = hMargin;
        // The margin is taken off both sides: W 200 with hMargin 10 gives x 10 and cw 180.
        cw = wrap(W - 2LL * hMargin);
        rem = wrap(rem - 2LL * vMargin);
    }
    auto placeInLine = [&](CZyWidget* child) {
        child->top = y;
        child->left = x;
        // A child without height adds neither extent nor gap, so the next one gets the same top.
        if (child->height > 0)
            y = wrap(0LL + y + vMargin + child->height);
        // A child with a width property keeps its width; others fill the cross axis.
        if (!child->find_Properties("width"))
            child->width = cw;
    };
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kStart)
            placeInLine(child);
    }
    // The remainder is not divided: several stretched children all get the same rectangle and lie
    // over one another.
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kStretch) {
            child->top = y;
            child->left = x;
            child->width = cw;
            child->height = rem;
        }
    }
    // Advances once, even when no child is stretched, which moves the end children towards the far
    // side. With nothing left over, they follow the start children directly.
    if (rem > 0)
        y = wrap(0LL + y + vMargin + rem);
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kEnd)
            placeInLine(child);
    }
    // Centred on the owner's full extent, margins and other children ignored.
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kCentre) {
            // Each half is rounded down separately: H 100 and height 21 give 50 - 10 = 40.
            child->top = H / 2 - child->height / 2;
            child->left = x;
            if (!child->find_Properties("width"))
                child->width = cw;
        }
    }
}

void CZyBoxLayout::ArrangeHorizontal()
{
    const int W = owner->curWidth;
    const int H = owner->curHeight;
    int fixed = 0;
    for (CZyWidget* child : owner->children) {
        if (isFixed(child))
            fixed = wrap(0LL + fixed + child->width);
    }
    // Example with outer margins: W 300, a start child of 50, an end child of 60 and hMargin 10
    // leave 190, then 170 after both margins. The children start at 10, 70 (stretched) and 250.
    int rem = wrap(0LL + W - fixed);
    int x = 0, y = 0, ch = H;
    if (outerMargins) {
        x = hMargin;
        y = vMargin;
        ch = wrap(H - 2LL * vMargin);
        rem = wrap(rem - 2LL * hMargin);
    }
    auto placeInLine = [&](CZyWidget* child) {
        child->left = x;
        child->top = y;
        // As in the vertical pass, a child without width leaves x alone.
        if (child->width > 0)
            x = wrap(0LL + x + hMargin + child->width);
        if (!child->find_Properties("height"))
            child->height = ch;
    };
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kStart)
            placeInLine(child);
    }
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kStretch) {
            child->left = x;
            child->top = y;
            child->width = rem;
            child->height = ch;
        }
    }
    if (rem > 0)
        x = wrap(0LL + x + hMargin + rem);
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kEnd)
            placeInLine(child);
    }
    for (CZyWidget* child : owner->children) {
        if (child->alignMode == kCentre) {
            // Only the position along the axis is centred; across it, the child starts at y like
            // the others.
            child->left = W / 2 - child->width / 2;
            child->top = y;
            if (!child->find_Properties("height"))
                child->height = ch;
        }
    }
}

// Boxes have no window of their own: their children live in the coordinates
// of the nearest windowed ancestor.
void CZyBoxLayout::OffsetByOwner()
{
    for (CZyWidget* child : owner->children) {
        child->left = wrap(0LL + child->left + owner->left);
        child->top = wrap(0LL + child->top + owner->top);
    }
}

// Looks at the children of every alignment; the result is 0 without an owner or children, and
// never negative.
int CZyBoxLayout::GetMaxChildWidth()
{
    int best = 0;
    if (owner) {
        for (CZyWidget* child : owner->children) {
            if (child->width > best)
                best = child->width;
        }
    }
    return best;
}

int CZyBoxLayout::GetMaxChildHeight()
{
    int best = 0;
    if (owner) {
        for (CZyWidget* child : owner->children) {
            if (child->height > best)
                best = child->height;
        }
    }
    return best;
}

int CZyBoxLayout::GetPreferredHeight()
{
    if (!owner)
        return 0;
    // An explicit height property wins over anything computed from the children.
    if (owner->find_Properties("height"))
        return owner->height;
    int n = 0;
    int sum = 0;
    for (CZyWidget* child : owner->children) {
        // A stretched child's height comes from the owner, so counting it would make the answer
        // depend on an earlier layout.
        if (!isFixed(child))
            continue;
        if (child->height > 0)
            ++n;
        sum = wrap(0LL + sum + child->height);
    }
    const int spaced = wrap(1LL * n * vMargin);
    // One gap more than there are children, counting both outer edges: heights 20 and 30 with
    // vMargin 5 give gaps 15 and t 65.
    int gaps = spaced > 0 ? wrap(0LL + spaced + vMargin) : 0;
    int t = wrap(0LL + gaps + sum);
    if (t == 0)
        return 0;
    // The current height affects the result: in that example, curHeight 100 leaves 30 spare, so t
    // becomes 70, while curHeight 0 keeps 65.
    if (wrap(0LL + owner->curHeight - vMargin - t) > 0)
        t = wrap(0LL + t + vMargin);
    // Takes the two edge gaps off again: 65 becomes 55, the two children and the single gap
    // between them.
    if (!outerMargins)
        t = wrap(t - 2LL * vMargin);
    return t > 0 ? t : 0;
}

int CZyBoxLayout::GetPreferredWidth()
{
    if (!owner)
        return 0;
    if (owner->find_Properties("width"))
        return owner->width;
    int n = 0;
    int sum = 0;
    for (CZyWidget* child : owner->children) {
        if (!isFixed(child))
            continue;
        if (child->width > 0)
            ++n;
        sum = wrap(0LL + sum + child->width);
    }
    const int spaced = wrap(1LL * n * hMargin);
    // One child of 40 with hMargin 6 gives gaps 12 and t 52. With curWidth 0, the result is 52
    // with outer margins and 40 without.
    int gaps = spaced > 0 ? wrap(0LL + spaced + hMargin) : 0;
    int t = wrap(0LL + gaps + sum);
    if (t == 0)
        return 0;
    if (wrap(0LL + owner->curWidth - hMargin - t) > 0)
        t = wrap(0LL + t + hMargin);
    if (!outerMargins)
        t = wrap(t - 2LL * hMargin);
    // Negative sums, possible with negative widths or wrapping, are reported as 0.
    return t > 0 ? t : 0;
}
