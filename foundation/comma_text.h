#pragma once
// A list of texts as one text, by the class library's string-list rules,
// which stored check-list selections follow.
//
// Comma text: the items joined by ","; an item holding a control character,
// a blank, a comma or a double quote is enclosed in double quotes with its
// quotes doubled (a list of one empty item is ""). Reading splits at commas
// and at blanks outside quotes; blanks around items are dropped and a comma
// at the very end adds an empty item.
//
// Line text: every item followed by CR LF; reading splits at CR LF, LF or
// CR, and a break at the end adds no item.

#include <string>
#include <vector>

std::string StringsToCommaText(const std::vector<std::string>& items);
std::vector<std::string> CommaTextToStrings(const std::string& text);
std::string StringsToLineText(const std::vector<std::string>& items);
std::vector<std::string> LineTextToStrings(const std::string& text);
