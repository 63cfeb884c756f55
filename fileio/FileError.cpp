/*
 * Joins the step and the errno's text into one message, keeping the number.
 */
#include "fileio/FileError.h"

#include <cstring>

namespace vantrel {

FileError::FileError(const std::string& step, int error)
    : std::runtime_error(step + " failed: " + std::strerror(error)), m_error(error) {}

}  // namespace vantrel
