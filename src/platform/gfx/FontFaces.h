#pragma once
// Chooses installed font families for the face names fonts ask for: a face
// that is installed is used as it is; a missing one ("tahoma") or a generic
// name becomes the system's sans, serif or monospace family, chosen by the
// pitch and family bits of the request.

#include <string>

class FontFaces {
public:
    static std::string Resolve(const char* face, unsigned char pitchAndFamily);
    static bool IsInstalled(const std::string& family);
    // The em size in pixels for a cell height (ascent + descent) of the family.
    static double EmForCellHeight(const std::string& family, int weight, bool italic, double cellHeight);
    // Makes a font file's families available to this process; false when the
    // file is not a font fontconfig can read.
    static bool AddFontFile(const std::string& path);
    // fontconfig reads its configuration and font list on the first call of
    // the process. StartLoading does that on a thread of its own so that the
    // caller can do other start-up work meanwhile; FinishLoading joins it.
    // Between the two the caller may neither call fontconfig or pango nor
    // change the environment or the locale (the loader reads both).
    static void StartLoading();
    static void FinishLoading();
};

// The platform's name for FontFaces::AddFontFile: number of fonts added (0 or 1).
int AddFontResource(const char* path);
