// SPDX-License-Identifier: MIT
// ProjectPoint on a plain 409 × 297 picture, the stored window's size, with
// no window. Expected pixels are worked out by hand: f = 1 / (1 - X/Distance),
// SX = Y·f + 204.5, SY = 148.5 - Z·f, both truncated toward zero.
#include "geometry/Projection.h"
#include "geometry/ViewState.h"
#include "platform/base/numbers/Exception.h"
#include "tests/support/BitmapViewport.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string Lower(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return Text;
}

} // namespace

TEST_CASE("projectsThroughTheEyeAtDistance")
{
    // Check that a point lands on the hand-computed pixel for the eye at Distance.
    TBitmapViewport picture(409, 297);
    TUseViewport use(picture);
    const struct {
        std::string Name;
        TPoint3D Point;
        int Distance, SX, SY;
    } rows[] = {
        // f = 1/0.96 in front, 1/1.04 behind: both faces truncate onto one square.
        {"250, front top left", TPoint3D{10, -10, 10}, 250, 194, 138},
        {"250, back top left", TPoint3D{-10, -10, 10}, 250, 194, 138},
        {"250, front bottom right", TPoint3D{10, 10, -10}, 250, 214, 158},
        {"250, back bottom right", TPoint3D{-10, 10, -10}, 250, 214, 158},
        {"250, front top right", TPoint3D{10, 10, 10}, 250, 214, 138},
        {"250, back top right", TPoint3D{-10, 10, 10}, 250, 214, 138},
        {"250, front bottom left", TPoint3D{10, -10, -10}, 250, 194, 158},
        {"250, back bottom left", TPoint3D{-10, -10, -10}, 250, 194, 158},
        // f = 88/78 in front (11.28 px), 88/98 behind (8.98 px).
        {"88, front top left", TPoint3D{10, -10, 10}, 88, 193, 137},
        {"88, front bottom right", TPoint3D{10, 10, -10}, 88, 215, 159},
        {"88, back top left", TPoint3D{-10, -10, 10}, 88, 195, 139},
        {"88, back bottom right", TPoint3D{-10, 10, -10}, 88, 213, 157},
        // f = 1.25 exactly: 204.5 - 12.5 and 148.5 - 12.5 are whole.
        {"50, front corner lands on whole numbers", TPoint3D{10, -10, 10}, 50, 192, 136},
        // Held as a double the factor lands Y·f + 204.5 below 214; kept in extended, on it.
        {"152: the factor rounded to a double", TPoint3D{-8, 10, -11}, 152, 213, 158},
        {"centre", TPoint3D{0, 0, 0}, 200, 204, 148},
        {"centre, far eye", TPoint3D{0, 0, 0}, 10000, 204, 148},
        // -95.5 and -51.5: toward zero, not down.
        {"left of and above the picture", TPoint3D{0, -300, 200}, 250, -95, -51},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        Distance = row.Distance;
        Integer x = -1, y = -1;
        ProjectPoint(row.Point, x, y);
        CHECK(x == row.SX);
        CHECK(y == row.SY);
    }
}

TEST_CASE("centreFollowsTheImageSize")
{
    // Check that the cube's centre lands on the middle of the current picture's size.
    const struct {
        std::string Name;
        int Width, Height, SX, SY;
    } rows[] = {
        {"stored 409 x 297", 409, 297, 204, 148},
        {"even 410 x 298", 410, 298, 205, 149},
        {"1 x 1", 1, 1, 0, 0},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        TBitmapViewport picture(row.Width, row.Height);
        TUseViewport use(picture);
        Distance = 200;
        Integer x = -1, y = -1;
        ProjectPoint(TPoint3D{0, 0, 0}, x, y);
        CHECK(x == row.SX);
        CHECK(y == row.SY);
    }
}

TEST_CASE("pointAtOrBehindTheEyeRaises")
{
    // Check that a point not in front of the eye raises a math error, never giving a pixel from an infinity or NaN.
    TBitmapViewport picture(409, 297);
    TUseViewport use(picture);
    const struct {
        std::string Name;
        TPoint3D Point;
        int Distance;
        std::string Error, Text;
    } rows[] = {
        {"at the eye", TPoint3D{10, -10, 10}, 10, "EZeroDivide", "zero"},
        {"at the eye, far out", TPoint3D{871, 0, 0}, 871, "EZeroDivide", "zero"},
        {"behind the eye", TPoint3D{10, -10, 10}, 5, "EInvalidOp", "behind the eye"},
        {"one pixel behind", TPoint3D{201, 0, 0}, 200, "EInvalidOp", "behind the eye"},
        {"distance 0", TPoint3D{10, 10, 10}, 0, "EZeroDivide", "zero"},
        {"distance 0, back", TPoint3D{-10, 10, 10}, 0, "EZeroDivide", "zero"},
        {"distance 0, centre: 0 / 0", TPoint3D{0, 0, 0}, 0, "EInvalidOp", "invalid"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        Distance = row.Distance;
        Integer x = -1, y = -1;
        std::string raised = "none", message;
        try {
            ProjectPoint(row.Point, x, y);
        } catch (const EZeroDivide& e) {
            raised = "EZeroDivide";
            message = e.Message();
        } catch (const EInvalidOp& e) {
            raised = "EInvalidOp";
            message = e.Message();
        } catch (const std::exception& e) {
            raised = std::string("other: ") + e.what();
        }
        CHECK_MESSAGE(raised == row.Error, raised << " (pixel " << x << ", " << y << ")");
        CHECK_MESSAGE(Lower(message).find(Lower(row.Text)) != std::string::npos, message);
    }
}
