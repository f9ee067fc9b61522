// sarvo-run: hosts a xul application directory.
//
//   sarvo-run DIR --dump      (DIR may also be DIR/main.xul)
//
// Points every directory of the settings at DIR as if the executable lived
// there, loads DIR/main.xul, prepares and lays out every window at its own
// size without making native windows, and prints the widget tree.

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Path.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: sarvo-run DIR --dump\n"
                         "  DIR is an application directory holding main.xul (or the path of DIR/main.xul)\n");
    return 2;
}

// The settings as InitSetting derives them from an executable inside dir.
void PointSettingsAt(const std::string& dir)
{
    CZySetting& s = *g_Setting;
    s.exeDir = dir;
    s.moduleFileName = sarvo::JoinPath(dir, "sarvo-run");
    s.skinPath = sarvo::JoinPath(dir, "skin");
    s.languagePath = sarvo::JoinPath(dir, "lang");
    s.helpPath = sarvo::JoinPath(dir, "help");
    s.profilePath = sarvo::JoinPath(dir, "profile");
    s.scriptPath = sarvo::JoinPath(dir, "script");
    s.xulPath = dir;
    s.tempDir = sarvo::JoinPath(dir, "script");
    // The language table read its directory while InitSarvo ran.
    g_Language->directory = s.languagePath;
    g_Language->SearchLanguageFiles();
    g_Language->SetLanguage();
}

std::string ClassName(const CZyWidget& w)
{
    const char* mangled = typeid(w).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}

void Dump(CZyWidget* w, int depth)
{
    std::printf("%*s%s id=\"%s\" CONTROL_ID=%s rect=%d,%d,%d,%d\n", depth * 2, "", ClassName(*w).c_str(),
                w->Get(std::string("id"), true).c_str(), w->Get(std::string("CONTROL_ID"), true).c_str(), w->left,
                w->top, w->width, w->height);
    for (int i = 0; i < w->GetChildCount(); ++i)
        Dump(w->GetChild(i), depth + 1);
}

int DumpApplication(const std::string& dir, const std::string& mainXul)
{
    PointSettingsAt(dir);
    sarvo::ClearMessageBoxLog();

    auto root = std::make_unique<CZyXul2>(mainXul.c_str());
    g_RootXul = root.get();
    root->preCreateControl();
    root->SetRoot("");

    for (const sarvo::MessageBoxRecord& box : sarvo::MessageBoxLog())
        std::fprintf(stderr, "sarvo-run: %s\n", box.text.c_str());
    CZySingleXul* main = root->getRoot();
    if (!main || main->LoadFailed()) {
        std::fprintf(stderr, "sarvo-run: could not load %s\n", mainXul.c_str());
        return 1;
    }

    for (int d = 0; d < root->GetChildCount(); ++d) {
        CZyWidget* doc = root->GetChild(d);
        for (int i = 0; i < doc->GetChildCount(); ++i) {
            CZyWidget* window = doc->GetChild(i);
            window->curWidth = window->width;
            window->curHeight = window->height;
            window->CalculateLayout();
        }
    }

    for (int d = 0; d < root->GetChildCount(); ++d) {
        CZyWidget* child = root->GetChild(d);
        if (auto* doc = dynamic_cast<CZySingleXul*>(child)) {
            std::printf("document %s\n", doc->getPath().c_str());
            for (int i = 0; i < doc->GetChildCount(); ++i)
                Dump(doc->GetChild(i), 1);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string target;
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dump")
            dump = true;
        else if (arg.rfind("--", 0) == 0 || !target.empty())
            return Usage();
        else
            target = arg;
    }
    if (target.empty())
        return Usage();
    if (!dump) {
        std::fprintf(stderr, "sarvo-run: showing windows is not available yet; use --dump\n");
        return 2;
    }

    std::error_code ec;
    fs::path path = fs::absolute(sarvo::ToNativePath(target), ec);
    fs::path dir = path, mainXul = path / "main.xul";
    if (!fs::is_directory(path, ec)) {
        dir = path.parent_path();
        mainXul = path;
    }
    if (!fs::is_regular_file(mainXul, ec)) {
        std::fprintf(stderr, "sarvo-run: %s has no main.xul\n", dir.string().c_str());
        return 1;
    }
    // A directory without a trailing separator, as the settings keep it.
    std::string dirText = dir.lexically_normal().string();
    while (dirText.size() > 1 && dirText.back() == '/')
        dirText.pop_back();

    InitSarvo();
    int status = DumpApplication(dirText, mainXul.lexically_normal().string());
    DestorySarvo();
    return status;
}
