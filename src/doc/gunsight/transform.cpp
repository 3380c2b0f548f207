#include "transform.h"

#include "displayrule.h"
#include "mirror.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

struct Drawn {
    std::int64_t a = 0, b = 0;
};

Drawn End1(const CLine& line) { return {DisplayAdjust(line.m_x1), DisplayAdjust(line.m_y1)}; }
Drawn End2(const CLine& line) { return {DisplayAdjust(line.m_x2), DisplayAdjust(line.m_y2)}; }
CLine FromDrawn(Drawn p, Drawn q) { return {UnitOfDrawn(p.a), UnitOfDrawn(p.b), UnitOfDrawn(q.a), UnitOfDrawn(q.b)}; }

// Rounds to the nearest whole number, halves away from zero, held where int units can reach.
std::int64_t RoundDrawn(double d)
{
    if (!(d == d))
        return 0;
    d = std::clamp(d, double(kIntMin) - 2.0, double(kIntMax) + 2.0);
    return std::llround(d);
}

// A quarter turn of drawn positions about a centre given twice, both halves of one parity.
Drawn TurnDrawn(Drawn p, int nTurns, std::int64_t nTwiceX, std::int64_t nTwiceY)
{
    const std::int64_t nSum = (nTwiceX + nTwiceY) / 2;
    const std::int64_t nDiff = (nTwiceY - nTwiceX) / 2;
    for (int i = 0; i < ((nTurns % 4) + 4) % 4; ++i)
        p = {nSum - p.b, nDiff + p.a};
    return p;
}

// Cosine and sine of an angle from 0 to 90 degrees, given as nPart / nWhole of 90: exact where
// they are halves or equal, so that rounding at 30, 45 and 60 degrees does not depend on the
// last bit of a library's sine; an angle above 45 takes its values from the one below, so that
// the two mirror each other.
void CosSin(std::int64_t nPart, std::int64_t nWhole, double& dCos, double& dSin)
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    if (2 * nPart == nWhole) {
        dCos = dSin = std::sqrt(0.5);
        return;
    }
    const bool bUpper = 2 * nPart > nWhole;
    const std::int64_t nLow = bUpper ? nWhole - nPart : nPart;
    double c = 0, s = 0;
    if (nLow == 0) {
        c = 1;
    } else if (3 * nLow == nWhole) {
        c = std::sqrt(3.0) / 2;
        s = 0.5;
    } else {
        const double dAngle = 90.0 * double(nLow) / double(nWhole) * kDegree;
        c = std::cos(dAngle);
        s = std::sin(dAngle);
    }
    dCos = bUpper ? s : c;
    dSin = bUpper ? c : s;
}

// Each end turned by an angle with cosine c and sine s about the centre given twice, rounded.
CLine RoundedTurn(const CLine& line, double c, double s, std::int64_t nTwiceX, std::int64_t nTwiceY)
{
    const double cx = double(nTwiceX) / 2;
    const double cy = double(nTwiceY) / 2;
    const auto turn = [&](Drawn d) {
        const double x = double(d.a) - cx;
        const double y = double(d.b) - cy;
        return Drawn{RoundDrawn(cx + x * c - y * s), RoundDrawn(cy + x * s + y * c)};
    };
    return FromDrawn(turn(End1(line)), turn(End2(line)));
}

// Rotation by nNum / nDen degrees about the centre given twice: the part beyond whole quarter
// turns rounds, the quarter turns are exact.
CLine RotateRational(const CLine& line, std::int64_t nNum, std::int64_t nDen, std::int64_t nTwiceX,
                     std::int64_t nTwiceY)
{
    const std::int64_t nFull = 360 * nDen;
    const std::int64_t nQuarter = 90 * nDen;
    const std::int64_t t = ((nNum % nFull) + nFull) % nFull;
    const int nTurns = int(t / nQuarter);
    const std::int64_t r = t % nQuarter;
    CLine rounded = line;
    if (r != 0) {
        double c = 1, s = 0;
        CosSin(r, nQuarter, c, s);
        rounded = RoundedTurn(line, c, s, nTwiceX, nTwiceY);
    }
    // About the aiming pixel a quarter turn is one-to-one on units, (x, y) to (1 - y, x), so
    // four of them give back the very values; a rounded result is turned where it is drawn.
    if (r == 0 && nTwiceX == 0 && nTwiceY == 0)
        return QuarterTurn(rounded, nTurns);
    const Drawn p = TurnDrawn(End1(rounded), nTurns, nTwiceX, nTwiceY);
    const Drawn q = TurnDrawn(End2(rounded), nTurns, nTwiceX, nTwiceY);
    return nTurns == 0 ? rounded : FromDrawn(p, q);
}
}  // namespace

int UnitOfDrawn(std::int64_t a)
{
    const std::int64_t u = a > 0 ? a + 1 : a;
    return int(std::clamp(u, kIntMin, kIntMax));
}

CLine QuarterTurn(const CLine& line, int nTurns)
{
    CLine turned = line;
    for (int i = 0; i < ((nTurns % 4) + 4) % 4; ++i)
        turned = {MirrorUnit(turned.m_y1), turned.m_x1, MirrorUnit(turned.m_y2), turned.m_x2};
    return turned;
}

CLine Rotate(const CLine& line, int nDegrees) { return RotateRational(line, nDegrees, 1, 0, 0); }

CLine RotateAbout(const CLine& line, int nDegrees, std::int64_t nTwiceX, std::int64_t nTwiceY)
{
    if ((nTwiceX - nTwiceY) % 2 != 0) {
        // Half a step down and to the left: the corner below-left of a pixel, or a pixel.
        --nTwiceX;
        --nTwiceY;
        if ((nTwiceX - nTwiceY) % 2 != 0)
            ++nTwiceY;
    }
    return RotateRational(line, nDegrees, 1, nTwiceX, nTwiceY);
}

void DrawnCentre(const std::vector<CLine>& lines, std::int64_t& nTwiceX, std::int64_t& nTwiceY)
{
    nTwiceX = nTwiceY = 0;
    if (lines.empty())
        return;
    std::int64_t nMinX = kIntMax, nMaxX = kIntMin, nMinY = kIntMax, nMaxY = kIntMin;
    for (const CLine& line : lines)
        for (const Drawn d : {End1(line), End2(line)}) {
            nMinX = std::min(nMinX, d.a);
            nMaxX = std::max(nMaxX, d.a);
            nMinY = std::min(nMinY, d.b);
            nMaxY = std::max(nMaxY, d.b);
        }
    nTwiceX = nMinX + nMaxX;
    nTwiceY = nMinY + nMaxY;
    if ((nTwiceX - nTwiceY) % 2 != 0)
        --nTwiceY;
}

CLine Scale(const CLine& line, int nNum, int nDen)
{
    if (nDen <= 0)
        return line;
    // Exact in integers: a × num / den rounded half away from zero.
    const auto scale = [&](std::int64_t a) {
        const std::int64_t n = a * nNum;
        const std::int64_t q = n / nDen;
        const std::int64_t rem = n % nDen;
        const std::int64_t nAbsRem2 = 2 * (rem < 0 ? -rem : rem);
        if (nAbsRem2 >= nDen)
            return n < 0 ? q - 1 : q + 1;
        return q;
    };
    const Drawn p = End1(line);
    const Drawn q = End2(line);
    return FromDrawn({scale(p.a), scale(p.b)}, {scale(q.a), scale(q.b)});
}

CLine Move(const CLine& line, int dx, int dy)
{
    CLine moved = line;
    if (dx != 0) {
        moved.m_x1 = UnitOfDrawn(DisplayAdjust(line.m_x1) + dx);
        moved.m_x2 = UnitOfDrawn(DisplayAdjust(line.m_x2) + dx);
    }
    if (dy != 0) {
        moved.m_y1 = UnitOfDrawn(DisplayAdjust(line.m_y1) + dy);
        moved.m_y2 = UnitOfDrawn(DisplayAdjust(line.m_y2) + dy);
    }
    return moved;
}

std::vector<CLine> RepeatAroundCentre(const std::vector<CLine>& lines, int n)
{
    if (n < kRepeatMin || n > kRepeatMax || lines.empty())
        return {};
    // The copies that round; the rest are exact turns of them.
    const int nSym = n % 4 == 0 ? 4 : n % 2 == 0 ? 2 : 1;
    const int nBase = n / nSym;
    std::vector<CLine> copies;
    copies.reserve(lines.size() * std::size_t(n - 1));
    for (int k = 1; k < n; ++k) {
        const int nTurns = (k / nBase) * (4 / nSym);
        const int nRounded = k % nBase;
        for (const CLine& line : lines) {
            const CLine rounded = nRounded == 0 ? line : RotateRational(line, std::int64_t(nRounded) * 360, n, 0, 0);
            copies.push_back(QuarterTurn(rounded, nTurns));
        }
    }
    return copies;
}
