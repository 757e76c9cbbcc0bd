// Saving a file as a whole, so that a crash or a full disk never leaves a half-written file.
#pragma once

#include <string>
#include <string_view>

#include "support/File.h"

// Writes bytes as the whole new content of the file: first to a fresh temporary file beside it,
// forced to the disk, then renamed over the old one, so either the complete old or the complete new
// file exists at every moment. On failure the old file stays untouched and the temporary is gone.
//
// The save changes nothing but the content: an existing file keeps its mode (and its group where
// the process may keep it), a symbolic link stays and its target gets the new content (a link whose
// target is missing makes the target), and a new file is made with newFile's access. A file the
// process may not write is not replaced, even in a folder it may write. Temporaries
// of the same file left by a process that was killed while it saved are removed first, so the
// folder holds nothing more than before.
bool ReplaceFileContent(const std::string& fileName, std::string_view bytes,
                        TNewFileAccess newFile = TNewFileAccess::Shared);
