#pragma once
// Splitting value texts into items: a value text such as "{{1, 2}, {3, 4}}"
// or "{[2] 7, \"a,b\"}" is a list of items separated by commas, where an
// item may itself be a brace group, hold a bracketed size with its own
// commas, or a quoted string.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Finds the first item of `text`. Blanks, tabs, CR and LF are skipped first;
// `start` is the index of the first other character. The item runs up to the
// first ',' or '}' met at brace and bracket depth 0, or to the end of the
// text; `end` is the index of that character (the text's size at its end).
// Braces are counted apart from brackets and parentheses; quoted strings are
// passed over (a backslash escapes the character after it).
// `count` is the number of comma-separated items at the first brace level of
// the item: 0 when the item holds nothing but braces and white space ("{}",
// or an empty item), 1 for a bare item that does not begin with '{'.
// False for a closing bracket or parenthesis without an opening one, a '{'
// or a '}' inside brackets, a brace or bracket still open where the item
// ends ("{1, 2"), or an unterminated quote.
bool ScanValueItem(std::string_view text, size_t& start, size_t& end, int32_t& count);
