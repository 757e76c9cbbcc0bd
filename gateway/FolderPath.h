// Paths of the files that description and list files place beside each other.
#pragma once

#include <string>

// The folder part of a path, without a trailing "/"; empty for a bare file name.
std::string FolderOf(const std::string& path);
// The name appended to the folder as text, with one "/" between them (none for an empty folder).
// An absolute or "../" name is appended all the same: a list names files beside itself.
std::string PathInFolder(const std::string& folder, const std::string& name);
// A regular file exists at the path (a folder, a pipe or a device is no file to read).
bool FileExists(const std::string& path);
// Anything exists at the path: a file, a folder, a pipe, a device.
bool PathExists(const std::string& path);
