// A segment as an object of the framework: the class "CLine", schema 1, that can be created by
// name and stores its four values in an archive. The gunsight keeps its segments as plain values
// (gunsight/line.h); this is for what reads and writes objects by class name.

#include "lineobject.h"

namespace {
std::unique_ptr<CObject> CreateLineObject() { return std::make_unique<CLineObject>(); }
}  // namespace

const CRuntimeClass CLineObject::classCLine = {"CLine", 1, &CreateLineObject, &CObject::classCObject};

static const CClassRegistration s_registerCLine(&CLineObject::classCLine);

const CRuntimeClass* CLineObject::GetRuntimeClass() const { return &classCLine; }

void CLineObject::Serialize(CArchive& ar) { m_line.Serialize(ar); }
