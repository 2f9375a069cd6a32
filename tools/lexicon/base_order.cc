/*
 * Turns ranks in frequency lists into weights of base words, then sorts a form's bases by them.
 * word_weights gives each listed word its weight; LemmaWeights::add credits the bases of one form
 * at a time, and finish shares the credit out. Until finish has run, of() gives 0 for every base,
 * so order_bases must come after it.
 */
#include "base_order.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "base/text.h"
#include "base/utf8.h"

namespace vlm::tools::lexicon_build {

WordWeights word_weights(const std::vector<FrequencyList>& lists) {
  WordWeights weights;
  for (const FrequencyList& list : lists) {
    std::unordered_map<std::string_view, size_t> best;
    // try_emplace leaves an existing entry alone, so a repeated word keeps its first and best
    // rank.
    for (size_t r = 0; r < list.words.size(); ++r) best.try_emplace(list.words[r], r);
    // In list order, so the sums are the same on every run.
    for (size_t r = 0; r < list.words.size(); ++r) {
      // Skips the repeats: in the list "a b a", a gets 1 and b gets 1/2, and the second a adds
      // nothing.
      if (best[list.words[r]] != r) continue;
      weights[list.words[r]] += 1.0 / double(r + 1);
    }
  }
  return weights;
}

// Only the full credit can be given here; the split needs the final totals of all bases, so the
// form is put aside for finish. Forms that are not listed words are ignored, and ids beyond the
// headword count are dropped.
void LemmaWeights::add(std::string_view form, std::span<const uint32_t> ids) {
  auto it = words_.find(form);
  if (it == words_.end()) return;
  Listed l{it->second, {}};
  for (uint32_t id : ids) {
    if (id < full_.size()) {
      full_[id] += it->second;
      l.ids.push_back(id);
    }
  }
  listed_.push_back(std::move(l));
}

void LemmaWeights::finish() {
  // In the order added, so the sums are the same on every run.
  for (const Listed& l : listed_) {
    double total = 0;
    for (uint32_t id : l.ids) total += full_[id];
    // A listed word of weight 1 with two bases whose full weights are 3 and 1 gives them 0.75 and
    // 0.25.
    for (uint32_t id : l.ids) weight_[id] += l.weight * full_[id] / total;
  }
  listed_ = {};
}

namespace {

// The clitics that follow any word ("-kin", "-kaan", "-han", "-pa", "-ko").
constexpr std::string_view kClitics[] = {
    "kin", "kaan", "k\u00e4\u00e4n", "han", "h\u00e4n", "pa", "p\u00e4", "ko", "k\u00f6"};

}  // namespace

bool starts_capital(std::string_view word) {
  if (word.empty() || !base::is_valid_utf8(word)) return false;
  size_t end = 0;
  base::decode_utf8(word, end);
  std::string_view first = word.substr(0, end);
  // A first character that lowering leaves as it is, such as a digit or a hyphen, does not count
  // as a capital.
  return base::to_lower_full(first) != first;
}

bool is_clitic_form(std::string_view form, std::string_view headword) {
  if (!form.starts_with(headword)) return false;
  std::string_view rest = form.substr(headword.size());
  // The rest must be exactly one clitic: "minäkin" less "minä" leaves "kin", while an empty rest
  // or two clitics in a row match nothing.
  return std::find(std::begin(kClitics), std::end(kClitics), rest) != std::end(kClitics);
}

unsigned order_bases(std::vector<uint32_t>& ids, const LemmaWeights& weights,
                     const FormContext& context) {
  if (ids.size() < 2) return 0;
  struct Key {
    uint32_t id;
    int own;  // 2 the form is this headword, 1 ... with a clitic, else 0
    bool other_case;
    bool late;
  };
  const bool capital_form = starts_capital(context.form);
  std::vector<Key> keys;
  keys.reserve(ids.size());
  for (uint32_t id : ids) {
    Key k{id, 0, false, false};
    // Without headwords the key keeps own 0 and the same case, so the clitic and case rules then
    // change nothing.
    if (context.headwords && id < context.headwords->size()) {
      std::string_view headword = (*context.headwords)[id];
      k.own = headword == context.form ? 2 : is_clitic_form(context.form, headword) ? 1 : 0;
      k.other_case = starts_capital(headword) != capital_form;
    }
    k.late = std::find(context.late.begin(), context.late.end(), id) != context.late.end();
    keys.push_back(k);
  }
  auto sorted = [&](unsigned rules) {
    auto tier = [&](const Key& k) {
      // Tested first, so a late base goes behind the others even when it is the form's own
      // headword. Otherwise own 2, 1, 0 becomes tier 0, 1, 2.
      if ((rules & kByParticiple) && k.late) return 3;
      return (rules & kByClitic) ? 2 - k.own : 2;
    };
    auto weight = [&](const Key& k) {
      double w = weights.of(k.id);
      return (rules & kByCase) && k.other_case ? w / kNameFactor : w;
    };
    std::vector<Key> out = keys;
    std::sort(out.begin(), out.end(), [&](const Key& a, const Key& b) {
      if (tier(a) != tier(b)) return tier(a) < tier(b);
      double wa = weight(a), wb = weight(b);
      // The id settles equal weights, as std::sort promises no order for equal keys.
      return wa != wb ? wa > wb : a.id < b.id;
    });
    std::vector<uint32_t> order;
    for (const Key& k : out) order.push_back(k.id);
    return order;
  };
  const std::vector<uint32_t> by_weight = sorted(0);
  unsigned changed = 0;
  // Each rule is tried by itself against the plain weight order, so the bits tell what a rule does
  // alone, not its share in the final order.
  for (unsigned rule : {kByClitic, kByCase, kByParticiple}) {
    if (sorted(rule) != by_weight) changed |= rule;
  }
  ids = sorted(kByClitic | kByCase | kByParticiple);
  return changed;
}

}  // namespace vlm::tools::lexicon_build
