#pragma once

#include "Codegen/message/message_list.h"

namespace qel::message {

// Many message lists that follow one another in a schema, of which a record fills only a few.
// Every walk passes over the empty ones eight at a time.
//
// Reflection changes the lists behind our back, so there is no summary of which are in use.
template <int kCount>
class ListRun {
 public:
  ListRun() : lists_() {}
  ListRun(const ListRun&) = delete;
  ListRun& operator=(const ListRun&) = delete;

  ~ListRun() {
    forEachWhere([](const MessageList& list) { return list.Capacity(); },
                 [this](int index) { lists_[index].~MessageList(); });
  }

  const MessageList& operator[](int index) const { return lists_[index]; }
  MessageList& operator[](int index) { return lists_[index]; }

  // Calls `visit(index)` for each list that holds an element, in the order of the schema.
  template <typename Visit>
  void forEachOccupied(Visit visit) const {
    forEachWhere([](const MessageList& list) { return list.size(); }, visit);
  }

  void clear() {
    forEachOccupied([this](int index) { lists_[index].clear(); });
  }

  void mergeFrom(const ListRun& from) {
    from.forEachOccupied([&](int index) { lists_[index].template mergeFrom<Record>(from[index]); });
  }

  void swap(ListRun& other) {
    for (int index = 0; index < kCount; ++index) lists_[index].swap(other[index]);
  }

 private:
  static constexpr int kStride = 8;

  // Calls `visit(index)` for each list whose `measure` is not zero.
  template <typename Measure, typename Visit>
  void forEachWhere(Measure measure, Visit visit) const {
    const auto visitRange = [&](int first, int end) __attribute__((noinline)) {
      for (int index = first; index < end; ++index) {
        if (measure(lists_[index]) != 0) visit(index);
      }
    };
    int first = 0;
    for (; first + kStride <= kCount; first += kStride) {
      int any = 0;
#pragma GCC unroll 8
      for (int i = 0; i < kStride; ++i) any |= measure(lists_[first + i]);
      if (__builtin_expect(any != 0, 0)) visitRange(first, first + kStride);
    }
    visitRange(first, kCount);
  }

  // In a union, so that the destructor chooses which lists to destroy.
  union {
    MessageList lists_[kCount];
  };
};

}  // namespace qel::message
