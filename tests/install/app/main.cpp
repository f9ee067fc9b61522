#include <cstdio>

#include "platform/core/CString.h"

int main()
{
    CString s;
    s.Format("%s app %s", "sarvo", "ok");
    std::puts(s);
    return s == "sarvo app ok" ? 0 : 1;
}
