#pragma once
// Picture files for the platform's own users (a list view's background
// picture). The image class installs the decoder of every format it reads;
// without one only PNG files are read.

class CSurface;

namespace sarvo::gfx {

using PictureDecoder = bool (*)(const char* path, CSurface* out);
void SetPictureDecoder(PictureDecoder decoder);
// False (out untouched) when the file is missing or does not decode. The path may use '\' or '/'.
bool LoadPictureFile(const char* path, CSurface* out);

}  // namespace sarvo::gfx
