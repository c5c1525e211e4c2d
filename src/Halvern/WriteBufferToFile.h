#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Creates or truncates the file and writes the bytes; does nothing when the file
// cannot be opened.
void WriteBufferToFile(const std::string& path, const uint8_t* data, size_t length);
