#include "SelectorTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace cocoa {
namespace {

// A selector and the chain of its bucket. A node is complete before it is published and never
// changes after, so readers need only the acquire of the bucket's head.
struct Node {
  Selector selector;
  std::uint64_t hash;
  const Node* next;
};

constexpr std::size_t kBuckets = 1024;  // the program's selectors are a few hundred at most

struct Table {
  std::array<std::atomic<const Node*>, kBuckets> buckets{};
  std::mutex adding;
};

// Lives until the process ends: a message sent while other statics are destroyed still finds its selector.
Table& Selectors() {
  static Table& table = *new Table;
  return table;
}

// Eight bytes at a time: selector names are 5 to 50 bytes long. A name of eight bytes or more ends
// with its last eight, overlapping the words before; a shorter one is taken byte by byte.
std::uint64_t Word(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 32);
}

std::uint64_t HashOf(std::string_view bytes) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ bytes.size();
  if (bytes.size() < 8) {
    std::uint64_t word = 0;
    for (const char c : bytes) word = (word << 8) | static_cast<unsigned char>(c);
    return Mix(hash, word);
  }
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) hash = Mix(hash, Word(bytes.data() + i));
  if (i < bytes.size()) hash = Mix(hash, Word(bytes.data() + bytes.size() - 8));
  return hash;
}

const Node* Find(const std::atomic<const Node*>& bucket, std::uint64_t hash, std::string_view name) {
  for (const Node* node = bucket.load(std::memory_order_acquire); node; node = node->next)
    if (node->hash == hash && node->selector.name == name) return node;
  return nullptr;
}

}  // namespace

SEL InternSelector(std::string_view name) {
  Table& table = Selectors();
  const std::uint64_t hash = HashOf(name);
  std::atomic<const Node*>& bucket = table.buckets[hash % kBuckets];
  if (const Node* known = Find(bucket, hash, name)) return &known->selector;
  std::lock_guard lock(table.adding);
  if (const Node* known = Find(bucket, hash, name)) return &known->selector;  // added meanwhile
  const Node* node = new Node{Selector{std::string(name)}, hash, bucket.load(std::memory_order_relaxed)};
  bucket.store(node, std::memory_order_release);
  return &node->selector;
}

}  // namespace cocoa
