// SPDX-License-Identifier: MIT
// Makes the golden frames file on x86, where the program's own arithmetic
// is the x87's: every single-axis turn at five sizes and three distances,
// the states where degree tables of a library sine give another picture
// than the program's tables, and seeded random states; each drawn by the
// plain drawing core at both picture sizes and hashed (Golden.h). Also the
// states where the rotation's products or sums grouped the other way give
// another picture.
//
//   golden_frames OUTPUT [CANDIDATES]
//
// CANDIDATES (default 3000000) is how many states the search for the
// table-sensitive ones tries; the grouping search tries a tenth as many.
#include "geometry/Projection.h"
#include "geometry/Rotation.h"
#include "geometry/TrigTables.h"
#include "platform/base/raster/Canvas.h"
#include "platform/base/numbers/Extended.h"
#include "render/Cube.h"
#include "tests/render/golden/Golden.h"
#include "tests/support/BitmapViewport.h"

#include <quadmath.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TTables = std::array<std::array<Extended, 360>, 2>; // sine, cosine

TTables CurrentTables()
{
    TTables t{};
    for (Integer i = 0; i < 360; ++i) {
        t[0][static_cast<unsigned>(i)] = SinTable[i];
        t[1][static_cast<unsigned>(i)] = CosTable[i];
    }
    return t;
}

void UseTables(const TTables& T)
{
    for (Integer i = 0; i < 360; ++i) {
        SinTable.Set(i, T[0][static_cast<unsigned>(i)]);
        CosTable.Set(i, T[1][static_cast<unsigned>(i)]);
    }
}

// The same extended arguments the program's tables are made of, i·π/180,
// through another sine: the C library's long double one, or the exact
// sine rounded once (binary128, then to the extended format).
constexpr long double DegreeToRadian = 0.017453292519943295769236907684886127L;

TTables LibraryTables()
{
    TTables t{};
    for (int i = 0; i < 360; ++i) {
        const long double angle = i * DegreeToRadian;
        t[0][static_cast<unsigned>(i)] = std::sin(angle);
        t[1][static_cast<unsigned>(i)] = std::cos(angle);
    }
    return t;
}

TTables RoundedTables()
{
    TTables t{};
    for (int i = 0; i < 360; ++i) {
        const __float128 angle = static_cast<__float128>(i * DegreeToRadian);
        t[0][static_cast<unsigned>(i)] = static_cast<long double>(sinq(angle));
        t[1][static_cast<unsigned>(i)] = static_cast<long double>(cosq(angle));
    }
    return t;
}

// The rotation as RotatePoint forms it (Regroup 0, LeftToRight), or with
// one of the four bracketed products of the matrix grouped the other way
// (bit k for the k-th of (sA·sB)·cC, (sA·sB)·sC, (cA·sB)·cC, (cA·sB)·sC),
// or with each line's last two terms added first.
TPoint3D Rotated(TPoint3D P, Integer A, Integer B, Integer C, unsigned Regroup, bool LeftToRight)
{
    const Extended sA = SinTable[A], cA = CosTable[A], sB = SinTable[B], cB = CosTable[B];
    const Extended sC = SinTable[C], cC = CosTable[C];
    const auto product = [&](Extended x, Extended y, Extended z, unsigned Bit) {
        return (Regroup & Bit) ? x * (y * z) : (x * y) * z;
    };
    const Extended k[3][3] = {
        {cB * cC, cB * sC, sB},
        {product(sA, sB, cC, 1) - cA * sC, product(sA, sB, sC, 2) + cA * cC, sA * cB},
        {product(cA, sB, cC, 4) + sA * sC, product(cA, sB, sC, 8) - sA * cC, cA * cB},
    };
    const Extended X = P.X, Y = P.Y, Z = P.Z;
    const Extended newX = LeftToRight ? k[0][0] * X + k[0][1] * Y - Z * k[0][2]
                                      : k[0][0] * X + (k[0][1] * Y - Z * k[0][2]);
    const Extended newY = LeftToRight ? k[1][0] * X + k[1][1] * Y + k[1][2] * Z
                                      : k[1][0] * X + (k[1][1] * Y + k[1][2] * Z);
    const Extended newZ = LeftToRight ? k[2][0] * X + k[2][1] * Y + k[2][2] * Z
                                      : k[2][0] * X + (k[2][1] * Y + k[2][2] * Z);
    return {Trunc(newX), Trunc(newY), Trunc(newZ)};
}

struct TRotationVariant {
    unsigned Regroup;
    bool LeftToRight;
};
constexpr TRotationVariant RotationVariants[] = {{1, true}, {2, true}, {4, true}, {8, true}, {0, false}};

// The window's range for a size: trunc(sqrt(3·Size²)) + 5 to 20·Size.
Integer NearestDistance(Integer Size)
{
    return IAdd(Trunc(FSqrt(IMul(IMul(3, Size), Size))), 5);
}
Integer FarthestDistance(Integer Size)
{
    return IMul(20, Size);
}

class TPictures {
public:
    TPictures()
    {
        for (int s = 0; s < 2; ++s)
            FViewports[s] = std::make_unique<TBitmapViewport>(GoldenSizes[s].Width, GoldenSizes[s].Height);
    }

    void Hash(TGoldenState& S)
    {
        ApplyState(S);
        for (int s = 0; s < 2; ++s) {
            TUseViewport use(*FViewports[s]);
            DrawCube(CubeSize);
            S.Hash[s] = TFrameHash::Of(FViewports[s]->Bitmap());
        }
    }

    // The ends of the 12 edges at both sizes, without drawing; through
    // RotatePoint, or through a variant of it.
    std::vector<Integer> Ends(const TGoldenState& S, const TRotationVariant* Variant = nullptr)
    {
        ApplyState(S);
        std::vector<Integer> ends;
        ends.reserve(96);
        for (int s = 0; s < 2; ++s) {
            TUseViewport use(*FViewports[s]);
            for (const auto& edge : Edges)
                for (const auto& corner : edge) {
                    TPoint3D p{corner[0] * S.Size, corner[1] * S.Size, corner[2] * S.Size};
                    if (Variant) {
                        p = Rotated(p, S.X, S.Y, S.Z, Variant->Regroup, Variant->LeftToRight);
                    } else {
                        const TPoint3D model = p;
                        RotatePoint(S.X, S.Y, S.Z, p);
                        // The copy must be RotatePoint, or the search looks at other work.
                        if (!(Rotated(model, S.X, S.Y, S.Z, 0, true) == p)) {
                            std::fprintf(stderr, "golden_frames: the copied rotation differs from RotatePoint\n");
                            std::exit(1);
                        }
                    }
                    Integer x, y;
                    ProjectPoint(p, x, y);
                    ends.push_back(x);
                    ends.push_back(y);
                }
        }
        return ends;
    }

    // The hashes of the frames DrawCube would draw between the given ends.
    void HashEnds(const std::vector<Integer>& Ends, std::uint64_t (&Hash)[2])
    {
        for (int s = 0; s < 2; ++s) {
            TCanvas& canvas = *FViewports[s]->Canvas();
            canvas.Brush.Color = clWhite;
            canvas.Rectangle(0, 0, GoldenSizes[s].Width, GoldenSizes[s].Height);
            for (int e = 0; e < 12; ++e) {
                const Integer* end = &Ends[static_cast<std::size_t>(s * 48 + e * 4)];
                canvas.MoveTo(end[0], end[1]);
                canvas.LineTo(end[2], end[3]);
            }
            Hash[s] = TFrameHash::Of(FViewports[s]->Bitmap());
        }
    }

private:
    static constexpr int Edges[12][2][3] = {
        {{-1, -1, +1}, {+1, -1, +1}}, {{+1, -1, +1}, {+1, +1, +1}}, {{+1, +1, +1}, {-1, +1, +1}},
        {{-1, +1, +1}, {-1, -1, +1}}, {{-1, -1, -1}, {+1, -1, -1}}, {{+1, -1, -1}, {+1, +1, -1}},
        {{+1, +1, -1}, {-1, +1, -1}}, {{-1, +1, -1}, {-1, -1, -1}}, {{+1, +1, -1}, {+1, +1, +1}},
        {{-1, +1, -1}, {-1, +1, +1}}, {{+1, -1, -1}, {+1, -1, +1}}, {{-1, -1, -1}, {-1, -1, +1}},
    };
    std::unique_ptr<TBitmapViewport> FViewports[2];
};

std::vector<TGoldenState> AxisStates()
{
    std::vector<TGoldenState> states;
    for (const Integer size : {10, 50, 113, 250, 500}) {
        const Integer nearest = NearestDistance(size), farthest = FarthestDistance(size);
        for (const Integer distance : {nearest, (nearest + farthest) / 2, farthest})
            for (int axis = 0; axis < 3; ++axis)
                for (Integer angle = axis == 0 ? 0 : 1; angle < 360; ++angle) {
                    TGoldenState s{"axis", size, distance, 0, 0, 0, {}};
                    (axis == 0 ? s.X : axis == 1 ? s.Y : s.Z) = angle;
                    states.push_back(s);
                }
    }
    return states;
}

// Uniform in 0..N-1 the same way everywhere (the tool's output is what
// matters, but a rerun should give the same file).
Integer Below(std::mt19937_64& Random, Integer N)
{
    return static_cast<Integer>(Random() % static_cast<std::uint64_t>(N));
}

TGoldenState RandomState(std::mt19937_64& Random, const std::string& Group, const std::vector<Integer>& Favoured)
{
    TGoldenState s{Group, 0, 0, 0, 0, 0, {}};
    s.Size = 10 + Below(Random, 491);
    const Integer nearest = NearestDistance(s.Size);
    s.Distance = nearest + Below(Random, FarthestDistance(s.Size) - nearest + 1);
    for (Integer* angle : {&s.X, &s.Y, &s.Z}) {
        // Either any degree or, for the search, one where the tables differ.
        const bool favour = !Favoured.empty() && Below(Random, 3) != 0;
        *angle = favour ? Favoured[static_cast<std::size_t>(Below(Random, static_cast<Integer>(Favoured.size())))]
                        : Below(Random, 360);
    }
    return s;
}

std::vector<TGoldenState> RandomStates(int Count)
{
    std::mt19937_64 random(20261224u);
    std::vector<TGoldenState> states;
    for (int k = 0; k < Count; ++k)
        states.push_back(RandomState(random, "random", {}));
    return states;
}

// States whose picture changes when the program's tables are replaced by
// either library table.
std::vector<TGoldenState> SensitiveStates(TPictures& Pictures, long Candidates)
{
    const TTables own = CurrentTables();
    const TTables others[2] = {LibraryTables(), RoundedTables()};
    std::vector<Integer> favoured;
    for (int i = 0; i < 360; ++i) {
        bool differs = i % 90 == 0;
        for (const TTables& t : others)
            for (int f = 0; f < 2; ++f)
                differs = differs || !(t[f][static_cast<unsigned>(i)] == own[f][static_cast<unsigned>(i)]);
        if (differs)
            favoured.push_back(i);
    }
    std::fprintf(stderr, "golden_frames: %zu degrees where a table differs or a quarter turn\n", favoured.size());

    std::mt19937_64 random(19700101u);
    std::vector<TGoldenState> found;
    std::set<std::tuple<Integer, Integer, Integer, Integer, Integer>> seen;
    constexpr long Batch = 20000;
    for (long done = 0; done < Candidates; done += Batch) {
        std::vector<TGoldenState> batch;
        for (long k = 0; k < Batch; ++k)
            batch.push_back(RandomState(random, "tables", favoured));
        UseTables(own);
        std::vector<std::vector<Integer>> ownEnds;
        for (const TGoldenState& s : batch)
            ownEnds.push_back(Pictures.Ends(s));
        std::vector<bool> differs(batch.size(), false);
        for (const TTables& t : others) {
            UseTables(t);
            for (std::size_t k = 0; k < batch.size(); ++k)
                if (!differs[k] && Pictures.Ends(batch[k]) != ownEnds[k])
                    differs[k] = true;
        }
        // Ends that move may still paint the same pixels: keep the state
        // only if a picture changes.
        for (std::size_t k = 0; k < batch.size(); ++k) {
            if (!differs[k] || !seen.insert({batch[k].Size, batch[k].Distance, batch[k].X, batch[k].Y, batch[k].Z}).second)
                continue;
            TGoldenState mine = batch[k];
            UseTables(own);
            Pictures.Hash(mine);
            bool changed = false;
            for (const TTables& t : others) {
                TGoldenState theirs = batch[k];
                UseTables(t);
                Pictures.Hash(theirs);
                changed = changed || theirs.Hash[0] != mine.Hash[0] || theirs.Hash[1] != mine.Hash[1];
            }
            if (changed)
                found.push_back(batch[k]);
        }
    }
    UseTables(own);
    std::fprintf(stderr, "golden_frames: %zu of %ld candidates change the picture\n", found.size(), Candidates);
    return found;
}

// States whose picture changes when RotatePoint groups a product or a sum
// the other way; turns by multiples of 45 and 15 degrees, whose products
// come near whole numbers, are tried most. The sums' order moves pixels far
// more often than any product's: at most Cap states are kept for each way.
std::vector<TGoldenState> GroupingStates(TPictures& Pictures, long Candidates, const std::vector<TGoldenState>& Known)
{
    constexpr std::size_t Cap = 300;
    std::vector<Integer> favoured[3];
    for (Integer i = 0; i < 360; ++i) {
        if (i % 45 == 0)
            favoured[0].push_back(i);
        if (i % 15 == 0)
            favoured[1].push_back(i);
    }
    std::set<std::tuple<Integer, Integer, Integer, Integer, Integer>> seen;
    for (const TGoldenState& s : Known)
        seen.insert({s.Size, s.Distance, s.X, s.Y, s.Z});
    std::mt19937_64 random(31415926u);
    std::vector<TGoldenState> found;
    std::size_t caught[std::size(RotationVariants)] = {};
    for (long k = 0; k < Candidates; ++k) {
        const TGoldenState candidate = RandomState(random, "grouping", favoured[k % 3]);
        const std::vector<Integer> own = Pictures.Ends(candidate);
        TGoldenState mine = candidate;
        bool hashed = false, kept = false;
        for (std::size_t v = 0; v < std::size(RotationVariants); ++v) {
            const std::vector<Integer> theirs = Pictures.Ends(candidate, &RotationVariants[v]);
            if (theirs == own)
                continue;
            if (!hashed) {
                Pictures.Hash(mine);
                hashed = true;
            }
            std::uint64_t hash[2];
            Pictures.HashEnds(theirs, hash);
            if (hash[0] == mine.Hash[0] && hash[1] == mine.Hash[1])
                continue;
            if (++caught[v] > Cap)
                continue;
            kept = kept || seen.insert({candidate.Size, candidate.Distance, candidate.X, candidate.Y, candidate.Z}).second;
        }
        if (kept)
            found.push_back(candidate);
    }
    std::fprintf(stderr, "golden_frames: %zu of %ld candidates change the picture when grouped otherwise (", found.size(),
                 Candidates);
    for (std::size_t v = 0; v < std::size(RotationVariants); ++v)
        std::fprintf(stderr, "%s%zu", v ? ", " : "", caught[v]);
    std::fprintf(stderr, " for each way)\n");
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: golden_frames OUTPUT [CANDIDATES]\n");
        return 2;
    }
    const long candidates = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 3000000;
    BuildTrigTables();
    TPictures pictures;

    std::vector<TGoldenState> states = AxisStates();
    const std::vector<TGoldenState> tables = SensitiveStates(pictures, candidates);
    states.insert(states.end(), tables.begin(), tables.end());
    const std::vector<TGoldenState> grouping = GroupingStates(pictures, candidates / 10, tables);
    states.insert(states.end(), grouping.begin(), grouping.end());
    for (const TGoldenState& s : RandomStates(12000))
        states.push_back(s);
    for (TGoldenState& s : states)
        pictures.Hash(s);

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "# Golden frames of DrawCube, made on x86 with the x87 arithmetic by golden_frames\n"
                 "# (tests/render/golden); the hash is described in Golden.h.\n"
                 "# axis: every turn about one axis, sizes 10 50 113 250 500, distances nearest,\n"
                 "#   middle and farthest. tables: states where degree tables of the C library's\n"
                 "#   long double sine, or of the exact sine rounded once, give another picture.\n"
                 "# grouping: states where a product or sum of the rotation grouped the other\n"
                 "#   way gives another picture.\n"
                 "# random: seeded, angles 0..359, size 10..500, distance in the window's range.\n"
                 "# group size distance anglex angley anglez hash_%dx%d hash_%dx%d\n",
                 GoldenSizes[0].Width, GoldenSizes[0].Height, GoldenSizes[1].Width, GoldenSizes[1].Height);
    for (const TGoldenState& s : states)
        std::fprintf(out, "%s %d %d %d %d %d %016llx %016llx\n", s.Group.c_str(), s.Size, s.Distance, s.X, s.Y, s.Z,
                     static_cast<unsigned long long>(s.Hash[0]), static_cast<unsigned long long>(s.Hash[1]));
    std::fprintf(out, "end %zu\n", states.size());
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(stderr, "golden_frames: %zu states written to %s\n", states.size(), argv[1]);
    return 0;
}
