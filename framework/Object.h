#pragma once

#include <memory>

class CObject;

// What a class tells about itself at run time: its name and, for classes
// that can be made by name, how to make a default one.
struct CRuntimeClass {
    const char* m_pszClassName;
    std::unique_ptr<CObject> (*m_pfnCreateObject)();

    // Null for a class without dynamic creation.
    std::unique_ptr<CObject> CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

    template <class T>
    static std::unique_ptr<CObject> Construct() {
        return std::make_unique<T>();
    }
};

// Root of the framework's and the system's polymorphic classes.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &runtimeClass; }
    virtual ~CObject() = default;

    static const CRuntimeClass runtimeClass;
};

inline const CRuntimeClass CObject::runtimeClass{"CObject", nullptr};
