#pragma once
// Application preferences in the current user's branch of the registry, below
// the key named by field 13 of the description record (optionally in a subkey
// per group). Typed reads write the caller's default when the value is missing
// or of another type, so every preference asked for ends up stored.

#include "platform/core/CString.h"

// The application's description. Fields are numbered 0 to 18; the library
// reads 1, 7, 10, 13, 15, 17 and 18, the rest are the application's own.
struct _AppInfo {
    CString field0;
    CString companyName;      // 1
    CString field2;
    CString field3;
    CString field4;
    CString field5;
    CString field6;
    CString productName;      // 7
    CString field8;
    CString field9;
    CString installKey;       // 10: key whose "InstallPath" subkey holds the install directory
    CString field11;
    CString field12;
    CString prefKey;          // 13: key of the preference store
    CString field14;
    CString supportEmail;     // 15
    CString field16;
    CString copyRight;        // 17
    CString version;          // 18

    static constexpr int kFieldCount = 19;
    // Field by number; an out-of-range number gives field 0.
    CString& Field(int index);
    const CString& Field(int index) const;
};

class ZyAppPref {
public:
    ZyAppPref() = default;
    ZyAppPref(const ZyAppPref&) = default;
    ZyAppPref& operator=(const ZyAppPref&) = default;
    virtual ~ZyAppPref() = default;

    void SetAppInfo(_AppInfo* info);
    const _AppInfo& GetAppInfo() const { return m_appInfo; }

    // subkey null (or, for strings, empty) means the preference key itself;
    // a null default means "".
    CString GetString(const char* name, const char* subkey = nullptr, const char* def = "");
    int PutString(const char* name, const char* text, const char* subkey = nullptr);
    unsigned long GetDWord(const char* name, const char* subkey = nullptr, unsigned long def = 0);
    int PutDWord(const char* name, unsigned long value, const char* subkey = nullptr);
    int GetInt(const char* name, const char* subkey = nullptr, int def = 0);
    int PutInt(const char* name, int value, const char* subkey = nullptr);
    double GetDouble(const char* name, const char* subkey = nullptr, double def = 0.0);
    int PutDouble(const char* name, double value, const char* subkey = nullptr);
    // Bytes of a REG_BINARY value into *block (release with ReleaseBinay);
    // 0 and a null block when there is none. No default is written.
    int GetBinary(const char* name, const char* subkey, void** block);
    int PutBinary(const char* name, void* data, int size, const char* subkey = nullptr);
    void* AllocBinary(int size);
    void ReleaseBinay(void* block);

    CString GetAppDir();
    CString GetInstallDir();
    CString GetAppHelpDir();
    CString GetAppSkinDir();
    CString GetAppProfileDir();
    CString GetAppLangDir();
    void PutAppDir() {}

private:
    CString KeyPath(const char* subkey) const;

    CString m_appDir;
    _AppInfo m_appInfo;
};
