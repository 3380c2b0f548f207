#pragma once
// The large gunsight the crash-safe saving test writes: the child process and the test build
// the same one from the same seed.

#include "doc/kestrovadoc.h"

constexpr int kLargeSegments = 100000;

// kLargeSegments plain segments and a few circles, all depending on nSeed, so that two seeds
// give files of different contents and lengths.
inline void BuildLargeGunsight(CKestrovaDoc& doc, int nSeed)
{
    for (int i = 0; i < kLargeSegments; ++i) {
        const int v = (i * 7 + nSeed * 13) % 199 - 99;
        doc.AddLine(v, -v, (v * nSeed) % 100, i % (nSeed + 50));
    }
    doc.SetOriginX(370);
    doc.SetOriginY(127);
    for (int i = 0; i < 3 + nSeed % 5; ++i)
        doc.AddCircle(370 + i * 4, 127 - nSeed % 20, 10 + i * 7, 1 + i % 5);
}
