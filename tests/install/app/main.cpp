#include <cstdio>

#include "platform/core/CString.h"
#include "xul/CZyWidget.h"  // needs C++20, which the installed target has to ask for

int main()
{
    CZyWidget widget;
    widget.Put("label", "ok");
    CString s;
    s.Format("%s app %s", "sarvo", widget.Get(std::string("label"), true).c_str());
    std::puts(s);
    return s == "sarvo app ok" ? 0 : 1;
}
