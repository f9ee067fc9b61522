#include "xul/ZyScriptHost.h"

#include "frame/Sarvo.h"
#include "window/CZyWindow.h"

#if __has_include("script/CJavaScript.h")
#include "script/CJavaScript.h"
#define SARVO_HAVE_SCRIPT_HOST 1
#endif

namespace sarvo {

void RunScriptFile(const std::string& path)
{
#ifdef SARVO_HAVE_SCRIPT_HOST
    if (g_JavaScript)
        g_JavaScript->LoadFile(path.c_str());
#endif
}

JSContext* ScriptContext()
{
#ifdef SARVO_HAVE_SCRIPT_HOST
    if (g_JavaScript)
        return g_JavaScript->GetJsContext();
#endif
    return nullptr;
}

JSObject* ScriptGlobal()
{
#ifdef SARVO_HAVE_SCRIPT_HOST
    if (g_JavaScript)
        return g_JavaScript->GetGlobalObject();
#endif
    return nullptr;
}

namespace {
template <class Window>
void ShowModalIfWindowed(Window* window)
{
    if constexpr (requires { window->ShowModal(nullptr); })
        window->ShowModal(nullptr);
}
}  // namespace

void RunWindowModal(CZyWidget* widget)
{
    if (auto* window = dynamic_cast<CZyWindow*>(widget))
        ShowModalIfWindowed(window);
}

}  // namespace sarvo
