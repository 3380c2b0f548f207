#pragma once
// A change to the document kept whole, so that one Undo takes all of it back and Redo puts it
// back: the segments and circles it put in or took out, each with its place in its list, and
// the selection and circle counter as they were before it.

#include "circle.h"
#include "line.h"

#include <memory>
#include <string>
#include <vector>

class CDocChange {
public:
    bool IsEmpty() const { return m_steps.empty(); }
    // What the Edit menu calls it: "Undo " and this.
    const std::string& GetName() const { return m_strName; }

private:
    friend class CKestrovaDoc;

    struct Step {
        enum Kind { linesInserted, linesRemoved, circleInserted, circleRemoved, linesReplaced };
        Kind m_kind = linesInserted;
        // Segment steps: the places in ascending order, as the list holds them with the segments
        // in (after an insertion, before a removal), and the segments removed, in that order.
        // A replacement keeps the values the places held before it.
        std::vector<int> m_indices;
        std::vector<CLine> m_lines;
        // Circle steps: the place, and the circle removed with its number and ticks.
        int m_nCircle = 0;
        std::unique_ptr<CCircle> m_pCircle;
    };

    std::vector<Step> m_steps;  // in the order they were made
    int m_nSelBefore = 0;
    int m_nCounterBefore = 0;
    std::string m_strName;
};
