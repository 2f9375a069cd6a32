/*
 * Makes up English glosses for synthetic dictionary entries, drawing words from fixed tables by
 * rank. senses_of builds a Writer for one lemma, which walks the lemma's parts of speech and
 * composes a number of meanings for each. The helpers append to one shared text buffer, so the
 * order of their calls is the order of the words. They also draw from one generator, so adding,
 * removing or moving a draw changes the text that follows it.
 */
#include "tools/synth/english.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tools/synth/rng.h"

namespace vlm::tools::synth {
namespace {

// Common words first: they are drawn by rank.
constexpr std::string_view kNouns[] = {
    "person",     "house",      "time",         "way",          "day",       "thing",
    "man",        "woman",      "child",        "world",        "life",      "hand",
    "part",       "place",      "case",         "week",         "work",      "home",
    "water",      "room",       "mother",       "area",         "money",     "story",
    "fact",       "month",      "lot",          "right",        "study",     "book",
    "eye",        "job",        "word",         "business",     "issue",     "side",
    "kind",       "head",       "service",      "friend",       "father",    "power",
    "hour",       "game",       "line",         "end",          "member",    "law",
    "car",        "city",       "name",         "team",         "minute",    "idea",
    "kid",        "body",       "information",  "back",         "parent",    "face",
    "others",     "level",      "office",       "door",         "health",    "art",
    "war",        "history",    "party",        "result",       "change",    "morning",
    "reason",     "research",   "girl",         "guy",          "moment",    "air",
    "teacher",    "force",      "education",    "foot",         "boy",       "age",
    "policy",     "music",      "market",       "sense",        "nation",    "plan",
    "college",    "interest",   "death",        "experience",   "effect",    "class",
    "control",    "care",       "field",        "development",  "role",      "effort",
    "rate",       "heart",      "drug",         "show",         "leader",    "light",
    "voice",      "wife",       "police",       "mind",         "price",     "report",
    "decision",   "son",        "view",         "relationship", "town",      "road",
    "arm",        "difference", "value",        "building",     "action",    "model",
    "season",     "society",    "tax",          "director",     "position",  "player",
    "record",     "paper",      "space",        "ground",       "form",      "event",
    "official",   "matter",     "center",       "couple",       "site",      "project",
    "activity",   "star",       "table",        "need",         "court",     "oil",
    "situation",  "cost",       "industry",     "figure",       "street",    "image",
    "phone",      "data",       "picture",      "practice",     "piece",     "land",
    "product",    "doctor",     "wall",         "patient",      "worker",    "news",
    "test",       "movie",      "north",        "love",         "support",   "technology",
    "step",       "baby",       "computer",     "type",         "attention", "film",
    "tree",       "source",     "organization", "hair",         "window",    "evidence",
    "population", "site",       "bird",         "fish",         "stone",     "river",
    "lake",       "forest",     "island",       "boat",         "horse",     "dog",
    "cat",        "cow",        "bear",         "wolf",         "fox",       "berry",
    "flower",     "grass",      "leaf",         "root",         "branch",    "snow",
    "ice",        "rain",       "wind",         "storm",        "cloud",     "sun",
    "moon",       "night",      "winter",       "summer",       "spring",    "autumn",
    "bread",      "milk",       "butter",       "meat",         "salt",      "sugar",
    "coffee",     "beer",       "knife",        "spoon",        "cup",       "bowl",
    "bed",        "chair",      "floor",        "roof",         "stove",     "sauna",
    "village",    "farm",       "field",        "hill",         "mountain",  "valley",
    "shore",      "sea",        "wave",         "ship",         "sail",      "net",
    "hook",       "axe",        "saw",          "nail",         "rope",      "wheel",
    "cart",       "sled",       "ski",          "song",         "poem",      "letter",
    "language",   "sentence",   "meaning",      "question",     "answer",    "number",
    "amount",     "quantity",   "piece",        "edge",         "corner",    "hole",
    "gap",        "surface",    "shape",        "colour",       "smell",     "taste",
    "sound",      "noise",      "silence",      "fear",         "anger",     "joy",
    "sorrow",     "shame",      "pride",        "hope",         "dream",     "memory",
    "thought",    "belief",     "custom",       "habit",        "skill",     "tool",
    "device",     "machine",    "engine",       "vehicle",      "train",     "station",
    "bridge",     "tunnel",     "path",         "track",        "border",    "country",
    "state",      "region",     "province",     "municipality", "parish",    "church",
    "priest",     "king",       "queen",        "soldier",      "army",      "weapon",
    "battle",     "enemy",      "peace",
};
// Base forms only: verb_gloss puts "to" before them, and sentence uses them unchanged.
constexpr std::string_view kVerbs[] = {
    "be",      "have",    "do",      "say",      "go",         "get",      "make",    "know",
    "think",   "take",    "see",     "come",     "want",       "look",     "use",     "find",
    "give",    "tell",    "work",    "call",     "try",        "ask",      "need",    "feel",
    "become",  "leave",   "put",     "mean",     "keep",       "let",      "begin",   "seem",
    "help",    "talk",    "turn",    "start",    "show",       "hear",     "play",    "run",
    "move",    "like",    "live",    "believe",  "hold",       "bring",    "happen",  "write",
    "provide", "sit",     "stand",   "lose",     "pay",        "meet",     "include", "continue",
    "set",     "learn",   "change",  "lead",     "understand", "watch",    "follow",  "stop",
    "create",  "speak",   "read",    "allow",    "add",        "spend",    "grow",    "open",
    "walk",    "win",     "offer",   "remember", "love",       "consider", "appear",  "buy",
    "wait",    "serve",   "die",     "send",     "expect",     "build",    "stay",    "fall",
    "cut",     "reach",   "kill",    "remain",   "suggest",    "raise",    "pass",    "sell",
    "require", "report",  "decide",  "pull",     "break",      "carry",    "catch",   "throw",
    "swim",    "sing",    "dance",   "cook",     "boil",       "fry",      "bake",    "wash",
    "clean",   "dry",     "burn",    "freeze",   "melt",       "shine",    "blow",    "rain",
    "snow",    "float",   "sink",    "row",      "sail",       "ski",      "hunt",    "fish",
    "plough",  "sow",     "harvest", "chop",     "dig",        "hide",     "seek",    "steal",
    "borrow",  "lend",    "owe",     "count",    "measure",    "weigh",    "compare", "divide",
    "join",    "bind",    "tie",     "fold",     "bend",       "twist",    "shake",   "knock",
    "push",    "press",   "squeeze", "rub",      "scratch",    "bite",     "chew",    "swallow",
    "breathe", "cough",   "sneeze",  "sleep",    "wake",       "dream",    "laugh",   "cry",
    "shout",   "whisper",
};
// Besides describing nouns, these are turned into adverbs by adding "ly", so a new entry also
// shows up in that form.
constexpr std::string_view kAdjectives[] = {
    "good",     "new",      "first",         "last",     "long",    "great",     "little",
    "own",      "other",    "old",           "right",    "big",     "high",      "different",
    "small",    "large",    "next",          "early",    "young",   "important", "few",
    "public",   "bad",      "same",          "able",     "late",    "hard",      "major",
    "better",   "economic", "strong",        "possible", "whole",   "free",      "military",
    "true",     "federal",  "international", "full",     "special", "easy",      "clear",
    "recent",   "certain",  "personal",      "open",     "red",     "difficult", "available",
    "likely",   "short",    "single",        "medical",  "current", "wrong",     "private",
    "past",     "foreign",  "fine",          "common",   "poor",    "natural",   "significant",
    "similar",  "hot",      "dead",          "central",  "happy",   "serious",   "ready",
    "simple",   "left",     "physical",      "general",  "green",   "cold",      "warm",
    "wet",      "dry",      "soft",          "sharp",    "blunt",   "thick",     "thin",
    "heavy",    "light",    "dark",          "bright",   "white",   "black",     "blue",
    "yellow",   "brown",    "grey",          "quiet",    "loud",    "slow",      "quick",
    "fast",     "rich",     "poor",          "clean",    "dirty",   "empty",     "sweet",
    "sour",     "bitter",   "salty",         "fresh",    "rotten",  "wild",      "tame",
    "brave",    "shy",      "proud",         "lazy",     "busy",    "calm",      "angry",
    "sad",      "glad",     "kind",          "cruel",    "wise",    "foolish",   "clever",
    "stupid",   "strange",  "familiar",      "ancient",  "modern",  "rural",     "urban",
    "northern", "southern", "eastern",       "western",  "wooden",  "stony",     "sandy",
    "muddy",    "snowy",    "icy",           "rainy",    "windy",   "sunny",
};
// label supplies the parentheses and the comma between two entries, so the entries carry neither.
constexpr std::string_view kContexts[] = {
    "transitive",   "intransitive",   "colloquial",   "dialectal",    "archaic",
    "informal",     "slang",          "rare",         "figuratively", "law",
    "mathematics",  "biology",        "chemistry",    "music",        "sports",
    "computing",    "botany",         "zoology",      "military",     "nautical",
    "in compounds", "with partitive", "with elative", "+ genitive",   "+ partitive",
    "+ illative",   "obsolete",       "dated",        "humorous",     "derogatory",
    "euphemistic",  "childish",       "poetic",       "literary",     "anatomy",
    "medicine",     "linguistics",    "grammar",      "physics",      "religion",
    "Christianity", "finance",        "economics",    "agriculture",  "forestry",
    "fishing",      "hunting",        "cooking",      "architecture", "geology",
};
// Each entry has to read well before " of " and a headword, as in "genitive singular of talo",
// because form_of joins them that way.
constexpr std::string_view kCases[] = {
    "genitive singular",
    "partitive singular",
    "inessive singular",
    "elative singular",
    "illative singular",
    "adessive singular",
    "ablative singular",
    "allative singular",
    "essive singular",
    "translative singular",
    "nominative plural",
    "genitive plural",
    "partitive plural",
    "inessive plural",
    "illative plural",
    "adessive plural",
    "instructive plural",
    "comitative plural",
    "first-person singular possessive form",
    "third-person possessive form",
    "first-person singular present indicative",
    "third-person singular past indicative",
    "present active participle",
    "past passive participle",
    "agent participle",
    "second-person singular imperative",
    "comparative degree",
    "superlative degree",
    "inessive of the second infinitive",
};
// Each entry brings its own closing preposition, since relation adds just a space and a headword:
// "synonym of talo".
constexpr std::string_view kRelations[] = {
    "synonym of",        "alternative form of",  "alternative spelling of",
    "diminutive of",     "agent noun of",        "abbreviation of",
    "dialectal form of", "colloquial form of",   "nominalization of",
    "frequentative of",  "momentane of",         "causative of",
    "antonym of",        "obsolete spelling of", "short for",
    "contraction of",    "clipping of",          "euphemism for",
};
// The filler between content words. Callers draw from it with exponents above 1 in running text,
// which favours the first entries more strongly.
constexpr std::string_view kFunction[] = {
    "the",  "a",    "of",    "to",   "and",   "in",    "that",    "for",        "with",
    "as",   "on",   "by",    "at",   "from",  "or",    "an",      "which",      "one",
    "some", "into", "about", "over", "after", "under", "its",     "their",      "any",
    "each", "such", "only",  "also", "very",  "often", "usually", "especially",
};
constexpr std::string_view kPrepositions[] = {
    "in",     "on",    "at",   "from",    "into",    "onto",    "over",
    "under",  "about", "with", "without", "through", "against", "towards",
    "around", "for",   "of",   "by",      "across",  "along",
};
// These follow the entries of kKinds that end in "in" or "of", so each must be able to stand after
// both.
constexpr std::string_view kPlaces[] = {
    "Finland", "Lapland",   "Karelia", "Savonia", "Ostrobothnia", "Tavastia", "Uusimaa",
    "Kainuu",  "Satakunta", "Ingria",  "Estonia", "Sweden",       "Norway",   "Russia",
};

// N is deduced from the array, so a table can grow without a count to update. The drawn rank is
// used directly as an index, which is why the order of a table matters; a larger s puts more
// weight on the first entries, a smaller one spreads the draws.
template <size_t N>
std::string_view pick(Rng& rng, const std::string_view (&words)[N], double s = 1.0) {
  return words[rng.zipf(static_cast<uint32_t>(N), s)];
}

// Composes the senses of one lemma. It holds a view and a reference into the caller's lemmas, so
// those must outlive it.
class Writer {
 public:
  // The id must be below lemmas.size(), as the lookup is unchecked. It also goes into the
  // generator with the seed, so that lemmas under one seed get their own draws.
  Writer(std::span<const Lemma> lemmas, uint32_t id, uint64_t seed)
      : lemmas_(lemmas), self_(lemmas[id]), rng_(seed, id) {}

  std::vector<RecordSense> senses() {
    std::vector<RecordSense> out;
    // Drawn once before the loop, so whether a lemma becomes one of the rare long entries does not
    // depend on the other draws.
    const uint32_t id_hash = static_cast<uint32_t>(rng_.next());
    for (size_t s = 0; s < self_.pos.size(); ++s) {
      RecordSense sense{self_.pos[s], {}};
      // About 72 % of senses stop at one meaning. The second comes with chance 0.28 and each later
      // one with 0.45, so exactly two has a chance of 0.28 * 0.55, about 15 %; 25 is the ceiling.
      size_t count = 1;
      while (count < 25 && rng_.chance(count == 1 ? 0.28 : 0.45)) ++count;
      // Later senses are held to three meanings, so a long entry gets its length from its first
      // sense.
      if (s > 0) count = std::min<size_t>(count, 3);
      // A few words with very many meanings, as the commonest words have.
      if (s == 0 && id_hash % 4099 == 0) count = 15 + id_hash % 11;
      for (size_t m = 0; m < count; ++m) sense.meanings.push_back(meaning(sense.pos_idx));
      out.push_back(std::move(sense));
    }
    return out;
  }

 private:
  // Builds one meaning in text_: an optional label, a body chosen by part of speech, then an
  // occasional extra. The result is a copy of the buffer, so the next call can clear it.
  std::string meaning(uint8_t pos) {
    text_.clear();
    // One number decides both the label and the shape of the body. Labels take values below 0.10
    // and the cross-references below take values above 0.88, so a label never stands before a
    // form_of or relation text.
    const double kind = rng_.unit();
    if (kind < 0.10) {
      label();
    }
    switch (pos) {
      case kNoun:
      case kPron:
      case kNum:
        // For nouns, pronouns and numerals, 0.95 gives an inflected form, 0.90 a relation and 0.50
        // a plain gloss. The higher limit must be tested first, or the relation branch would take
        // its values too.
        if (kind > 0.93)
          form_of(kNoun);
        else if (kind > 0.88)
          relation();
        else
          noun_gloss();
        break;
      case kVerb:
        // Verbs have slightly higher limits, so fewer of them refer to another word: 6 % are forms
        // and 4 % relations.
        if (kind > 0.94)
          form_of(kVerb);
        else if (kind > 0.90)
          relation();
        else
          verb_gloss();
        break;
      case kAdj:
        if (kind > 0.92)
          form_of(kAdj);
        else if (kind > 0.88)
          relation();
        else
          adjective_gloss();
        break;
      case kName:
        name_gloss();
        break;
      case kAdv:
        // The ending is added directly to the buffer, as word would put a space before it: "quick"
        // becomes "quickly".
        word(pick(rng_, kAdjectives));
        text_ += "ly";
        if (rng_.chance(0.4)) {
          text_ += ", in a ";
          word(pick(rng_, kAdjectives));
          text_ += " manner";
        }
        break;
      case kPhrase:
      case kProverb:
        // A proverb gets 4 to 13 words, a phrase 4 to 8.
        sentence(4 + rng_.below(pos == kProverb ? 10 : 5));
        break;
      case kAbbrev:
        // Both texts end in a space, which word notices, so the headword follows without a second
        // one.
        text_ += rng_.chance(0.5) ? "abbreviation of " : "initialism of ";
        headword();
        break;
      case kCharacter:
        text_ += "The letter ";
        text_ += self_.word;
        text_ += rng_.chance(0.5) ? ", a vowel" : ", used in loanwords";
        break;
      case kSymbol:
      case kPunct:
        text_ += "a symbol for ";
        noun_gloss();
        break;
      case kSuffix:
      case kPrefix:
      case kInterfix:
        text_ += "Forms ";
        text_ += rng_.chance(0.5) ? "nouns" : "adjectives";
        text_ += " from ";
        text_ += rng_.chance(0.5) ? "verbs" : "nouns";
        text_ += ", as in ";
        headword();
        break;
      default:
        // Parts of speech without a case of their own land here; half of them get a function word
        // and a comma before the noun gloss.
        if (rng_.chance(0.5)) {
          word(pick(rng_, kFunction));
          text_ += ", ";
        }
        noun_gloss();
        break;
    }
    // Longer definitions and usage notes now and then, and examples.
    const double extra = rng_.unit();
    if (extra < 0.025) {
      text_ += "; ";
      sentence(6 + rng_.below(16));
    } else if (extra < 0.0255) {
      text_ += ". ";
      // The limit is drawn anew on each pass and lies between 300 and 599, so the lengths vary,
      // and the loop ends at the latest once the text has 599 bytes.
      while (text_.size() < 300 + rng_.below(300)) {
        sentence(10 + rng_.below(14));
        text_ += ". ";
      }
      // Removes the space after the last full stop.
      text_.pop_back();
    } else if (extra < 0.06) {
      example();
    }
    // The byte at 616 is the first to go. If it continues a character, the cut moves back to that
    // character's lead byte: a two-byte character at 615 and 616 is dropped whole, which leaves
    // 615 bytes.
    if (text_.size() > 616) {
      // Cut at a character boundary: drop a partial character's bytes.
      size_t end = 616;
      while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
      text_.resize(end);
    }
    return text_;
  }

  // Adds a space first unless the buffer is empty or already ends in a space or "(". Callers can
  // therefore chain words without tracking what came before.
  void word(std::string_view w) {
    if (!text_.empty() && text_.back() != ' ' && text_.back() != '(') text_ += ' ';
    text_ += w;
  }

  // Writes a text such as "(slang, rare) ". The closing space is needed because some bodies, such
  // as those for names and characters, append to the buffer directly rather than through word.
  void label() {
    text_ += '(';
    text_ += pick(rng_, kContexts, 0.8);
    if (rng_.chance(0.2)) {
      text_ += ", ";
      text_ += pick(rng_, kContexts, 0.8);
    }
    text_ += ") ";
  }

  // Four shapes by chance: one noun (35 %), an adjective and a noun (25 %), two or three nouns
  // with commas (20 %), and a short phrase such as "a house with the water" (20 %).
  void noun_gloss() {
    const double k = rng_.unit();
    if (k < 0.35) {
      word(pick(rng_, kNouns));
    } else if (k < 0.6) {
      word(pick(rng_, kAdjectives));
      word(pick(rng_, kNouns));
    } else if (k < 0.8) {
      word(pick(rng_, kNouns));
      // After a comma and its space the noun is appended directly, which gives the same text as
      // calling word.
      text_ += ", ";
      text_ += pick(rng_, kNouns);
      if (rng_.chance(0.3)) {
        text_ += ", ";
        text_ += pick(rng_, kNouns);
      }
    } else {
      word(rng_.chance(0.5) ? "a" : "the");
      word(pick(rng_, kNouns));
      word(pick(rng_, kPrepositions));
      word(pick(rng_, kFunction, 1.2));
      word(pick(rng_, kNouns));
    }
  }

  void verb_gloss() {
    word("to");
    word(pick(rng_, kVerbs));
    // 30 % get an object, 20 % a second verb and 10 % a preposition with "something"; the
    // remaining 40 % stay a bare verb such as "to swim".
    const double k = rng_.unit();
    if (k < 0.3) {
      word(pick(rng_, kFunction, 1.3));
      word(pick(rng_, kNouns));
    } else if (k < 0.5) {
      text_ += ", to ";
      text_ += pick(rng_, kVerbs);
    } else if (k < 0.6) {
      word(pick(rng_, kPrepositions));
      word("something");
    }
  }

  void adjective_gloss() {
    word(pick(rng_, kAdjectives));
    // 30 % get a second adjective and 15 % a noun they relate to; the rest stay a single word.
    const double k = rng_.unit();
    if (k < 0.3) {
      text_ += ", ";
      text_ += pick(rng_, kAdjectives);
    } else if (k < 0.45) {
      word("of or relating to");
      word(pick(rng_, kNouns));
    }
  }

  void name_gloss() {
    // The ending of an entry steers the code below: one ending in "name" can stand alone, while
    // the others need a place after them. A new entry has to fit one of the two.
    static constexpr std::string_view kKinds[] = {
        "A male given name", "A female given name", "A surname",
        "A village in",      "A municipality of",   "A lake in",
        "A river in",        "A town in",           "An island in",
    };
    // The low exponent flattens the draw, so that the later kinds turn up fairly often too.
    const std::string_view kind = pick(rng_, kKinds, 0.5);
    text_ += kind;
    if (kind.starts_with("A surname") || kind.ends_with("name")) {
      if (rng_.chance(0.3)) {
        text_ += ", a variant of ";
        headword();
      }
    } else {
      text_ += ' ';
      text_ += pick(rng_, kPlaces, 1.2);
    }
  }

  // Strings words together without grammar: about 45 % function words, 25 % nouns, 15 % verbs and
  // 15 % adjectives. Spacing is left to word, so a sentence can follow any text already in the
  // buffer.
  void sentence(size_t words) {
    for (size_t i = 0; i < words; ++i) {
      const double k = rng_.unit();
      if (k < 0.45)
        word(pick(rng_, kFunction, 1.1));
      else if (k < 0.7)
        word(pick(rng_, kNouns));
      else if (k < 0.85)
        word(pick(rng_, kVerbs));
      else
        word(pick(rng_, kAdjectives));
    }
  }

  // Some other headword, drawn among the common ones more often.
  const Lemma& other(int pos = -1) {
    // Eight draws look for a lemma whose first part of speech is pos; a negative pos accepts the
    // first draw. After that a ninth draw is taken whatever it is, so a part of speech that is
    // rare or absent cannot stall the loop, and callers must accept a lemma of another kind. With
    // a pos given, each lemma drawn must have at least one part of speech.
    const auto n = static_cast<uint32_t>(lemmas_.size());
    for (int tries = 0; tries < 8; ++tries) {
      const Lemma& l = lemmas_[rng_.below(n)];
      if (pos < 0 || l.pos.front() == pos) return l;
    }
    return lemmas_[rng_.below(n)];
  }

  std::string& headword() {
    word(other().word);
    return text_;
  }

  // The case is drawn without regard to pos, which only steers the choice of the lemma, so a verb
  // can get a noun's case name.
  void form_of(int pos) {
    text_ += pick(rng_, kCases, 0.7);
    text_ += " of ";
    text_ += other(pos).word;
  }

  void relation() {
    text_ += pick(rng_, kRelations, 0.8);
    text_ += ' ';
    text_ += other().word;
  }

  // "talon katolla on lunta ― there is snow on the roof of the house"
  void example() {
    text_ += ": ";
    // Two to five words in inflected forms, then an English side of three to eight words that is
    // drawn separately and does not translate them.
    const size_t words = 2 + rng_.below(4);
    for (size_t i = 0; i < words; ++i) {
      const Lemma& l = other();
      // The list is reused for each word, so the forms of the previous lemma must be cleared
      // before new ones are gathered.
      forms_.clear();
      forms_of(l, forms_);
      if (i > 0) text_ += ' ';
      // A lemma without forms contributes its headword, which also keeps below from being called
      // with 0.
      text_ += forms_.size() == 0 ? std::string_view(l.word)
                                  : forms_[rng_.below(static_cast<uint32_t>(forms_.size()))];
    }
    text_ += " \xe2\x80\x95 ";
    sentence(3 + rng_.below(6));
  }

  std::span<const Lemma> lemmas_;
  // Refers into lemmas_ and is not a copy.
  const Lemma& self_;
  Rng rng_;
  // The meaning being built; the helpers append to it and read its last character for spacing.
  std::string text_;
  FormList forms_;
};

}  // namespace

// Each call uses a new Writer, so no buffer or generator state carries over from one id to the
// next. The id must be a valid index into lemmas.
std::vector<RecordSense> senses_of(std::span<const Lemma> lemmas, uint32_t id, uint64_t seed) {
  return Writer(lemmas, id, seed).senses();
}

}  // namespace vlm::tools::synth
