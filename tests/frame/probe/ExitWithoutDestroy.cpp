// An application that returns from main without DestorySarvo, in the ways
// one might: right after InitSarvo, with a shown document whose root outlives
// main, or with a window in a static object and no library services at all.
// Whatever the way, it must end with status 0.
//
// usage: sarvo_exit_probe services|global-document|static-document|static-window [APP_DIR]

#include <cstdio>
#include <memory>
#include <string>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "window/CZyWindow.h"
#include "xul/CZyXul2.h"

namespace {

// Made before main: destroyed after everything main set up.
std::unique_ptr<CZyXul2> g_root;

void PointSettingsAt(const std::string& dir)
{
    g_Setting->exeDir = dir;
    g_Setting->xulPath = dir;
    g_Setting->scriptPath = dir + "/script";
    g_Setting->skinPath = dir + "/skin";
}

void Show(CZyXul2& root)
{
    root.CreateMe();
    if (auto* window = dynamic_cast<CZyWindow*>(root.getRootWindow()))
        window->ShowModalLess();
    sarvo::headless::Pump();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string dir = argc > 2 ? argv[2] : "";
    sarvo::headless::Install();
    if (mode == "static-window") {
        static CWnd window;
        window.CreateEx(0, AfxRegisterWndClass(0), "static", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0);
        sarvo::headless::Pump();
        return 0;
    }
    InitSarvo();
    if (mode == "services")
        return 0;
    PointSettingsAt(dir);
    const std::string mainXul = dir + "/main.xul";
    if (mode == "global-document") {
        g_root = std::make_unique<CZyXul2>(mainXul.c_str());
        Show(*g_root);
        return 0;
    }
    if (mode == "static-document") {
        static CZyXul2 root(mainXul.c_str());
        Show(root);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
