#pragma once
// One engine for the whole test program (the engine starts once per
// process), a scratch directory the settings point into, and helpers to run
// script text and read what message boxes were shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/MessageBox.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"

namespace scripttest {

// The scratch directory of this test program: settings' exe, script and
// other paths point into it.
const std::filesystem::path& Scratch();
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

JSContext* Cx();
// Evaluates text in the global scope on the main context (errors show
// boxes) and returns the completion value as a string ("<error>" on failure).
std::string Eval(const std::string& code);
bool EvalBool(const std::string& code);
int EvalInt(const std::string& code);

// Full collections that also compact the heap.
void ShrinkingGC();

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::vector<sarvo::MessageBoxRecord>& Boxes() { return sarvo::MessageBoxLog(); }
};

}  // namespace scripttest
