// SPDX-License-Identifier: MIT
// RotatePoint on the built tables. The expected points are worked out by
// hand from Rx(-a)·Ry(-b)·Rz(-c), with the residues cos 90 = -2^-65,
// sin 180 = -2^-64 and cos 270 = 14·2^-66 carried through the extended sums:
// where a residue leaves a coordinate a hair inside a whole number, the
// truncation takes it one step toward zero.
#include "geometry/Rotation.h"
#include "geometry/TrigTables.h"
#include "platform/base/numbers/Exception.h"

#include <doctest/doctest.h>

#include <sstream>
#include <string>

template <> struct doctest::StringMaker<TPoint3D> {
    static doctest::String convert(const TPoint3D& P)
    {
        std::ostringstream out;
        out << '(' << P.X << ", " << P.Y << ", " << P.Z << ')';
        return out.str().c_str();
    }
};

TEST_CASE("zeroAnglesLeaveThePointUnchanged")
{
    // Check that with every angle 0 the point comes back exactly as it was.
    BuildTrigTables();
    const struct {
        std::string Name;
        TPoint3D Point;
    } rows[] = {
        {"origin", TPoint3D{0, 0, 0}},
        {"cube corner", TPoint3D{10, -10, 10}},
        {"distinct axes", TPoint3D{-7, 23, -41}},
        {"largest cube corner", TPoint3D{500, 500, -500}},
        {"far out", TPoint3D{-1000000, 999999, 123456}},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TPoint3D p = row.Point;
        RotatePoint(0, 0, 0, p);
        CHECK(p == row.Point);
    }
}

TEST_CASE("quarterTurnsFollowTheViewAnglesAndTruncateTowardZero")
{
    // Check that quarter turns move each axis the documented way and that the residues truncate toward zero.
    BuildTrigTables();
    const struct {
        std::string Name;
        int A, B, C;
        TPoint3D Point, Expected;
    } rows[] = {
        // About X by -a: Y' = cos a·Y + sin a·Z, Z' = cos a·Z - sin a·Y.
        {"X 180: Z a hair above -10", 180, 0, 0, TPoint3D{10, 10, 10}, TPoint3D{10, -10, -9}},
        {"X 90", 90, 0, 0, TPoint3D{10, 20, 30}, TPoint3D{10, 30, -20}},
        {"X 180: Y pushed past -20, Z kept inside -30", 180, 0, 0, TPoint3D{10, 20, 30}, TPoint3D{10, -20, -29}},
        {"X 180, negative point", 180, 0, 0, TPoint3D{-10, -20, -30}, TPoint3D{-10, 20, 29}},
        {"X 270: Y kept inside -30", 270, 0, 0, TPoint3D{10, 20, 30}, TPoint3D{10, -29, 20}},
        // About Y by -b: X' = cos b·X - sin b·Z, Z' = sin b·X + cos b·Z.
        {"Y 90: Z kept inside 10", 0, 90, 0, TPoint3D{10, 20, 30}, TPoint3D{-30, 20, 9}},
        {"Y 180: X kept inside -10", 0, 180, 0, TPoint3D{10, 20, 30}, TPoint3D{-9, 20, -30}},
        {"Y 270: Z kept inside -10", 0, 270, 0, TPoint3D{10, 20, 30}, TPoint3D{30, 20, -9}},
        // About Z by -c: X' = cos c·X + sin c·Y, Y' = cos c·Y - sin c·X.
        {"Z 90", 0, 0, 90, TPoint3D{10, 20, 30}, TPoint3D{20, -10, 30}},
        {"Z 180", 0, 0, 180, TPoint3D{10, 20, 30}, TPoint3D{-10, -20, 30}},
        {"Z 270: X kept inside -20", 0, 0, 270, TPoint3D{10, 20, 30}, TPoint3D{-19, 10, 30}},
        // Two axes: Z turns first, then Y, then X; the other order gives (20, 30, 10).
        {"X 90 after Y 90: Y kept inside 10", 90, 90, 0, TPoint3D{10, 20, 30}, TPoint3D{-30, 9, -20}},
        {"Y 90 after Z 90", 0, 90, 90, TPoint3D{10, 20, 30}, TPoint3D{-30, -10, 20}},
        {"X 90 after Z 90", 90, 0, 90, TPoint3D{10, 20, 30}, TPoint3D{20, 30, 10}},
        // The brackets decide a pixel: (sA·sB)·cC is not sA·(sB·cC) in the last bit.
        {"135, 225, 45: products grouped as written", 135, 225, 45, TPoint3D{-10, 10, -10}, TPoint3D{-7, -5, -15}},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TPoint3D p = row.Point;
        RotatePoint(row.A, row.B, row.C, p);
        CHECK(p == row.Expected);
    }
}

TEST_CASE("anglesOutsideTheTablesRaiseRangeError")
{
    // Check that any angle outside 0..359 raises ERangeError instead of reading past the tables.
    BuildTrigTables();
    const struct {
        std::string Name;
        int A, B, C;
    } rows[] = {
        {"X -1", -1, 0, 0}, {"X 360", 360, 0, 0}, {"Y -1", 0, -1, 0},
        {"Y 360", 0, 360, 0}, {"Z -1", 0, 0, -1}, {"Z 360", 0, 0, 360},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TPoint3D p{10, 10, 10};
        CHECK_THROWS_AS(RotatePoint(row.A, row.B, row.C, p), ERangeError);
    }
}

TEST_CASE("changedTablesReplaceTheKeptFactors")
{
    // Check that the same angles rotated again after a table change use the new entries, and again after a rebuild.
    BuildTrigTables();
    const struct {
        std::string Name;
        bool ZeroAll;
        TPoint3D Changed;
    } rows[] = {
        // Every factor a product of zeros: the point falls onto the origin.
        {"tables zeroed", true, TPoint3D{0, 0, 0}},
        // cos 0 = 2: each diagonal factor is a product of two of them.
        {"one entry set", false, TPoint3D{40, -40, 40}},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const TPoint3D point{10, -10, 10};
        TPoint3D p = point;
        RotatePoint(0, 0, 0, p); // the factors for these angles are now kept
        CHECK(p == point);

        if (row.ZeroAll) {
            for (int i = 0; i < 360; ++i) {
                SinTable.Set(i, 0);
                CosTable.Set(i, 0);
            }
        } else {
            CosTable.Set(0, 2);
        }
        p = point;
        RotatePoint(0, 0, 0, p);
        CHECK(p == row.Changed);

        BuildTrigTables();
        p = point;
        RotatePoint(0, 0, 0, p);
        CHECK(p == point);
    }
}
