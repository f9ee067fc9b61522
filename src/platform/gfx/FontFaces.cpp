/*
 * Turns requested face names into families that fontconfig can supply and remembers the answers.
 * Resolve first asks whether the face itself is installed, then settles on sans, serif or
 * monospace from the name or from the pitch and family bits, and looks up the system's family for
 * that kind. Both caches, g_installed and g_generic, are guarded by g_lock and are emptied by
 * AddFontFile, since a new file can change either answer. StartLoading and FinishLoading bracket a
 * background load of fontconfig's configuration, and no lookup may happen between them.
 */
#include "platform/gfx/FontFaces.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <system_error>
#include <thread>

#include "platform/gfx/GdiDefs.h"
#include "platform/gfx/TextLayout.h"

namespace {

enum class Generic { Sans, Serif, Mono };

std::mutex g_lock;
// Keyed by the lower-cased family, so "Arial" and "ARIAL" share one answer. A false is kept too,
// which spares fontconfig a second search for a missing face.
std::map<std::string, bool> g_installed;
std::map<Generic, std::string> g_generic;

// The thread loading fontconfig's configuration, from StartLoading until
// FinishLoading joins it. Both run on the thread that starts the library, so
// the pointer itself needs no lock; what the loader writes reaches that
// thread through the join.
std::thread* g_loader = nullptr;

// Asks fontconfig directly, past the cache and without g_lock. LookUpGeneric depends on that:
// Resolve calls it with g_lock held, and going through IsInstalled would lock the same
// non-recursive mutex twice.
bool LookUpInstalled(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// fontconfig's answer for a generic name counts only when its configuration
// knows the name (the name expands into a list of families); otherwise it
// answers with an arbitrary font, and a list of common families is tried.
std::string LookUpGeneric(Generic kind)
{
    const char* name = kind == Generic::Sans ? "sans-serif" : kind == Generic::Serif ? "serif" : "monospace";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    std::string result;
    if (pattern) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        int families = 0;
        FcChar8* value = nullptr;
        while (FcPatternGetString(pattern, FC_FAMILY, families, &value) == FcResultMatch)
            ++families;
        // Where no rule knows the name, the pattern still holds just the name itself, a count of
        // 1, and the match is skipped.
        if (families > 1) {
            FcDefaultSubstitute(pattern);
            FcResult r;
            FcPattern* match = FcFontMatch(nullptr, pattern, &r);
            // The string belongs to match, so it is copied into result before match is destroyed.
            if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
                result = reinterpret_cast<const char*>(value);
            if (match)
                FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (!result.empty())
        return result;
    static const char* const sans[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Nimbus Sans", "FreeSans", "Arial"};
    static const char* const serif[] = {"DejaVu Serif", "Liberation Serif", "Noto Serif", "Nimbus Roman", "FreeSerif"};
    static const char* const mono[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Nimbus Mono PS", "FreeMono"};
    const char* const* list = kind == Generic::Sans ? sans : kind == Generic::Serif ? serif : mono;
    size_t count = kind == Generic::Sans ? std::size(sans) : kind == Generic::Serif ? std::size(serif) : std::size(mono);
    for (size_t i = 0; i < count; ++i)
        if (LookUpInstalled(list[i]))
            return list[i];
    return name;  // let pango decide
}

// Compares without regard to case and writes *kind only on a match, so the caller's value survives
// a false.
bool IsGenericName(const std::string& face, Generic* kind)
{
    static const struct {
        const char* name;
        Generic kind;
    } names[] = {{"sans", Generic::Sans},       {"sans-serif", Generic::Sans}, {"system-ui", Generic::Sans},
                 {"ms shell dlg", Generic::Sans}, {"serif", Generic::Serif},   {"monospace", Generic::Mono},
                 {"mono", Generic::Mono}};
    for (const auto& n : names)
        if (strcasecmp(face.c_str(), n.name) == 0) {
            *kind = n.kind;
            return true;
        }
    return false;
}

// Without family bits, a missing face's name tells its kind ("MS Serif", "Courier New").
Generic KindFromName(std::string name)
{
    for (char& ch : name)
        ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    auto has = [&name](const char* word) { return name.find(word) != std::string::npos; };
    // The order of the tests decides names with several of the words: "DejaVu Sans Mono" must
    // reach the mono test before the sans one, and "MS Sans Serif" the sans test before the serif
    // one. A name with none of them, or an empty one, ends as sans.
    if (has("mono") || has("courier") || has("console") || has("fixed") || has("typewriter"))
        return Generic::Mono;
    if (has("sans"))
        return Generic::Sans;
    if (has("serif") || has("times") || has("roman") || has("georgia") || has("garamond"))
        return Generic::Serif;
    return Generic::Sans;
}

}  // namespace

bool FontFaces::IsInstalled(const std::string& family)
{
    std::string key = family;
    for (char& c : key)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_installed.find(key);
    if (it != g_installed.end())
        return it->second;
    // Asked with the original spelling, under the lock, so a second thread wanting the same family
    // waits for this answer and then finds it in the cache.
    bool found = LookUpInstalled(family);
    g_installed[key] = found;
    return found;
}

std::string FontFaces::Resolve(const char* face, unsigned char pitchAndFamily)
{
    std::string name = face ? face : "";
    Generic kind = Generic::Sans;
    if (!name.empty() && !IsGenericName(name, &kind) && IsInstalled(name))
        return name;
    // A generic name has set kind already and ignores the bits; a missing or empty face is judged
    // by them.
    if (name.empty() || !IsGenericName(name, &kind)) {
        const int family = pitchAndFamily & 0xF0;
        // Fixed pitch outweighs the family: 0x21 carries FF_ROMAN but becomes monospace, while
        // 0x22 has another pitch and becomes serif. The name is consulted only when the family
        // bits are 0.
        if ((pitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
            kind = Generic::Mono;
        else if (family == FF_ROMAN)
            kind = Generic::Serif;
        else if (family == FF_DONTCARE)
            kind = KindFromName(name);
        else
            kind = Generic::Sans;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_generic.find(kind);
    if (it == g_generic.end())
        it = g_generic.emplace(kind, LookUpGeneric(kind)).first;
    return it->second;
}

// Measures the family at a probe size of 100 pixels and scales in proportion: if ascent and
// descent add up to 120 there, a cell height of 18 gives an em of 18 * 100 / 120 = 15.
double FontFaces::EmForCellHeight(const std::string& family, int weight, bool italic, double cellHeight)
{
    constexpr double kProbe = 100.0;
    CairoPtr<PangoFontDescription> desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), family.c_str());
    pango_font_description_set_weight(desc.get(), static_cast<PangoWeight>(weight));
    pango_font_description_set_style(desc.get(), italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc.get(), kProbe * PANGO_SCALE);
    // Stands in when no metrics come back or their sum is not positive, which also keeps the
    // division below away from zero.
    double cell = kProbe * 1.2;
    if (CairoPtr<PangoFontMetrics> m = TextLayout::FontMetrics(nullptr, desc.get())) {
        double asc = pango_font_metrics_get_ascent(m.get()) / double(PANGO_SCALE);
        double dsc = pango_font_metrics_get_descent(m.get()) / double(PANGO_SCALE);
        if (asc + dsc > 0)
            cell = asc + dsc;
    }
    return cellHeight * kProbe / cell;
}

bool FontFaces::AddFontFile(const std::string& path)
{
    if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())))
        return false;
    {
        // Earlier answers may have been "missing" for a family this file brings.
        std::lock_guard<std::mutex> guard(g_lock);
        // Cleared after the file has been added: a lookup that ran before the addition is dropped
        // here, and a later one already sees the new families.
        g_installed.clear();
        g_generic.clear();
    }
    PangoFontMap* map = pango_cairo_font_map_get_default();
    // Pango keeps its own view of the fonts, so its map has to be told that fontconfig's set has
    // changed. The check guards the cast, as the default map may come from another backend.
    if (PANGO_IS_FC_FONT_MAP(map))
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    return true;
}

void FontFaces::StartLoading()
{
    // Once a process: later calls find the configuration loaded.
    static bool started = false;
    // FinishLoading sets g_loader back to null, so the pointer alone could not tell a finished
    // load from one not yet begun.
    if (started || g_loader)
        return;
    started = true;
    try {
        g_loader = new std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first font lookup loads it, as without this.
    }
}

void FontFaces::FinishLoading()
{
    // Nothing to join when StartLoading was not called, could not get a thread, or was already
    // finished; a repeated call is harmless.
    if (!g_loader)
        return;
    g_loader->join();
    delete g_loader;
    g_loader = nullptr;
}

int AddFontResource(const char* path)
{
    return path && FontFaces::AddFontFile(path) ? 1 : 0;
}
