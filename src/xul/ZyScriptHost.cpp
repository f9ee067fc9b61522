#include "xul/ZyScriptHost.h"

#include "frame/Sarvo.h"
#include "script/CJavaScript.h"
#include "script/JSRegister.h"
#include "window/CZyWindow.h"

namespace sarvo {

void RunScriptFile(const std::string& path)
{
    if (g_JavaScript && g_JavaScript->IsRunning())
        g_JavaScript->LoadFile(path.c_str());
}

void BindProductObject(CZyWidget* root)
{
    if (g_JavaScript && g_JavaScript->IsRunning())
        JSRegister::BindProduct(root);
}

JSContext* ScriptContext()
{
    return g_JavaScript && g_JavaScript->IsRunning() ? g_JavaScript->GetJsContext() : nullptr;
}

JSObject* ScriptGlobal()
{
    return g_JavaScript && g_JavaScript->IsRunning() ? g_JavaScript->GetGlobalObject() : nullptr;
}

namespace {
// The window's modal loop comes with the native windows; until CZyWindow has
// one, a document's DoModal returns at once as for a document without windows.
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
