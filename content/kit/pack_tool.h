#pragma once

#include "content/writers/pack_writer.h"

namespace kit {

/// The `main` of a pack's generator, whose command line is `OUTPUT [EFFECT.ccf ...]`. Writes a pack of the effect
/// files, as "s/<name>.ccf", and of whatever `addContent` adds. Returns the exit code: a pack above 2 MB is a failure.
int RunPackTool(int argc, char** argv, void (*addContent)(PackWriter&));

}  // namespace kit
