/*
 * Maps texts to 16-bit numbers and back through one mutex-guarded table that every function here
 * shares. The free functions filter out null or empty input and hand the rest to the table. A live
 * text sits both in a numbered slot and in an index by text, and the two are changed together
 * under the lock. Freed slots are reused before the table grows, so a number may later stand for
 * another text.
 */
#include "platform/sys/Atoms.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr ATOM kFirst = 0xC000;
// 0x10000 - 0xC000 gives 16384 slots, so the highest atom is 0xFFFF and still fits 16 bits.
constexpr size_t kSlots = 0x10000 - kFirst;

struct Entry {
    std::string text;
    unsigned count = 0;  // 0: the slot is free
};

class AtomTable {
public:
    ATOM Add(std::string_view text)
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_byText.find(text); it != m_byText.end()) {
            ++m_slots[it->second - kFirst].count;
            return it->second;
        }
        // The most recently freed slot is taken first; without one, the next index past the end is
        // used, and the range check comes before anything changes.
        size_t slot = m_free.empty() ? m_slots.size() : m_free.back();
        if (slot >= kSlots)
            return 0;
        if (m_free.empty())
            m_slots.emplace_back();
        else
            m_free.pop_back();
        m_slots[slot] = {std::string(text), 1};
        ATOM atom = static_cast<ATOM>(kFirst + slot);
        m_byText.emplace(m_slots[slot].text, atom);
        return atom;
    }

    ATOM Find(std::string_view text)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_byText.find(text);
        return it == m_byText.end() ? 0 : it->second;
    }

    bool Text(ATOM atom, std::string& out)
    {
        std::lock_guard lock(m_mutex);
        const Entry* e = Live(atom);
        if (!e)
            return false;
        out = e->text;
        return true;
    }

    bool Release(ATOM atom)
    {
        std::lock_guard lock(m_mutex);
        Entry* e = Live(atom);
        if (!e)
            return false;
        if (--e->count == 0) {
            // The index entry must go while the slot still holds its text, because that text is
            // the search key.
            m_byText.erase(m_byText.find(std::string_view(e->text)));
            e->text = std::string();
            m_free.push_back(atom - kFirst);
        }
        return true;
    }

private:
    // Callers must hold the mutex; a slot with a count of zero is reported as null, like a number
    // out of range.
    Entry* Live(ATOM atom)
    {
        if (atom < kFirst || static_cast<size_t>(atom - kFirst) >= m_slots.size())
            return nullptr;
        Entry& e = m_slots[atom - kFirst];
        return e.count ? &e : nullptr;
    }

    std::mutex m_mutex;
    std::vector<Entry> m_slots;
    std::vector<size_t> m_free;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, ATOM, Hash, std::equal_to<>> m_byText;
};

AtomTable& Table()
{
    static AtomTable table;
    return table;
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR text)
{
    if (!text || !*text)
        return 0;
    return Table().Add(text);
}

ATOM GlobalFindAtom(LPCSTR text)
{
    if (!text || !*text)
        return 0;
    return Table().Find(text);
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size)
{
    std::string text;
    if (!buffer || size <= 0 || !Table().Text(atom, text))
        return 0;
    // One byte is kept for the terminating zero: "hello" with size 4 yields "hel" and returns 3.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

ATOM GlobalDeleteAtom(ATOM atom) { return Table().Release(atom) ? 0 : atom; }

namespace sarvo {

std::string GlobalAtomText(ATOM atom)
{
    std::string text;
    Table().Text(atom, text);
    return text;
}

}  // namespace sarvo
