/*
 * Holds either a finished font or the promise of one, which get() turns into a font the first time
 * it is called.
 */
#include "style/ZyLazyFont.h"

ZyLazyFont::ZyLazyFont(std::unique_ptr<CAutoFont> font) : made(std::move(font)) {}

ZyLazyFont::ZyLazyFont(const ZyFontDescription& description) : due(true)
{
    static const ZyFontDescription defaults;
    if (!(description == defaults))
        pending = std::make_unique<const ZyFontDescription>(description);
}

ZyLazyFont::ZyLazyFont(ZyLazyFont&& other) noexcept
    : made(std::move(other.made)), pending(std::move(other.pending)), due(other.due)
{
    // Moving empties the two pointers but only copies the flag. Left set, the source would later
    // make a default font of its own.
    other.due = false;
}

ZyLazyFont& ZyLazyFont::operator=(ZyLazyFont&& other) noexcept
{
    if (this != &other) {
        made = std::move(other.made);
        pending = std::move(other.pending);
        due = other.due;
        other.due = false;
    }
    return *this;
}

ZyLazyFont::~ZyLazyFont() = default;

CAutoFont* ZyLazyFont::get() const
{
    if (due) {
        // A null pending means the default description, which the constructor never stores.
        made = pending ? std::make_unique<CAutoFont>(*pending) : std::make_unique<CAutoFont>();
        pending.reset();
        due = false;
    }
    return made.get();
}

void ZyLazyFont::reset()
{
    made.reset();
    pending.reset();
    due = false;
}
