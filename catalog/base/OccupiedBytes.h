// How much of a drive a file really takes: the measure of every bound that
// grows with a catalogue file, since a sparse tail costs nothing to add.
#pragma once

#include <cstdint>
#include <string>

namespace catalog {

// The bytes the file at path occupies on its drive, never more than its
// length; 0 when the system cannot say.
std::uint64_t occupiedBytes(const std::string& path);

} // namespace catalog
