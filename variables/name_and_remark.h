#pragma once
// A variable name typed together with its remark ("x1 'speed'", "k gain"):
// splitting such a text and joining name and remark for display.

#include <string>

// The name alone when the remark is empty; else the name, one blank and the
// remark, the remark in double quotes when `quoted`.
std::string JoinNameAndRem(const std::string& name, const std::string& remark, bool quoted);

// The inverse of JoinNameAndRem. The text is trimmed and split at the first
// blank, apostrophe or double quote: the name is the trimmed text before it,
// the remark the trimmed rest. Without such a character the whole text is the
// name and the remark is empty. A remark that begins with an apostrophe or a
// double quote loses it and a closing apostrophe or double quote; only then
// the result is true (the remark is to be shown in place of the name).
bool SplitNameAndRem(const std::string& text, std::string& name, std::string& remark);

// The remark part of the text when asked, else the name part.
std::string NameOrRemOfText(const std::string& text, bool wantRemark);
// The same for a C text; null gives an empty text.
std::string ProcessNameRemText(const char* text, bool wantRemark);
