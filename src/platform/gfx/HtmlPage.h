#pragma once
// One HTML document laid out and painted with cairo and pango (litehtml does
// the parsing and the box layout). Pages come from text; local style sheets
// and pictures are read from the page's base directory, nothing is ever
// fetched from the network, and scripts in a page never run.
//
// Coordinates are page pixels: (0, 0) is the page's top-left corner.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/WinTypes.h"
#include "platform/gfx/CSurface.h"

namespace sarvo::gfx {

class HtmlPage {
public:
    // Decodes a picture file into premultiplied pixels; an invalid surface
    // when it cannot. The image class installs itself here.
    using PictureDecoder = std::function<CSurface(const std::string& path)>;
    static void SetPictureDecoder(PictureDecoder decoder);

    // The default style sheet every page starts from.
    static const char* MasterStyleSheet();

    HtmlPage();
    ~HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    // Replaces the document with UTF-8 text (invalid bytes show as '?');
    // relative addresses are taken under baseDir. Not laid out yet.
    void Load(const std::string& html, const std::string& baseDir);
    // Lays the document out for a view of width x height pixels (the width
    // breaks the lines, both are the media features).
    void Layout(int width, int height);
    bool Empty() const;
    int Width() const;
    int Height() const;
    const std::string& Title() const;
    const std::string& BaseDir() const;

    // Visible: elements wholly above or below the painted part are not
    // visited; All: every element is (the same picture, slower).
    enum class Culling { Visible, All };
    // Paints the part of the page at (scrollX, scrollY) of the target's size
    // onto target, over what is there.
    void Draw(CSurface& target, int scrollX, int scrollY, Culling culling = Culling::Visible) const;

    // Pointer input in page coordinates. Each returns true when the page's
    // look changed (a hover colour, say) and it must be painted again.
    bool MouseMove(int x, int y);
    bool MouseDown(int x, int y);
    // A release; a link under it is taken into clicked (else left empty).
    bool MouseUp(int x, int y, std::string* clicked);
    bool MouseLeave();
    // True while the pointer is over something with the pointer cursor (a link).
    bool OverLink() const;

    // The top of the element whose id (or an anchor's name) is name; -1 when none.
    int AnchorTop(const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace sarvo::gfx
