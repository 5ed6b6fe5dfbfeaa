// CRuntimeClass: a class's name and a factory that makes a new object of
// it, so that a template can create documents, frames and views from
// classes it is given rather than knows.
#pragma once

class CCmdTarget;

struct CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();

    // A new object on the heap; null when the class cannot be created.
    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

// The record of a class with a default constructor:
//   const CRuntimeClass CMyDoc::kRuntimeClass = MakeRuntimeClass<CMyDoc>("CMyDoc");
template <class Class>
CRuntimeClass MakeRuntimeClass(const char* lpszClassName) {
    return CRuntimeClass{lpszClassName, []() -> CCmdTarget* { return new Class; }};
}
