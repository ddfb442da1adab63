#pragma once

#include <cstdint>

namespace qel::message {

// One presence bit for each field, by its place in the schema. The bits of lists stay clear.
template <int kFieldCount>
class HasBits {
 public:
  // A reported record has most of its fields, so their code belongs on the straight path.
  bool test(int field) const { return __builtin_expect((words_[field / 32] & bit(field)) != 0, 1); }
  void set(int field) { words_[field / 32] |= bit(field); }
  void reset(int field) { words_[field / 32] &= ~bit(field); }

  // Whether any of the eight fields from 8 * group on is present.
  bool anyInGroup(int group) const { return (words_[group / 4] & (0xFFU << (group % 4 * 8))) != 0; }

 private:
  static std::uint32_t bit(int field) { return 1U << (field % 32); }

  std::uint32_t words_[(kFieldCount + 31) / 32] = {};
};

}  // namespace qel::message
