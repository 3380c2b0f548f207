/*
 * Finds and creates classes by name, and moves 32-bit values through an archive.
 * CClassRegistration objects fill one shared registry, which FromName searches in order of
 * registration. A short read or write throws, which ends the Serialize call that made it.
 */
#include "object.h"
#include "fileexception.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>
#include <vector>

namespace {
std::vector<const CRuntimeClass*>& registry()
{
    // Built on first use, so registrations in other source files work whatever order their static
    // objects are constructed in.
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}
}  // namespace

// The null base ends the chain that IsDerivedFrom walks.
const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const
{
    // Starting at this makes a class count as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBase)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    for (const CRuntimeClass* p : registry())
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject(const char* lpszClassName)
{
    const CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

CClassRegistration::CClassRegistration(const CRuntimeClass* pClass) { registry().push_back(pClass); }

CArchive::CArchive(QIODevice* pDevice, Mode nMode, const QString& strFilePath)
    : m_pDevice(pDevice), m_nMode(nMode), m_strFilePath(strFilePath)
{}

CArchive& CArchive::operator<<(std::int32_t n)
{
    char bytes[4];
    // The value 1 is stored as 01 00 00 00 on any host.
    qToLittleEndian(n, bytes);
    if (m_pDevice->write(bytes, 4) != 4)
        throw CFileException(CFileException::diskFull, m_strFilePath);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& n)
{
    char bytes[4];
    // On a short read n keeps its old value.
    if (m_pDevice->read(bytes, 4) != 4)
        throw CArchiveException(m_strFilePath);
    n = qFromLittleEndian<std::int32_t>(bytes);
    return *this;
}
