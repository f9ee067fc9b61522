#pragma once
// What tests of controls with native windows share: the library started once
// per test program (settings pointing into a scratch directory whose skin
// "test" the tests fill with pictures), and a host window on the headless
// display that holds the controls at the places the test gives them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/PrepareWidget.h"
#include "platform/core/WinTypes.h"
#include "window/CZyWindow.h"

class CZyLanguage;

namespace controltest {

using ::Attributes;

// The scratch directory of this program and the directory of skin "test".
const std::string& Scratch();
std::string SkinDir();

// Writes skin/test/name: a strip of four bands of w x bandHeight, band i
// filled with colours[i], plus extraRows rows of extraColour below.
void WriteStrip(const std::string& name, int w, int bandHeight, const COLORREF colours[4], int extraRows = 0,
                COLORREF extraColour = 0);
// Writes skin/test/name: w x h, columns before split in left, the rest in right.
void WriteHalves(const std::string& name, int w, int h, int split, COLORREF left, COLORREF right);
// Writes skin/test/name: w x h, fully transparent.
void WriteClear(const std::string& name, int w, int h);

// Writes css as skin "test"'s gui.css and runs LoadSkin(true, true) on widget
// with it as the skin stylesheet (the one before is put back afterwards).
void LoadSkinWith(CZyWidget& widget, const std::string& css);

// Runs script text on the engine; the completion value as a string.
std::string Eval(const std::string& code);

// Defines the script function dropFirstChild(), which deletes the first
// child of parent: a handler that destroys the widget that called it.
void DefineDropFirstChild(CZyWidget& parent);

// The language table reads the .lang files written into a directory of its
// own (name, text) while this lives; the previous table comes back after.
class ScopedLanguages {
public:
    ScopedLanguages(const std::string& dirName, std::initializer_list<std::pair<const char*, const char*>> files,
                    const char* language);
    ~ScopedLanguages();

private:
    std::string savedPath;
    CZyLanguage* savedLanguage = nullptr;
};

// A widget of type T prepared inside parent, as the document builder makes it.
template <class T>
T* AddTo(CZyWidget& parent, Attributes attributes)
{
    return BuildChild<T>(parent, attributes);
}

// A shown window without layout manager: its children stay where their
// "left" and "top" say. Colour rgb(10,200,30) unless attributes say otherwise.
class HostWindow {
public:
    explicit HostWindow(Attributes attributes = {});
    // The same with a window of a class of the test's own.
    HostWindow(std::unique_ptr<CZyWindow> own, Attributes attributes);
    ~HostWindow();

    template <class T>
    T* Add(Attributes attributes)
    {
        return BuildChild<T>(*window, attributes);
    }

    // Creates the native windows, binds the script objects when bind is set
    // (the window as the global "host"), loads the skin and shows the window.
    void Show(bool bind = false, bool skinned = true);

    CZyWindow& Window() { return *window; }
    HWND Handle() const { return window->GetSafeHwnd(); }
    // Screen point of a client point of the window.
    POINT Screen(int x, int y) const;

private:
    std::unique_ptr<CZyWindow> window;
};

// Clicks the middle of a window (a field takes the focus so).
void ClickCentre(HWND hwnd);

// The presented colour of a pixel of a child window (its own coordinates).
COLORREF PixelOf(HWND hwnd, int x, int y);
// The smallest rectangle holding the pixels of hwnd equal to colour; empty when none.
RECT InkBox(HWND hwnd, int w, int h, COLORREF colour);

}  // namespace controltest
