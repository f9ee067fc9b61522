#include "xul/ZyScriptRoot.h"

#include "xul/ZyScriptLink.h"

ZyScriptRoot::ZyScriptRoot(JSObject* object) : m_object(object)
{
    if (g_ScriptLink && m_object)
        g_ScriptLink->AddRoot(&m_object);
}

ZyScriptRoot::~ZyScriptRoot()
{
    // After the engine's shut-down its roots are gone already.
    if (g_ScriptLink)
        g_ScriptLink->RemoveRoot(&m_object);
}
