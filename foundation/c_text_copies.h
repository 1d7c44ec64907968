#pragma once
// New heap C texts: copies and empty texts that the program hands to model
// libraries and to callers that own them. They come from std::malloc, the
// allocator behind the service API's free function, and are released with
// std::free.

// A copy of `text` with its terminating 0 (a null text counts as empty).
// Null when `nullIfEmpty` is set and the text is null or empty, and when the
// allocation fails.
char* AllocCTextCopy(const char* text, bool nullIfEmpty);

// A new text holding only its terminating 0 (null when memory is exhausted).
char* NewEmptyCText();
char16_t* NewEmptyWideCText();
