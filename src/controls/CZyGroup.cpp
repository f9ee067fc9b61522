#include "controls/CZyGroup.h"

CZyGroup::CZyGroup()
{
    styleSelector = "group";
}

CZyGroup::~CZyGroup() = default;
