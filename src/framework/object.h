#pragma once
// Run-time classes, creation by class name and binary archives: the small part of an object
// framework that the model's records rely on.

#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;
class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_wSchema;
    std::unique_ptr<CObject> (*m_pfnCreateObject)();  // null for classes that cannot be created by name
    const CRuntimeClass* m_pBaseClass;

    std::unique_ptr<CObject> CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* pBase) const;

    // The class registered under this exact name, or null.
    static const CRuntimeClass* FromName(const char* lpszClassName);
    // Creates an object of the class registered under this name, or returns null.
    static std::unique_ptr<CObject> CreateObject(const char* lpszClassName);
};

// Registers a class for creation by name while static objects are constructed.
struct CClassRegistration {
    explicit CClassRegistration(const CRuntimeClass* pClass);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
    static const CRuntimeClass classCObject;
};

// Declares and defines a class that can be created by name (schema given).
#define DECLARE_SERIAL(class_name)                         \
public:                                                    \
    static const CRuntimeClass class##class_name;          \
    const CRuntimeClass* GetRuntimeClass() const override; \
    static std::unique_ptr<CObject> CreateObject();

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                            \
    std::unique_ptr<CObject> class_name::CreateObject() { return std::make_unique<class_name>(); }       \
    const CRuntimeClass class_name::class##class_name = {#class_name, schema, &class_name::CreateObject, \
                                                         &base_class_name::class##base_class_name};      \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }  \
    static const CClassRegistration s_register##class_name(&class_name::class##class_name);

// A binary archive over a device: 32-bit values are stored little-endian.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(QIODevice* pDevice, Mode nMode, const QString& strFilePath = {});

    bool IsStoring() const { return m_nMode == store; }
    bool IsLoading() const { return m_nMode == load; }
    QIODevice* GetFile() const { return m_pDevice; }
    const QString& GetFilePath() const { return m_strFilePath; }

    CArchive& operator<<(std::int32_t n);
    CArchive& operator>>(std::int32_t& n);  // throws CArchiveException at the end of the data

private:
    QIODevice* m_pDevice;
    Mode m_nMode;
    QString m_strFilePath;
};
