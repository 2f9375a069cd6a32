/*
 * Proposes letter-level variants of Finnish words without judging whether they exist. graded finds
 * the consonants that may alternate and hands each place to add_graded, which gets replacement
 * clusters from grade_cluster and puts them back into the stem. attach then expands an ending
 * template, using a harmony that harmony_of or harmonies_of has read from the word's vowels. Every
 * function is pure, so calls may come in any order; text passes through to_u32 first because
 * positions count letters, not bytes.
 */
#include "letters.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "base/utf8.h"

namespace vlm::tools {
namespace {

// Two spellings of one cluster. An empty weak side means the consonant vanishes; grade_cluster
// skips it as a source, because an empty string would end every cluster.
struct GradePair {
  std::u32string_view strong, weak;
};

// Both directions are tried: a headword may stand in either grade.
constexpr std::array<GradePair, 16> kGradePairs = {{
    {U"kk", U"k"},
    {U"pp", U"p"},
    {U"tt", U"t"},
    {U"k", U""},
    {U"p", U"v"},
    {U"t", U"d"},
    {U"nk", U"ng"},
    {U"mp", U"mm"},
    {U"lt", U"ll"},
    {U"nt", U"nn"},
    {U"rt", U"rr"},
    {U"ht", U"hd"},
    {U"k", U"v"},    // puku, puvun
    {U"k", U"j"},    // kurki, kurjen
    {U"ks", U"hd"},  // kaksi, kahden
    {U"ks", U"ht"},  // kaksi, kahta
}};

bool ends_with(std::u32string_view s, std::u32string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The grade partners of one consonant cluster: every pair side that ends it
// is turned ("mp" gives "mm" and "mpp", as in jumpata, jumppaa). A k appears
// from nothing only where no side matches and only after the consonants it
// follows in Finnish (varas, varkaan).
void grade_cluster(std::u32string_view cluster, std::vector<std::u32string>& out) {
  bool matched = false;
  for (const GradePair& p : kGradePairs) {
    for (int dir = 0; dir < 2; ++dir) {
      std::u32string_view from = dir == 0 ? p.strong : p.weak;
      std::u32string_view to = dir == 0 ? p.weak : p.strong;
      if (from.empty() || !ends_with(cluster, from)) continue;
      matched = true;
      // The consonants before the matched side stay as they are: "mp" matched on its p has head 1
      // and gives "mpp", matched as a whole it has head 0 and gives "mm".
      size_t head = cluster.size() - from.size();
      if (head > 0 && lower_letter(cluster[head - 1]) == U's') continue;  // st, sk, sp
      out.push_back(std::u32string(cluster.substr(0, head)) + std::u32string(to));
    }
  }
  if (!matched && (cluster.empty() || cluster == U"l" || cluster == U"r" || cluster == U"h")) {
    out.push_back(std::u32string(cluster) + U'k');
  }
}

// aika, ajan; poika, pojan: k after a diphthong in i becomes j with the i.
void add_ik_to_j(std::u32string_view stem, size_t begin, size_t end,
                 std::vector<std::u32string>& out) {
  // The test on `begin` comes before the two reads to its left and keeps them inside the stem. For
  // "aika" the k is at 2, after i and the vowel a, so the text before the i, then j, then the rest
  // gives "aja".
  if (end - begin != 1 || lower_letter(stem[begin]) != U'k' || begin < 2 ||
      lower_letter(stem[begin - 1]) != U'i' || !is_vowel(stem[begin - 2])) {
    return;
  }
  std::u32string s(stem.substr(0, begin - 1));
  s += U'j';
  s += stem.substr(end);
  out.push_back(std::move(s));
}

// `begin` and `end` bound the consonants to turn; everything outside them is copied unchanged, so
// vowels and consonants after the cluster survive.
void add_graded(std::u32string_view stem, size_t begin, size_t end,
                std::vector<std::u32string>& out) {
  add_ik_to_j(stem, begin, end, out);
  std::vector<std::u32string> clusters;
  grade_cluster(stem.substr(begin, end - begin), clusters);
  for (const std::u32string& c : clusters) {
    std::u32string s(stem.substr(0, begin));
    s += c;
    s += stem.substr(end);
    if (s != stem) out.push_back(std::move(s));
  }
}

}  // namespace

// Anything outside this list, digits and punctuation included, counts as a consonant for graded
// and attach.
bool is_vowel(char32_t c) {
  switch (lower_letter(c)) {
    case U'a':
    case U'e':
    case U'i':
    case U'o':
    case U'u':
    case U'y':
    case U'ä':
    case U'ö':
    case U'å':
    case U'é':
    case U'ü':
      return true;
    default:
      return false;
  }
}

char32_t lower_letter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
  if (c == U'Ä') return U'ä';
  if (c == U'Ö') return U'ö';
  if (c == U'Å') return U'å';
  if (c == U'É') return U'é';
  if (c == U'Ü') return U'ü';
  return c;
}

// Scans from the end, so the last deciding vowel wins: "analyysi" meets y before a and is front. A
// start beyond the word is cut to its length, which leaves nothing to scan and gives front.
Harmony harmony_of(std::u32string_view word, size_t last_part) {
  for (size_t i = word.size(); i > std::min(last_part, word.size()); --i) {
    switch (lower_letter(word[i - 1])) {
      case U'a':
      case U'o':
      case U'u':
        return Harmony::Back;
      case U'ä':
      case U'ö':
      case U'y':
        return Harmony::Front;
      default:
        break;
    }
  }
  return Harmony::Front;
}

std::vector<Harmony> harmonies_of(std::u32string_view word, size_t last_part) {
  Harmony first = harmony_of(word, last_part);
  Harmony other = first == Harmony::Back ? Harmony::Front : Harmony::Back;
  bool back = false, front = false;
  for (size_t i = std::min(last_part, word.size()); i < word.size(); ++i) {
    char32_t c = lower_letter(word[i]);
    back |= c == U'a' || c == U'o' || c == U'u';
    front |= c == U'ä' || c == U'ö' || c == U'y';
  }
  if (back && front) return {first, other};
  // A last part of e and i alone leaves it open (adverbina, merta).
  if (!back && !front && (last_part == 0 || harmony_of(word) != first)) return {first, other};
  // Also reached by a later part of e and i alone when the whole word agrees on front: "yötie"
  // with its last part at 2 gives front only, while "kotitie" with its last part at 4 gives both.
  return {first};
}

std::vector<std::u32string> graded(std::u32string_view stem) {
  std::vector<std::u32string> out;
  size_t n = stem.size();
  // The three indices walk leftwards. In "hammas" cons_end is 5, vowels 4 and cluster 2, so the
  // final s is tried first and then "mm", which gives "hampas".
  size_t cons_end = n;  // end of the consonants that close the stem
  while (cons_end > 0 && !is_vowel(stem[cons_end - 1])) --cons_end;
  if (cons_end < n) add_graded(stem, cons_end, n, out);

  size_t vowels = cons_end;  // start of the vowels before them
  while (vowels > 0 && is_vowel(stem[vowels - 1])) --vowels;
  size_t cluster = vowels;
  while (cluster > 0 && !is_vowel(stem[cluster - 1])) --cluster;
  // A stem whose last vowels open it has no consonants before them to turn.
  if (vowels > 0 && vowels < cons_end) add_graded(stem, cluster, vowels, out);

  // rae, rakeen; koota, kokoaa
  if (cons_end >= 2 && cons_end - vowels >= 2) {
    // The k goes before the last vowel only, and any closing consonants are carried along.
    std::u32string s(stem.substr(0, cons_end - 1));
    s += U'k';
    s += stem.substr(cons_end - 1);
    out.push_back(std::move(s));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::optional<std::u32string> attach(std::u32string_view stem, std::string_view ending,
                                     Harmony harmony) {
  bool back = harmony == Harmony::Back;
  std::u32string out(stem);
  out.reserve(stem.size() + ending.size());
  for (char e : ending) {
    switch (e) {
      case 'A':
        out += back ? U'a' : U'ä';
        break;
      case 'O':
        out += back ? U'o' : U'ö';
        break;
      case 'U':
        out += back ? U'u' : U'y';
        break;
      case 'V': {
        // V and C look at the stem as passed in, not at the text built so far, so "hVn" on "maa"
        // repeats the a and gives "maahan".
        if (stem.empty() || !is_vowel(stem.back())) return std::nullopt;
        out += lower_letter(stem.back());
        break;
      }
      case 'C': {
        if (stem.empty() || is_vowel(stem.back())) return std::nullopt;
        out += lower_letter(stem.back());
        break;
      }
      default:
        out += static_cast<char32_t>(static_cast<unsigned char>(e));
        break;
    }
  }
  return out;
}

bool all_capitals(std::string_view utf8) {
  // Text that lowercasing leaves unchanged has no capital, so "123" is refused here although it
  // has no small letter either.
  if (base::to_lower_full(utf8) == utf8) return false;
  std::u32string letters = to_u32(utf8);
  return std::none_of(letters.begin(), letters.end(), [](char32_t c) {
    return (c >= U'a' && c <= U'z') || c == U'ä' || c == U'ö' || c == U'å' || c == U'é' ||
           c == U'ü';
  });
}

std::u32string to_u32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  // The loop has no step of its own: decode_utf8 moves `pos` on.
  for (size_t pos = 0; pos < utf8.size();) out += base::decode_utf8(utf8, pos);
  return out;
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (char32_t c : text) base::append_utf8(out, c);
  return out;
}

}  // namespace vlm::tools
