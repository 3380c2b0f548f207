#pragma once
// A segment as an object of the framework, registered for creation by the class name "CLine".

#include "gunsight/line.h"

#include "framework/object.h"

class CLineObject : public CObject {
public:
    CLineObject() = default;
    explicit CLineObject(const CLine& line) : m_line(line) {}

    static const CRuntimeClass classCLine;
    const CRuntimeClass* GetRuntimeClass() const override;
    // The four values in order, each as a 32-bit little-endian signed value.
    void Serialize(CArchive& ar) override;

    CLine m_line;
};
