/*
 * Declares the function that turns a format choice into a writer owned by its caller.
 */
#pragma once

#include <memory>

#include "FadeEngine.h"
#include "FormatWriter.h"
#include "OutputFormat.h"

namespace vantrel {

std::unique_ptr<FormatWriter> MakeFormatWriter(const FormatOptions& format,
                                               const FadeOptions& options, FadeSink& sink);

}  // namespace vantrel
