#include "controls/CZyGroup.h"

#include "xul/ZyScriptBinding.h"

CZyGroup::CZyGroup()
{
    styleSelector = "group";
}

CZyGroup::~CZyGroup() = default;

int CZyGroup::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Group, {.children = true});
}
