#pragma once
// A multi-line text in one value of a session file: the lines percent-
// encoded and joined with ",". Items may also be separated by blanks and
// enclosed in double quotes (two double quotes standing for one).

#include <QString>

#include <string>
#include <vector>

// Parses `text` into items; the first `first` (percent-decoded) go into
// `items` when given (which is cleared first); the rest, decoded, joined
// with line feeds, are returned. An empty text gives an empty text and
// leaves `items` untouched.
std::string SplitSessionText(const std::string& text, bool convert, std::vector<std::string>* items,
                             int first);
// Each line (CR LF, LF or CR end one; a final break adds none) percent-
// encoded, joined with ","; a text without breaks is encoded whole.
std::string JoinSessionText(const std::string& text, bool convert);

// A file name in one value of a session file, which is UTF-8 text: each
// byte of the name that is not UTF-8, and '%' itself, is written "%E9";
// the rest stays as it is, so an ordinary path reads as written.
QString SessionFileNameValue(const QString& name);
// The name such a value gives, under its own bytes: "%" and two
// hexadecimal digits give that byte, any other '%' stays.
QString SessionFileNameFromValue(const QString& value);
