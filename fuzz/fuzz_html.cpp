// The HTML view's page over arbitrary bytes: parsed, laid out at two widths,
// painted at the top and further down, and its anchors and pointer handling
// asked; a page made from a template of the same bytes, too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <stdlib.h>

#include "controls/ZyWebPage.h"
#include "platform/gfx/CSurface.h"
#include "platform/gfx/HtmlPage.h"

// The fonts the tests see (DejaVu alone), before fontconfig starts: pages name
// any face, and the answers stay the same from run to run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string dir = (std::filesystem::temp_directory_path() / "sarvo-fuzz-html").string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu"
                                          "</dir><cachedir>" << dir << "/fontcache</cachedir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    sarvo::gfx::HtmlPage page;
    page.Load(text, "/nonexistent");
    page.Layout(320, 200);
    CSurface target(160, 100);
    page.Draw(target, 0, 0);
    page.Layout(97, 200);
    page.Draw(target, 3, page.Height() / 2);
    page.MouseMove(10, 10);
    std::string clicked;
    page.MouseDown(10, 10);
    page.MouseUp(10, 10, &clicked);
    page.AnchorTop("a");

    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "sarvo-fuzz-html").string();
        std::filesystem::create_directories(d);
        return d;
    }();
    {
        std::ofstream(dir + "/t.tmpl", std::ios::binary) << text;
    }
    ZyWebPage made;
    if (made.Make(dir, dir + "/t.tmpl", {{"<", "&lt;<"}, {"a", "ab"}, {"", "x"}}))
        made.Remove();
    return 0;
}
