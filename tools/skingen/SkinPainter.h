#pragma once
// Draws the pictures of one skin from its palette: state strips (four bands
// of equal height: hover, normal, pressed, disabled, top to bottom), window
// and bar backgrounds, and nine-part panel frames.

#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace skingen {

enum class Band { Hover = 0, Normal = 1, Pressed = 2, Disabled = 3 };

enum class Glyph { Close, Minimize };

class SkinPainter {
public:
    explicit SkinPainter(const Palette& palette) : p(palette) {}

    // Rounded push button faces of one band size.
    Canvas ButtonStrip(int w, int h, const ButtonColors& face) const;
    // A button face with a small bell icon at its left end, for captions that
    // start after the icon.
    Canvas IconButtonStrip(int w, int h) const;
    // A round button with a play triangle.
    Canvas PlayStrip(int size) const;
    // Caption-bar buttons: only the glyph until the pointer is over them.
    Canvas GlyphStrip(int size, Glyph glyph) const;
    // The application's emblem.
    Canvas LogoStrip(int size) const;
    // A small saturated tag for section captions; only the disabled band differs.
    Canvas ChipStrip(int w, int h) const;
    // Tab faces for a tab control: four bands, the first for the tabs that are
    // not selected, the fourth (the skin's tone) for the selected one.
    Canvas TabStrip(int w, int h) const;
    // Four transparent bands: a caption drawn straight on what lies below.
    Canvas ClearStrip(int size) const;
    // A rounded text field with a magnifier at its left end (one picture).
    Canvas SearchField(int w, int h) const;
    // A spin edit's arrow, up or down: four bands of w x h, band 0 unused,
    // then normal, under the pointer and unable to move.
    Canvas ArrowStrip(int w, int h, bool up) const;

    // A combo box's drop button: a face with a down arrow.
    Canvas ComboButtonStrip(int w, int h) const;
    // A scroll bar arrow (up or down); band 3 is the arrow that cannot move.
    Canvas ScrollArrowStrip(int w, int h, bool up) const;
    // The scroll bar's thumb and its background, stretched by the list.
    Canvas ScrollThumb(int w, int h) const;
    Canvas ScrollBackground(int w, int h) const;

    Canvas WindowBackground(int w, int h) const;
    Canvas TitleBar(int w, int h) const;
    Canvas StatusBar(int w, int h) const;
    // Nine-part card: a header band of headerHeight rows above a plain body.
    // Split point (corner, headerHeight); the body colour sits at that point.
    Canvas PanelFrame(int corner, int headerHeight) const;
    // A small card for pop-up windows.
    Canvas PopupBackground(int w, int h) const;

    // A check box's two states side by side, each size x size: an empty box
    // on the left, a filled box with a tick on the right.
    Canvas CheckBoxHalves(int size) const;
    // A document sheet with a folded corner and a band of colour: the
    // pictures of the list window's image cells.
    Canvas FileIcon(int size, const Rgb& band) const;
    // A square of the skin's tone alone: progress bars tile it over their done part.
    Canvas ToneTile(int size) const;
    // A slider's thumb: a rounded block of the skin's tone with a light grip line.
    Canvas SliderThumb(int w, int h) const;
    // One turn of a ring of twelve dots whose lit dot moves one place a
    // frame, on an opaque square (the frames of an animated GIF).
    std::vector<Canvas> SpinnerFrames(int size) const;

private:
    void Face(const Canvas& c, Band band, double w, double h, double radius, const ButtonColors& face) const;
    ButtonColors ForBand(Band band, const ButtonColors& face) const;
    // The saturated colour of checked boxes and lit dots.
    Rgb Tone() const;
    const Palette& p;
};

}  // namespace skingen
