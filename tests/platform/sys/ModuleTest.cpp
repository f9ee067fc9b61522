/*
 * Exercises the Windows-style module calls on top of the native shared-library loader: what a
 * failed load reports, how loads and frees balance, and how a module's file name is returned.
 * GetLastError is read right after the call it belongs to, since a later call may replace the
 * number.
 */
#include "platform/sys/Module.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../support/ScratchDir.h"
#include "platform/sys/LastError.h"
#include "platform/sys/Process.h"

using sarvo::test::ScratchDir;

TEST(ModuleTest, FailuresCarryTheLoaderErrorNumber)
{
    ScratchDir dir;
    EXPECT_EQ(LoadLibraryEx(dir.Path("missing.so").c_str(), nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), 2u);  // no such file
    EXPECT_NE(sarvo::LastModuleError().find("missing.so"), std::string::npos);

    // This file exists but has no ELF header, so it must give a different error from a missing
    // file.
    const std::string text = dir.Write("notalib.so", "plain text, no ELF header");
    EXPECT_EQ(LoadLibraryEx(text.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));

    EXPECT_EQ(LoadLibrary(dir.path().c_str()), nullptr);
    EXPECT_EQ(GetLastError(), 21u);  // a directory

    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(ModuleTest, SymbolsResolveUntilTheLastReferenceIsFreed)
{
    HMODULE first = LoadLibrary("libm.so.6");
    ASSERT_NE(first, nullptr);
    HMODULE second = LoadLibrary("libm.so.6");
    // The second load returns the same handle, so the two successful loads need two frees.
    EXPECT_EQ(first, second);
    EXPECT_NE(sarvo::ModulePath(first).find("libm.so.6"), std::string::npos);

    using Cosine = double (*)(double);
    auto cosine = reinterpret_cast<Cosine>(GetProcAddress(first, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    EXPECT_EQ(GetProcAddress(first, "getdevops"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    // The first free leaves one reference and "cos" still resolves; the second drops the last one,
    // after which the old handle value must be refused rather than used.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(GetProcAddress(second, "cos"), nullptr);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_FALSE(FreeLibrary(second));
    EXPECT_EQ(GetProcAddress(second, "cos"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(sarvo::ModulePath(second), "");
}

TEST(ModuleTest, ModuleFileNameOfTheExecutableAndItsTruncation)
{
    const std::string exe = sarvo::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.find("test_platform") != std::string::npos, true);

    char buffer[4096];
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), exe.size());
    EXPECT_EQ(std::string(buffer), exe);

    char small[8];
    // On truncation the result is the buffer size, 8, not the length copied: 7 characters and the
    // terminator fit.
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 8u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), exe.substr(0, 7));

    EXPECT_EQ(GetModuleFileName(HandleFromIndex<HMODULE>(999999), buffer, sizeof buffer), 0u);
    EXPECT_EQ(sarvo::ExecutableDirectory(), exe.substr(0, exe.rfind('/')));
}
