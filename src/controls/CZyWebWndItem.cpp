/*
 * Defines the defaulted constructor and destructor of a plain widget subclass.
 */
#include "controls/CZyWebWndItem.h"

CZyWebWndItem::CZyWebWndItem() = default;

CZyWebWndItem::~CZyWebWndItem() = default;
