#pragma once

#include <utility>

#include "Codegen/message/record.h"
#include "Codegen/message/runtime.h"

namespace qel::message {

// A list of messages. It is the runtime's RepeatedPtrField without the element type, as
// reflection sees it, so that one piece of code serves lists of hundreds of types.
//
// `T` is always the list's element class. Where that is not known it is Record, and the calls on
// the elements are virtual.
class MessageList : private RepeatedPtrFieldBase {
 public:
  MessageList() = default;
  ~MessageList() {
    if (NeedsDestroy()) DestroyProtos();
  }

  using RepeatedPtrFieldBase::Capacity;
  using RepeatedPtrFieldBase::size;

  template <typename T>
  const pb::RepeatedPtrField<T>& as() const {
    return reinterpret_cast<const pb::RepeatedPtrField<T>&>(*this);
  }
  template <typename T>
  pb::RepeatedPtrField<T>& as() {
    return reinterpret_cast<pb::RepeatedPtrField<T>&>(*this);
  }

  // An index out of range is fatal.
  template <typename T>
  const T& at(int index) const {
    return static_cast<const T&>(checked(index));
  }
  template <typename T>
  T& at(int index) {
    return const_cast<T&>(std::as_const(*this).at<T>(index));
  }

  // For loops that stay below size().
  template <typename T>
  const T& get(int index) const {
    return static_cast<const T&>(Get<Handler>(index));
  }

  // Appends an empty element: the next one that clear() kept, or else a new one.
  template <typename T>
  T& add() {
    Record* element = reuseOrMakeRoom();
    return static_cast<T&>(element != nullptr ? *element : adopt(new T));
  }

  // Appends copies of the elements of `from`. If that throws, what was appended stays in the list.
  template <typename T>
  void mergeFrom(const MessageList& from) {
    if (size() + from.size() > Capacity()) Reserve(size() + from.size());
    for (int i = 0; i < from.size(); ++i) {
      const T& source = from.get<T>(i);
      Record* element = reuseOrMakeRoom();
      static_cast<T&>(element != nullptr ? *element : adopt(source.New())).MergeFrom(source);
    }
  }

  // Empties the list. Its elements are cleared and kept for reuse.
  void clear() { Clear<Handler>(); }

  void swap(MessageList& other) { InternalSwap(&other); }

 private:
  // How the runtime's container treats our elements.
  struct Handler {
    using Type = Record;
    static void Clear(Record* element) { element->Clear(); }
    static void Delete(Record* element, pb::Arena* /*arena*/) { delete element; }
  };

  [[gnu::noinline]] const Record& checked(int index) const {
    return RepeatedPtrFieldBase::at<Handler>(index);
  }

  // Room comes before the element is made, so that a failed allocation leaks nothing.
  Record* reuseOrMakeRoom() {
    Record* kept = AddFromCleared<Handler>();
    if (kept == nullptr && size() == Capacity()) Reserve(size() + 1);
    return kept;
  }

  [[gnu::noinline]] Record& adopt(Record* element) {
    UnsafeArenaAddAllocated<Handler>(element);
    return *element;
  }
};

static_assert(sizeof(MessageList) == sizeof(pb::RepeatedPtrField<pb::Message>));

}  // namespace qel::message
