/*
 * Implements the checked access and resizing of the string array over a vector, with separate
 * rules for an index past the end: some calls ignore it, others grow the array to reach it.
 */
#include "platform/core/CStringArray.h"

#include <algorithm>

void CStringArray::SetSize(int size, int growBy)
{
    // The default growBy of -1 keeps the present step.
    if (growBy > 0)
        m_growBy = growBy;
    m_items.resize(size > 0 ? size : 0);
}

// Returns the new index. With a step of 10, the room reserved goes from 10 to 20 to 40, as the
// current size outgrows the step.
int CStringArray::Add(const CString& s)
{
    // Growing by the fixed step alone would copy the array on every step:
    // quadratic for long arrays.
    if (m_items.size() == m_items.capacity())
        m_items.reserve(m_items.size() + std::max<size_t>(m_growBy, m_items.size()));
    m_items.push_back(s);
    return GetSize() - 1;
}

int CStringArray::Append(const CStringArray& other)
{
    int first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
}

const CString& CStringArray::GetAt(int index) const
{
    static const CString empty;
    if (index < 0 || index >= GetSize())
        return empty;
    return m_items[index];
}

CString& CStringArray::ElementAt(int index)
{
    if (index < 0 || index >= GetSize()) {
        m_dummy.Empty();
        return m_dummy;
    }
    return m_items[index];
}

void CStringArray::SetAt(int index, const CString& s)
{
    if (index >= 0 && index < GetSize())
        m_items[index] = s;
}

void CStringArray::SetAtGrow(int index, const CString& s)
{
    if (index < 0)
        return;
    // Setting index 5 in an array of 2 makes the size 6 and leaves entries 2 to 4 empty.
    if (index >= GetSize())
        m_items.resize(index + 1);
    m_items[index] = s;
}

void CStringArray::InsertAt(int index, const CString& s, int count)
{
    if (index < 0 || count <= 0)
        return;
    if (index > GetSize())
        m_items.resize(index);
    m_items.insert(m_items.begin() + index, count, s);
}

void CStringArray::RemoveAt(int index, int count)
{
    // The whole range must lie inside the array. A range that runs past the end removes nothing
    // instead of being cut short.
    if (index < 0 || count <= 0 || index + count > GetSize())
        return;
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}
