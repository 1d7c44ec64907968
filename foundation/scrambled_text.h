#pragma once
// Texts that the program keeps scrambled in its own data (the About window's
// texts): n bytes of text XOR noise XOR key, followed by the n noise bytes.

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

struct TScrambledText {
  int32_t Count = 0;                    // n
  const unsigned char* Bytes = nullptr;  // 2n bytes
};

// The program's own key text for the scrambled texts it ships.
const char* ProgramScrambleKey();

// Output byte i = stored byte i XOR stored byte n+i XOR key byte (i mod k);
// the UTF-8 text so made, split at its line breaks (CR LF, CR or LF). A count
// of 0 (or below) gives an empty list.
QStringList DescrambleTextLines(const TScrambledText& text, const char* key = ProgramScrambleKey());

// The 2n stored bytes of a UTF-8 text, with noise bytes drawn from `seed`:
// how the stored texts are made.
std::vector<unsigned char> ScrambleText(const std::string& text, uint32_t seed,
                                        const char* key = ProgramScrambleKey());
