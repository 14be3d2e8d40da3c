// SPDX-License-Identifier: MIT
#include "render/Cube.h"

#include "geometry/Projection.h"
#include "geometry/Rotation.h"
#include "geometry/ViewState.h"
#include "geometry/Viewport.h"
#include "platform/base/raster/Canvas.h"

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
    for (const TEdgeRow& row : EdgeTable) {
        // Each end is rotated afresh from the model, so no rounding builds up.
        P = Corner(row.P, Size);
        Q = Corner(row.Q, Size);
        RotatePoint(AngleX, AngleY, AngleZ, P);
        RotatePoint(AngleX, AngleY, AngleZ, Q);
        DrawEdge(P, Q);
    }
}
