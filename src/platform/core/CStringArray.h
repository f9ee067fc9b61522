#pragma once
// Growable array of strings. An index outside the array is a caller error:
// reads give an empty string and writes are ignored, never a crash.

#include <vector>

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CStringArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(int size, int growBy = -1);
    int Add(const CString& s);
    int Append(const CStringArray& other);
    void Copy(const CStringArray& other) { m_items = other.m_items; }
    const CString& GetAt(int index) const;
    CString& ElementAt(int index);
    void SetAt(int index, const CString& s);
    void SetAtGrow(int index, const CString& s);
    void InsertAt(int index, const CString& s, int count = 1);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { m_items.clear(); }
    const CString& operator[](int index) const { return GetAt(index); }
    CString& operator[](int index) { return ElementAt(index); }
    int GetGrowBy() const { return m_growBy; }

private:
    std::vector<CString> m_items;
    int m_growBy = 10;
    CString m_dummy;
};
