#pragma once
// What the test control library counts; its exported testlib_calls() returns it.

struct TestLibraryCalls {
    int initScript = 0;
    int exitScript = 0;
    int loadSkin = 0;
    int refreshLanguage = 0;
    int getdevops = 0;
    bool lastSkinFlags[2] = {false, false};
    bool initScriptResult = true;
};
