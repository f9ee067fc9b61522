#pragma once
// A control's font, made when it is first used. The description is fixed when
// the control reads its properties; until the font is asked for only that
// description is kept, and controls whose description is the default keep
// nothing at all. Every control gets a font of its own, so changing one never
// changes another's. Used like the owning pointer it replaces.

#include <cstddef>
#include <memory>

#include "style/CAutoFont.h"
#include "style/ZyFontDescription.h"

class ZyLazyFont {
public:
    // No font.
    ZyLazyFont() = default;
    ZyLazyFont(std::nullptr_t) {}
    // A font that already exists.
    ZyLazyFont(std::unique_ptr<CAutoFont> made);
    // A font of that description, made on first use.
    explicit ZyLazyFont(const ZyFontDescription& description);
    ZyLazyFont(ZyLazyFont&&) noexcept;
    ZyLazyFont& operator=(ZyLazyFont&&) noexcept;
    ~ZyLazyFont();

    // The font, made now if it is still due; null when there is none.
    CAutoFont* get() const;
    CAutoFont* operator->() const { return get(); }
    CAutoFont& operator*() const { return *get(); }
    explicit operator bool() const { return made || due; }
    bool operator==(std::nullptr_t) const { return !*this; }

    // True once the platform font exists.
    bool IsMade() const { return made != nullptr; }
    void reset();

private:
    mutable std::unique_ptr<CAutoFont> made;
    // The description of a font still due; null for the default one.
    mutable std::unique_ptr<const ZyFontDescription> pending;
    mutable bool due = false;
};
