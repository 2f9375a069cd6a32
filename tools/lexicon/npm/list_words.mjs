// Writes every word of a cspell trie (gzip-compressed) to standard output,
// one a line, in the trie's own order.
//
//   node list_words.mjs fi-fi.trie.gz > words.txt
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { importTrie, iteratorTrieWords } from 'cspell-trie-lib';

const text = gunzipSync(readFileSync(process.argv[2])).toString('utf8');
const root = importTrie(text.split('\n').map((line) => line + '\n'));
const batch = [];
for (const word of iteratorTrieWords(root)) {
  batch.push(word);
  if (batch.length === 65536) {
    process.stdout.write(batch.join('\n') + '\n');
    batch.length = 0;
  }
}
if (batch.length > 0) process.stdout.write(batch.join('\n') + '\n');
