/*
 * Hands the bytes, uncopied, to the platform's atomic writer as a character view.
 */
#include "Halvern/link/WriteBufferToFile.h"

#include "platform/AtomicFile.h"

#include <string_view>

void WriteBufferToFile(const std::string& path, const uint8_t* data, size_t length)
{
    platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data), length));
}
