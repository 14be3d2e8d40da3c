// SPDX-License-Identifier: MIT
#include "render/Cube.h"

#include "geometry/Projection.h"
#include "geometry/Rotation.h"
#include "geometry/ViewState.h"
#include "geometry/Viewport.h"
#include "platform/base/raster/Canvas.h"

#include <limits>

namespace {

// The ends of each edge as signs of the half edge. Edges 1-4 go round the
// face Z = +s, 5-8 round Z = -s in the same order, 9-12 run from -s to +s
// along Z.
struct TEdgeRow {
    int P[3];
    int Q[3];
};

constexpr TEdgeRow EdgeTable[12] = {
    {{-1, -1, +1}, {+1, -1, +1}}, {{+1, -1, +1}, {+1, +1, +1}},
    {{+1, +1, +1}, {-1, +1, +1}}, {{-1, +1, +1}, {-1, -1, +1}},
    {{-1, -1, -1}, {+1, -1, -1}}, {{+1, -1, -1}, {+1, +1, -1}},
    {{+1, +1, -1}, {-1, +1, -1}}, {{-1, +1, -1}, {-1, -1, -1}},
    {{+1, +1, -1}, {+1, +1, +1}}, {{-1, +1, -1}, {-1, +1, +1}},
    {{+1, -1, -1}, {+1, -1, +1}}, {{-1, -1, -1}, {-1, -1, +1}},
};

TPoint3D Corner(const int (&Signs)[3], Integer Size)
{
    return {IMul(Signs[0], Size), IMul(Signs[1], Size), IMul(Signs[2], Size)};
}

// Which of the eight corners the signs name; 7 - k is the opposite one.
constexpr int CornerIndex(const int (&Signs)[3])
{
    return (Signs[0] > 0 ? 4 : 0) + (Signs[1] > 0 ? 2 : 0) + (Signs[2] > 0 ? 1 : 0);
}

bool Negatable(const TPoint3D& Point)
{
    constexpr Integer Lowest = std::numeric_limits<Integer>::min();
    return Point.X != Lowest && Point.Y != Lowest && Point.Z != Lowest;
}

// The corners of one frame, each turned and projected the first time an
// edge reaches it. Every corner ends three edges, and the same corner turns
// and projects to the same bits each time, so doing it once changes no
// pixel; doing it at its first use keeps the order in which a failing
// corner raises, and so what the picture holds when it does.
class TFrameCorners {
public:
    explicit TFrameCorners(Integer Size) : FSize(Size) {}

    // The edge's ends turned by the view angles, into AP and AQ. Both are
    // set from the model before either turns, as a frame always did.
    void Turn(const TEdgeRow& Row, TPoint3D& AP, TPoint3D& AQ)
    {
        const int p = CornerIndex(Row.P), q = CornerIndex(Row.Q);
        AP = FTurned[p] ? FPoints[p] : Corner(Row.P, FSize);
        AQ = FTurned[q] ? FPoints[q] : Corner(Row.Q, FSize);
        TurnOnce(p, AP);
        TurnOnce(q, AQ);
    }

    // A corner's pixel; Point is that corner as Turn gave it.
    void Project(const int (&Signs)[3], const TPoint3D& Point, Integer& X, Integer& Y)
    {
        const int k = CornerIndex(Signs);
        if (!FProjected[k]) {
            ProjectPoint(Point, FX[k], FY[k]);
            FProjected[k] = true;
        }
        X = FX[k];
        Y = FY[k];
    }

private:
    void TurnOnce(int K, TPoint3D& Point)
    {
        if (FTurned[K])
            return;
        // The opposite corner is this one negated, and so is its turn: a
        // rounded product or sum of negated operands is the negated
        // result, and truncation toward zero is symmetric. Only -2^31 has
        // no negation (its opposite would not fit, and raises).
        const TPoint3D& opposite = FPoints[7 - K];
        if (FTurned[7 - K] && Negatable(opposite))
            Point = {-opposite.X, -opposite.Y, -opposite.Z};
        else
            RotatePoint(AngleX, AngleY, AngleZ, Point);
        FPoints[K] = Point;
        FTurned[K] = true;
    }

    Integer FSize;
    bool FTurned[8] = {};
    bool FProjected[8] = {};
    TPoint3D FPoints[8];
    Integer FX[8] = {};
    Integer FY[8] = {};
};

} // namespace

void DrawSegment(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    TCanvas* canvas = Viewport->Canvas();
    canvas->MoveTo(X1, Y1);
    canvas->LineTo(X2, Y2);
}

// The parameters are the working points' values; named apart from them.
void DrawEdge(TPoint3D AP, TPoint3D AQ)
{
    Integer X1, Y1, X2, Y2;
    ProjectPoint(AP, X1, Y1);
    ProjectPoint(AQ, X2, Y2);
    DrawSegment(X1, Y1, X2, Y2);
}

void DrawCube(Integer Size)
{
    TCanvas* canvas = Viewport->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->Rectangle(0, 0, Viewport->Width(), Viewport->Height());
    TFrameCorners corners(Size);
    for (const TEdgeRow& row : EdgeTable) {
        // Each corner is turned from the model (or is its opposite's turn
        // negated, the same bits), never stepped on from a turned point, so
        // no rounding builds up; P and Q hold the edge's ends as DrawEdge
        // would be handed them.
        corners.Turn(row, P, Q);
        Integer X1, Y1, X2, Y2;
        corners.Project(row.P, P, X1, Y1);
        corners.Project(row.Q, Q, X2, Y2);
        DrawSegment(X1, Y1, X2, Y2);
    }
}
