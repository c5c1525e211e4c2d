#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Replaces the file with the bytes (through a temporary file beside it, so a dump
// is never half written); does nothing when the file cannot be written.
void WriteBufferToFile(const std::string& path, const uint8_t* data, size_t length);
