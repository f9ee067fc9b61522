// sarvo-skingen: draws the showcase's skins.
//
//   sarvo-skingen OUTDIR
//   sarvo-skingen --photos PHOTODIR
//
// Writes OUTDIR/<skin>/gui.css and the pictures the showcase's documents name,
// for every skin of Skins(). Each skin uses the same file names, so switching
// skin only switches the directory the pictures are read from. With --photos
// it writes the sample photographs of the image view instead.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GifWriter.h"
#include "Photos.h"
#include "Palette.h"
#include "SkinPainter.h"

namespace fs = std::filesystem;
using namespace skingen;

namespace {

// The showcase's main window size; backgrounds are drawn at it so that
// stretching them changes nothing.
constexpr int kWindowWidth = 680;
constexpr int kWindowHeight = 460;
// The "Choices and texts" window.
constexpr int kChoicesWidth = 440;
constexpr int kChoicesHeight = 272;
// The "Lists" window.
constexpr int kListsWidth = 560;
constexpr int kListsHeight = 330;
// The "Progress and trims" window.
constexpr int kBarsWidth = 440;
constexpr int kBarsHeight = 296;

struct Picture {
    const char* file;
    std::function<Canvas(const SkinPainter&, const Palette&)> draw;
};

const std::vector<Picture>& Pictures()
{
    static const std::vector<Picture> pictures = {
        {"window.png", [](const SkinPainter& s, const Palette&) { return s.WindowBackground(kWindowWidth, kWindowHeight); }},
        {"titlebar.png", [](const SkinPainter& s, const Palette&) { return s.TitleBar(kWindowWidth, 44); }},
        {"statusbar.png", [](const SkinPainter& s, const Palette&) { return s.StatusBar(kWindowWidth, 34); }},
        {"panel.png", [](const SkinPainter& s, const Palette&) { return s.PanelFrame(16, 36); }},
        {"popup.png", [](const SkinPainter& s, const Palette&) { return s.PopupBackground(240, 120); }},
        {"choices.png", [](const SkinPainter& s, const Palette&) { return s.PopupBackground(kChoicesWidth, kChoicesHeight); }},
        {"bars.png", [](const SkinPainter& s, const Palette&) { return s.PopupBackground(kBarsWidth, kBarsHeight); }},
        {"lists.png", [](const SkinPainter& s, const Palette&) { return s.PopupBackground(kListsWidth, kListsHeight); }},
        {"listcheck.png", [](const SkinPainter& s, const Palette&) { return s.CheckBoxHalves(16); }},
        {"file-text.png", [](const SkinPainter& s, const Palette&) { return s.FileIcon(20, Rgb::Hex(0x3b82f6)); }},
        {"file-image.png", [](const SkinPainter& s, const Palette&) { return s.FileIcon(20, Rgb::Hex(0x22c55e)); }},
        {"file-sound.png", [](const SkinPainter& s, const Palette&) { return s.FileIcon(20, Rgb::Hex(0xf97316)); }},
        {"progress.png", [](const SkinPainter& s, const Palette&) { return s.ToneTile(4); }},
        {"thumb.png", [](const SkinPainter& s, const Palette&) { return s.SliderThumb(12, 18); }},
        {"tabs.png", [](const SkinPainter& s, const Palette&) { return s.TabStrip(80, 24); }},
        {"checkbox.png", [](const SkinPainter& s, const Palette&) { return s.CheckBoxHalves(20); }},
        {"button.png", [](const SkinPainter& s, const Palette& p) { return s.ButtonStrip(100, 32, p.button); }},
        {"accent.png", [](const SkinPainter& s, const Palette& p) { return s.ButtonStrip(100, 32, p.accent); }},
        {"small.png", [](const SkinPainter& s, const Palette& p) { return s.ButtonStrip(96, 24, p.button); }},
        {"danger.png", [](const SkinPainter& s, const Palette& p) { return s.ButtonStrip(96, 24, p.danger); }},
        {"iconbutton.png", [](const SkinPainter& s, const Palette&) { return s.IconButtonStrip(160, 32); }},
        {"play.png", [](const SkinPainter& s, const Palette&) { return s.PlayStrip(64); }},
        {"chip.png", [](const SkinPainter& s, const Palette&) { return s.ChipStrip(96, 20); }},
        {"close.png", [](const SkinPainter& s, const Palette&) { return s.GlyphStrip(32, Glyph::Close); }},
        {"minimize.png", [](const SkinPainter& s, const Palette&) { return s.GlyphStrip(32, Glyph::Minimize); }},
        {"logo.png", [](const SkinPainter& s, const Palette&) { return s.LogoStrip(32); }},
        {"label.png", [](const SkinPainter& s, const Palette&) { return s.ClearStrip(8); }},
        {"search.png", [](const SkinPainter& s, const Palette&) { return s.SearchField(140, 24); }},
        {"spinup.png", [](const SkinPainter& s, const Palette&) { return s.ArrowStrip(16, 12, true); }},
        {"spindown.png", [](const SkinPainter& s, const Palette&) { return s.ArrowStrip(16, 12, false); }},
        {"combo.png", [](const SkinPainter& s, const Palette&) { return s.ComboButtonStrip(22, 26); }},
        {"scroll-up.png", [](const SkinPainter& s, const Palette&) { return s.ScrollArrowStrip(16, 16, true); }},
        {"scroll-down.png", [](const SkinPainter& s, const Palette&) { return s.ScrollArrowStrip(16, 16, false); }},
        {"scroll-thumb.png", [](const SkinPainter& s, const Palette&) { return s.ScrollThumb(16, 40); }},
        {"scroll-back.png", [](const SkinPainter& s, const Palette&) { return s.ScrollBackground(16, 64); }},
    };
    return pictures;
}

struct AnimatedPicture {
    const char* file;
    std::function<Animation(const SkinPainter&)> draw;
};

const std::vector<AnimatedPicture>& AnimatedPictures()
{
    static const std::vector<AnimatedPicture> pictures = {
        {"spinner.gif", [](const SkinPainter& s) { return Animation{s.SpinnerFrames(56), 10}; }},
    };
    return pictures;
}

// The skin's own stylesheet: colours controls re-read when the skin changes.
std::string GuiCss(const Palette& p)
{
    std::string css = "/* skin \"" + p.name + "\", drawn by sarvo-skingen */\n";
    auto block = [&css](const char* selector, std::vector<std::pair<const char*, std::string>> props) {
        css += std::string(selector) + " {\n";
        for (auto& [name, value] : props)
            css += std::string(name) + ": " + value + "\n";
        css += "}\n";
    };
    block("panel", {{"background-color", p.body.Css()}});
    block("titlebar", {{"background-color", p.titleBottom.Css()}});
    // Text fields: the frame in the accent colour, dark text on white or light
    // text on the card's own tone.
    const std::string field = p.dark ? p.body.Lighter(0.06).Css() : Rgb::Hex(0xffffff).Css();
    const std::string ink = p.dark ? Rgb::Hex(0xe6e8eb).Css() : Rgb::Hex(0x1d2430).Css();
    for (const char* selector : {"edit", "editspin"})
        block(selector, {{"border-color", p.accent.border.Css()}, {"background-color", field}, {"font-color", ink}});
    // Combo boxes: the field and its list on the card's body.
    const Rgb text = p.dark ? Rgb::Hex(0xE8EAF0) : Rgb::Hex(0x20242A);
    block("combobox", {{"border-color", p.bodyBorder.Css()},
                       {"background-enabled", p.body.Lighter(p.dark ? 0.06 : 0.5).Css()},
                       {"text-enabled", text.Css()},
                       {"list-normal", p.body.Css()},
                       {"list-background", p.body.Css()},
                       {"list-selected", p.accent.bottom.Css()},
                       {"list-text-enabled", text.Css()},
                       {"list-text-hilight", Rgb::Hex(0xFFFFFF).Css()}});
    // Menus: the card's body with the accent behind the highlighted entry.
    block("menu", {{"background-color", p.body.Lighter(p.dark ? 0.04 : 0.3).Css()},
                   {"selbar-color", p.accent.bottom.Css()},
                   {"text-color", text.Css()},
                   {"seltext-color", Rgb::Hex(0xFFFFFF).Css()},
                   {"disabletext-color", p.bodyBorder.Css()}});
    // The caption's menu bar: its labels in the title's colour.
    block("menubar", {{"font-color", (p.dark ? Rgb::Hex(0xE8EAF0) : Rgb::Hex(0xFFFFFF)).Css()}});
    // A light sheet in every skin: a group box's frame and title are drawn in
    // the system's dark colours.
    block("group", {{"background-color", (p.dark ? Rgb::Hex(0xd4d8de) : p.body.Mix(p.bodyBorder, 0.2)).Css()}});
    return css;
}

bool WriteSkin(const fs::path& out, const Palette& palette)
{
    fs::path dir = out / palette.name;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sarvo-skingen: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    SkinPainter painter(palette);
    for (const Picture& picture : Pictures())
        if (!picture.draw(painter, palette).Save((dir / picture.file).string()))
            return false;
    for (const AnimatedPicture& picture : AnimatedPictures())
        if (!SaveGif(picture.draw(painter), (dir / picture.file).string()))
            return false;
    std::ofstream css(dir / "gui.css", std::ios::binary | std::ios::trunc);
    css << GuiCss(palette);
    css.close();
    if (!css) {
        std::fprintf(stderr, "sarvo-skingen: cannot write %s\n", (dir / "gui.css").c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--photos")
        return WritePhotos(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: sarvo-skingen OUTDIR | --photos PHOTODIR\n");
        return 2;
    }
    for (const Palette& palette : Skins())
        if (!WriteSkin(argv[1], palette))
            return 1;
    return 0;
}
