/*
 * Converts text between Windows-1252, code page 437 and UTF-8, and compares and trims strings. A
 * CodePage maps bytes to 16-bit characters and back; Recode decodes with one page and encodes with
 * the other, with Nearest supplying the substitute. The UTF-8 functions use the Windows-1252 page
 * alone and handle the multi-byte sequences themselves.
 */
#include "platform/text.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;
constexpr char16_t kLastLatin1 = 0xFF;
constexpr char16_t kUnknown = u'?';

// Windows-1252 is Latin-1 but for the bytes 80 to 9F. Its five gaps stand for themselves, so that
// every byte survives a round trip.
constexpr std::u16string_view kAnsiFrom80 = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
constexpr std::u16string_view kOemFrom80 =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\xA0";
// A character's position is its byte less 80 hex, so one too many or too few would shift all those
// after it.
static_assert(kAnsiFrom80.size() == 32 && kOemFrom80.size() == 128);

// Pairs of a character that only one of the code pages has and the nearest one in the other.
constexpr std::u16string_view kNearest =
    u"€E‚,„\"….†+‡+ˆ^‰%ŠS‹<ŒOŽZ‘'’'“\"”\"•·–-—-˜~™Tšs›>œožzŸY¤*¦|§S¨\"©c\xAD-®r¯_³3´'¶P¸,¹1¾_"
    u"ÀAÁAÂAÃAÈEÊEËEÌIÍIÎIÏIÐDÒOÓOÔOÕO×xØOÙUÚUÛUÝYÞPãaðdõoøoýyþp"
    u"₧P⌐¬░#▒#▓#█#▄#▌#▐#▀#■#│|║|─-═=αaΓGπpΣSσsτtΦFΘTΩOδd∞8φfεe∩n≡=≥>≤<⌠(⌡)≈~∙·√vⁿn";
constexpr char16_t kFirstBoxDrawing = u'─';
constexpr char16_t kLastBoxDrawing = u'╿';

char16_t Nearest(char16_t character) {
  // Steps by whole pairs, so that a replacement is never taken for a character to look up.
  // Box-drawing characters without a pair, such as ╬, become '+'.
  for (size_t i = 0; i < kNearest.size(); i += 2) {
    if (kNearest[i] == character) return kNearest[i + 1];
  }
  return character >= kFirstBoxDrawing && character <= kLastBoxDrawing ? u'+' : kUnknown;
}

// The bytes from 80 on are given by a table; those beyond its end are Latin-1.
class CodePage {
 public:
  explicit constexpr CodePage(std::u16string_view from_80) : from_80_(from_80) {}

  char16_t Decode(char byte) const {
    // Where char is signed, widening it directly would turn byte 80 into FF80.
    const char16_t value = static_cast<uint8_t>(byte);
    return InTable(value) ? from_80_[value - kFirstNonAscii] : value;
  }

  char Encode(char16_t character, char16_t fallback = kUnknown) const {
    // A Latin-1 character stands for itself only if the table does not claim its byte. So é (E9)
    // stays E9 in Windows-1252, but in code page 437 it is looked up, found at index 2 and becomes
    // 82.
    if (character <= kLastLatin1 && !InTable(character)) return static_cast<char>(character);
    const size_t index = from_80_.find(character);
    // The second call falls back on '?', which is ASCII and returned at once, so the recursion
    // ends.
    if (index == from_80_.npos) return Encode(fallback);
    return static_cast<char>(kFirstNonAscii + index);
  }

 private:
  bool InTable(char16_t byte) const {
    return byte >= kFirstNonAscii && byte < kFirstNonAscii + from_80_.size();
  }

  std::u16string_view from_80_;
};

constexpr CodePage kAnsi(kAnsiFrom80);
constexpr CodePage kOem(kOemFrom80);

std::string Recode(std::string_view text, const CodePage& from, const CodePage& to) {
  std::string result(text);
  for (char& byte : result) {
    const char16_t character = from.Decode(byte);
    // ASCII is the same in both pages and stays as it is.
    if (character >= kFirstNonAscii) byte = to.Encode(character, Nearest(character));
  }
  return result;
}

constexpr int kUtf8TailBits = 6;
constexpr uint8_t kUtf8TailMask = 0x3F;
constexpr uint8_t kUtf8Tail = 0x80;
constexpr uint8_t kUtf8LeadOfTwo = 0xC0;
constexpr uint8_t kUtf8LeadOfThree = 0xE0;
constexpr uint8_t kUtf8LeadOfFour = 0xF0;
constexpr char16_t kFirstOfThreeBytes = 0x800;

char Utf8Tail(int bits) {
  return static_cast<char>(kUtf8Tail | (bits & kUtf8TailMask));
}

// Removes the first character. What is malformed or beyond 16 bits comes out as kUnknown.
char16_t TakeUtf8(std::string_view& text) {
  const uint8_t lead = text.front();
  text.remove_prefix(1);
  if (lead < kFirstNonAscii) return lead;

  // Each threshold that the lead reaches adds a tail byte: E2 gives two, and the mask 3F >> 2
  // leaves its low four bits. E2 82 AC thus builds up 2, 82 and finally 20AC, the euro sign.
  int tails = (lead >= kUtf8LeadOfTwo) + (lead >= kUtf8LeadOfThree) + (lead >= kUtf8LeadOfFour);
  char32_t character = lead & (kUtf8TailMask >> tails);
  // A byte that Utf8Tail leaves unchanged has the top bits 10 and is a tail. Any other ends the
  // sequence and stays in `text` for the next call, so a cut-off sequence does not swallow the
  // character after it.
  for (; tails > 0 && !text.empty() && text.front() == Utf8Tail(text.front()); --tails) {
    character = character << kUtf8TailBits | (text.front() & kUtf8TailMask);
    text.remove_prefix(1);
  }
  // The lower bound turns away stray tail bytes and ASCII in two bytes, such as C1 81. A sequence
  // of four is consumed whole but gives a single '?'.
  const bool usable = tails == 0 && character >= kFirstNonAscii && lead < kUtf8LeadOfFour;
  return usable ? static_cast<char16_t>(character) : kUnknown;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  // In a text of nothing but blanks the first search finds npos, which min cuts down to the size.
  // The second then finds npos too, and adding 1 wraps it to 0, a length of nothing.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string AnsiToOem(std::string_view text) {
  return Recode(text, kAnsi, kOem);
}

std::string OemToAnsi(std::string_view text) {
  return Recode(text, kOem, kAnsi);
}

std::string AnsiToUtf8(std::string_view text) {
  std::string result;
  for (char byte : text) {
    const char16_t character = kAnsi.Decode(byte);
    if (character < kFirstNonAscii) {
      result += byte;
    } else if (character < kFirstOfThreeBytes) {
      // é (E9) becomes C3 A9: its upper bits, 3, go into the lead and the lower six into the tail.
      result +=
          {static_cast<char>(kUtf8LeadOfTwo | character >> kUtf8TailBits), Utf8Tail(character)};
    } else {
      result += {static_cast<char>(kUtf8LeadOfThree | character >> 2 * kUtf8TailBits),
                 Utf8Tail(character >> kUtf8TailBits), Utf8Tail(character)};
    }
  }
  return result;
}

std::string Utf8ToAnsi(std::string_view text) {
  std::string result;
  while (!text.empty()) result += kAnsi.Encode(TakeUtf8(text));
  return result;
}

}  // namespace platform
