#pragma once
// The showcase's sample photographs: small landscapes the image view shows.
// They belong to no skin and are written once, into a directory of their own.

#include <string>

namespace skingen {

// Writes the photographs into dir (made when missing); false when one cannot be written.
bool WritePhotos(const std::string& dir);

}  // namespace skingen
