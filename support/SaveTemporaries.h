// The temporary files that a save writes beside the file it replaces, named
// "<file name>.<process id>.<number>.tmp" after the process that writes them. A process that is
// killed while it saves leaves its temporary behind; the next save of the same file removes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A new name for a temporary of fileName, beside it, of this process.
std::string TemporaryNameFor(const std::string& fileName);

// The id of the process that wrote entryName, when entryName (a name in the file's folder, without
// the folder) is a temporary of the file named fileName (also without the folder).
std::optional<long> TemporaryWriter(std::string_view entryName, std::string_view fileName);

// Removes the temporaries of filePath whose writer has ended: its process is gone, or the process
// that has its id now started after the temporary was written. Temporaries of running writers,
// this process included, stay: their saves are not over yet. Failures are ignored.
void RemoveStaleTemporaries(const std::string& filePath);
