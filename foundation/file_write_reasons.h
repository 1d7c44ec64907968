#pragma once
// Why a whole-file write was refused, as a text for the user: the target
// is a folder or read-only, another program holds it, or the system
// refused the temporary file, the bytes or the final rename.

#include <string>

class TFileReplacement;

// Empty when the replacement did not fail.
std::string FileReplacementFailureText(const TFileReplacement& file);
