// libFuzzer target for the xul loader: the input is written to a file and
// loaded, built, prepared and laid out exactly as a document root would,
// with the settings pointed at the input's folder so that its instructions
// (includes, stylesheets, libraries) find the input itself.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/MessageBox.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyWidget.h"

namespace {

std::string g_dir;
std::string g_file;

void SetUpOnce()
{
    char pattern[] = "/tmp/sarvo-fuzz-xul-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_dir = pattern;
    g_file = g_dir + "/fuzz.xul";
    setenv("SARVO_REGISTRY", (g_dir + "/registry.sqlite").c_str(), 1);
    InitSarvo();
    // The engine lives for the process; shut it down before the leak check at exit.
    std::atexit([] { DestorySarvo(); });
    g_Setting->exeDir = g_dir;
    g_Setting->xulPath = g_dir;
    g_Setting->scriptPath = g_dir;
    g_Setting->skinPath = g_dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (SetUpOnce(), true);
    (void)ready;

    FILE* f = std::fopen(g_file.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    {
        CZyWidget holder;
        CZySingleXul::LoadXul(g_file, &holder);
        for (int d = 0; d < holder.GetChildCount(); ++d) {
            CZyWidget* doc = holder.GetChild(d);
            for (int i = 0; i < doc->GetChildCount(); ++i) {
                CZyWidget* window = doc->GetChild(i);
                window->curWidth = window->width;
                window->curHeight = window->height;
                window->CalculateLayout();
            }
        }
    }
    sarvo::ClearMessageBoxLog();
    return 0;
}
