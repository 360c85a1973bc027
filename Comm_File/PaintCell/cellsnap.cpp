// Edge snapping of a dragged canvas cell onto the other open cells.
//
// Every relation pulls one or two sides of the moving rectangle onto a side of the other
// cell: a leading side (left, top) onto a coordinate, or a trailing end (right + 1,
// bottom + 1) onto a coordinate. "Flush" relations put the moving cell's end onto the other's
// start (touching without overlap), "aligned" ones put like onto like. The same relation is
// applied to the canvas rectangle (from the other's widget geometry) and to the real
// rectangle (from the other's real rectangle), so snapped layers meet exactly in the
// processor's pixels.

#include "picvideocell.h"

#include "canvasgeometry.h"

namespace PaintCell {

namespace {

// A side of a rectangle: left, top, or the end one past the right or bottom edge.
enum Side { kL, kT, kRE, kBE, kNone };

enum Overlap { kNoOverlapTest, kVerticalOverlap, kHorizontalOverlap };

// "Side `self` of the moving rectangle lies near (and snaps onto) side `other` of the other."
struct Pull
{
    Side self;
    Side other;
};

struct Relation
{
    int state;  // snap state drawn by the cell
    Pull a;
    Pull b;     // kNone for edge relations, which need the overlap instead
    Overlap overlap;
};

// The groups in the order SnapToCell tries them, each with its relations in test order.
struct Group
{
    int count;
    Relation rel[4];
};

constexpr Pull kNoPull{kNone, kNone};

const Group kGroups[8] = {
    // at the other's top-left corner
    {4, {{8, {kRE, kL}, {kBE, kT}, kNoOverlapTest},
         {6, {kL, kL}, {kBE, kT}, kNoOverlapTest},
         {5, {kL, kL}, {kT, kT}, kNoOverlapTest},
         {7, {kRE, kL}, {kT, kT}, kNoOverlapTest}}},
    // at the other's bottom-left corner
    {4, {{8, {kRE, kL}, {kBE, kBE}, kNoOverlapTest},
         {6, {kL, kL}, {kBE, kBE}, kNoOverlapTest},
         {5, {kL, kL}, {kT, kBE}, kNoOverlapTest},
         {7, {kRE, kL}, {kT, kBE}, kNoOverlapTest}}},
    // at the other's top-right corner
    {4, {{8, {kRE, kRE}, {kBE, kT}, kNoOverlapTest},
         {7, {kRE, kRE}, {kT, kT}, kNoOverlapTest},
         {5, {kL, kRE}, {kT, kT}, kNoOverlapTest},
         {6, {kL, kRE}, {kBE, kT}, kNoOverlapTest}}},
    // at the other's bottom-right corner
    {4, {{6, {kL, kRE}, {kBE, kBE}, kNoOverlapTest},
         {8, {kRE, kRE}, {kBE, kBE}, kNoOverlapTest},
         {7, {kRE, kRE}, {kT, kBE}, kNoOverlapTest},
         {5, {kL, kRE}, {kT, kBE}, kNoOverlapTest}}},
    // along the other's left edge
    {2, {{2, {kRE, kL}, kNoPull, kVerticalOverlap},
         {0, {kL, kL}, kNoPull, kVerticalOverlap}}},
    // along the other's right edge
    {2, {{0, {kL, kRE}, kNoPull, kVerticalOverlap},
         {2, {kRE, kRE}, kNoPull, kVerticalOverlap}}},
    // along the other's bottom edge
    {2, {{3, {kBE, kBE}, kNoPull, kHorizontalOverlap},
         {1, {kT, kBE}, kNoPull, kHorizontalOverlap}}},
    // along the other's top edge
    {2, {{3, {kBE, kT}, kNoPull, kHorizontalOverlap},
         {1, {kT, kT}, kNoPull, kHorizontalOverlap}}},
};

int sideOf(const QRect &r, Side s)
{
    switch (s) {
    case kL: return r.left();
    case kT: return r.top();
    case kRE: return r.right() + 1;
    case kBE: return r.bottom() + 1;
    case kNone: break;
    }
    return 0;
}

unsigned bitOf(Side s)
{
    switch (s) {
    case kL: return kEdgeL;
    case kT: return kEdgeT;
    case kRE: return kEdgeR;
    case kBE: return kEdgeB;
    case kNone: break;
    }
    return 0;
}

bool isHorizontal(Side s)
{
    return s == kL || s == kRE;
}

bool near(int a, int b)
{
    return b - PicVideoCell::kSnapTolerance <= a && a <= b + PicVideoCell::kSnapTolerance;
}

// Two spans that end at the same coordinate do not overlap by this test.
bool overlaps(int aStart, int aEnd, int bStart, int bEnd)
{
    return (bStart < aEnd && aEnd < bEnd) || (aStart < bEnd && bEnd < aEnd);
}

bool holds(const Relation &rel, const QRect &nr, const QRect &og)
{
    for (const Pull &p : {rel.a, rel.b}) {
        if (p.self != kNone && !near(sideOf(nr, p.self), sideOf(og, p.other)))
            return false;
    }
    switch (rel.overlap) {
    case kVerticalOverlap:
        return overlaps(nr.top(), nr.bottom() + 1, og.top(), og.bottom() + 1);
    case kHorizontalOverlap:
        return overlaps(nr.left(), nr.right() + 1, og.left(), og.right() + 1);
    case kNoOverlapTest:
        break;
    }
    return true;
}

// Sets one side to v: a leading side takes v, a trailing end v means the edge v - 1. With
// `shift` the rectangle keeps its size (moves), otherwise the opposite side stays (resizes).
void setSide(QRect *r, Side s, int v, bool shift)
{
    switch (s) {
    case kL: shift ? r->moveLeft(v) : r->setLeft(v); break;
    case kT: shift ? r->moveTop(v) : r->setTop(v); break;
    case kRE: shift ? r->moveRight(v - 1) : r->setRight(v - 1); break;
    case kBE: shift ? r->moveBottom(v - 1) : r->setBottom(v - 1); break;
    case kNone: break;
    }
}

// Edge values of a rectangle by bit, inclusive right and bottom.
struct Edges
{
    int L, T, R, B;

    explicit Edges(const QRect &r) : L(r.left()), T(r.top()), R(r.right()), B(r.bottom()) {}
    int &at(unsigned bit) { return bit == kEdgeL ? L : bit == kEdgeT ? T : bit == kEdgeR ? R : B; }
    int of(unsigned bit) const
    {
        return bit == kEdgeL ? L : bit == kEdgeT ? T : bit == kEdgeR ? R : B;
    }
    QRect rect() const { return QRect(QPoint(L, T), QPoint(R, B)); }
};

} // namespace

bool PicVideoCell::snapGroup(int group, QRect *nr, const QRect &og, PicVideoCell *other,
                             PicVideoCell *self, bool bApply)
{
    if (!nr || !other || !self || group < 0 || group >= 8)
        return false;
    const Group &g = kGroups[group];
    const int region = self->m_region;
    const bool resize = region >= 0 && region < kRegionBody;
    const unsigned moved = resize ? RegionEdges(region) : kEdgeAll;
    const QRect c = other->m_realRc;
    const QRect own = self->m_realRc;

    for (int i = 0; i < g.count; ++i) {
        const Relation &rel = g.rel[i];
        if (!holds(rel, *nr, og))
            continue;
        const Pull pulls[2] = {rel.a, rel.b};
        unsigned targets = 0;
        for (const Pull &p : pulls)
            targets |= bitOf(p.self);

        // Canvas: a resize sets only the target edges its region drags; a body move (or a
        // resize whose region drags none of them) shifts the rectangle onto the targets.
        QRect canvas = *nr;
        const bool shift = !resize || !(moved & targets);
        for (const Pull &p : pulls) {
            if (p.self == kNone || (!shift && !(moved & bitOf(p.self))))
                continue;
            setSide(&canvas, p.self, sideOf(og, p.other), shift);
        }

        // Real: snapped edges come from the other's real rectangle.
        QRect rr;
        self->MapWidgetToReal(canvas, &rr);
        const Edges fromRr(rr);
        Edges real(own);
        Edges target(own);
        for (const Pull &p : pulls) {
            if (p.self == kNone)
                continue;
            QRect t;
            setSide(&t, p.self, sideOf(c, p.other), false);
            target.at(bitOf(p.self)) = Edges(t).of(bitOf(p.self));
        }
        if (resize) {
            for (unsigned bit : {kEdgeL, kEdgeT, kEdgeR, kEdgeB}) {
                const bool isTarget = targets & bit;
                // A layer keeps the edges its region does not drag; an output area takes the
                // canvas edges for every edge that is not a target.
                if (self->m_output || (moved & bit))
                    real.at(bit) = isTarget ? target.of(bit) : fromRr.of(bit);
            }
        } else {
            const int w = own.width();
            const int h = own.height();
            bool horizontalTarget = false;
            bool verticalTarget = false;
            for (const Pull &p : pulls) {
                if (p.self == kNone)
                    continue;
                const unsigned bit = bitOf(p.self);
                real.at(bit) = target.of(bit);
                (isHorizontal(p.self) ? horizontalTarget : verticalTarget) = true;
            }
            // Edge relations take the other axis's leading edge from the canvas.
            if (!verticalTarget) {
                real.T = fromRr.T;
                verticalTarget = true;
                targets |= kEdgeT;
            }
            if (!horizontalTarget) {
                real.L = fromRr.L;
                targets |= kEdgeL;
            }
            // The size never changes in a body move.
            if (targets & kEdgeL)
                real.R = real.L + w - 1;
            else
                real.L = real.R - w + 1;
            if (targets & kEdgeT)
                real.B = real.T + h - 1;
            else
                real.T = real.B - h + 1;
        }
        QRect newReal = real.rect();
        // A right or bottom target must not push the real rectangle below 0: shift it to 0
        // (the canvas follows, so the two stay in step).
        if ((rel.a.self == kRE || rel.b.self == kRE) && newReal.left() < 0) {
            newReal.moveLeft(0);
            if (canvas.left() < 0)
                canvas.moveLeft(0);
        }
        if ((rel.a.self == kBE || rel.b.self == kBE) && newReal.top() < 0) {
            newReal.moveTop(0);
            if (canvas.top() < 0)
                canvas.moveTop(0);
        }
        // A resize that the snap would turn inside out (a cell already at its minimum near
        // the other's edge) is not a snap.
        if (canvas.width() < 2 || canvas.height() < 2 || newReal.width() < 1
            || newReal.height() < 1)
            continue;

        self->m_snapState = rel.state;
        if (bApply) {
            *nr = canvas;
            self->SetRealRc(newReal);
        }
        return true;
    }
    return false;
}

bool PicVideoCell::SnapToCell(PicVideoCell *other, QRect *nr, QRect *og)
{
    if (!other || !nr || !og)
        return false;
    for (int group = 0; group < 8; ++group) {
        if (snapGroup(group, nr, *og, other, this, true))
            return true;
    }
    m_snapState = kSnapNone;
    return false;
}

bool PicVideoCell::SnapAtTopLeft(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                 bool bApply)
{
    return og && snapGroup(0, nr, *og, other, self, bApply);
}

bool PicVideoCell::SnapAtBottomLeft(QRect *nr, QRect *og, PicVideoCell *other,
                                    PicVideoCell *self, bool bApply)
{
    return og && snapGroup(1, nr, *og, other, self, bApply);
}

bool PicVideoCell::SnapAtTopRight(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                  bool bApply)
{
    return og && snapGroup(2, nr, *og, other, self, bApply);
}

bool PicVideoCell::SnapAtBottomRight(QRect *nr, QRect *og, PicVideoCell *other,
                                     PicVideoCell *self, bool bApply)
{
    return og && snapGroup(3, nr, *og, other, self, bApply);
}

bool PicVideoCell::SnapToLeftEdge(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                  bool bApply)
{
    return og && snapGroup(4, nr, *og, other, self, bApply);
}

bool PicVideoCell::SnapToRightEdge(QRect *nr, QRect *og, PicVideoCell *other,
                                   PicVideoCell *self, bool bApply)
{
    return og && snapGroup(5, nr, *og, other, self, bApply);
}

bool PicVideoCell::SnapToBottomEdge(QRect *nr, QRect *og, PicVideoCell *other,
                                    PicVideoCell *self, bool bApply)
{
    return og && snapGroup(6, nr, *og, other, self, bApply);
}

bool PicVideoCell::SnapToTopEdge(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                 bool bApply)
{
    return og && snapGroup(7, nr, *og, other, self, bApply);
}

} // namespace PaintCell
