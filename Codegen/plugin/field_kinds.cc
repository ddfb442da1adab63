/*
 * Holds the code templates for each kind of field and picks the kind that fits a descriptor. Each
 * table entry is text with placeholders, expanded with the variables of one item, and an empty
 * entry produces no code. Merge, size and encode entries of singular fields test `has`, a local
 * that the surrounding generated function must declare. Later tables reuse entries of earlier
 * ones, so an edit to one entry can change several kinds, and the tables must stay in an order
 * that defines each before its use.
 */
#include "Codegen/plugin/field_kinds.h"

namespace qel::plugin {
namespace {

// Merging goes through the setter, so the value and the has-bit of the target change together. The
// clear entry resets only the value, because the generated Clear() empties all has-bits
// afterwards. The read is given the has-bits and the index as well as the member.
constexpr FieldKind kNumber = {
    .accessors = R"(
      bool has_$name$() const { return _has_bits_.test($index$); }
      $Type$ $name$() const { return $member$; }
      void set_$name$($Type$ value) { _has_bits_.set($index$); $member$ = value; }
      void clear_$name$() { _has_bits_.reset($index$); $member$ = {}; }
    )",
    .member = "$Type$ $member$;",
    .visitPresent = "if (_has_bits_.test($index$)) visit($index$);",
    .construct = "$member$ = {};",
    .clear = "$member$ = {};",
    .merge = "if (has.test($index$)) set_$name$(from.$member$);",
    .swap = "std::swap($member$, other->$member$);",
    .size = "if (has.test($index$)) size += qm::numberSize($number$, $member$);",
    .encode = "if (has.test($index$)) out.writeNumber($number$, $member$);",
    .tag = "varintTag",
    .decode = "in.readNumber($member$, _has_bits_, $index$)",
};

// This is the only kind with a destroy entry, which pairs with construct. The clear entry tests
// _has_bits_ itself, since Clear() makes no local copy, and it skips an unset string even when
// another field of its group opened the block.
constexpr FieldKind kString = {
    .accessors = R"(
      static const std::string _default_$name$_;
      bool has_$name$() const { return _has_bits_.test($index$); }
      const std::string& $name$() const { return $member$.get(); }
      std::string* mutable_$name$() { _has_bits_.set($index$); return &$member$.own(); }
      void set_$name$(const std::string& value) { mutable_$name$()->assign(value); }
      void set_$name$(const char* value) { _has_bits_.set($index$); $member$.set(value); }
      void set_$name$(const char* value, std::size_t size) {
        _has_bits_.set($index$);
        $member$.set({value, size});
      }
      void clear_$name$() { _has_bits_.reset($index$); $member$.clear(); }
    )",
    .member = "qel::message::StringField $member$;",
    .visitPresent = kNumber.visitPresent,
    .statics = "QEL_CONSTINIT_STRING const std::string $Class$::_default_$name$_;",
    .construct = "$member$.construct(_default_$name$_);",
    .destroy = "$member$.destroy();",
    .clear = "if (_has_bits_.test($index$)) $member$.clear();",
    .merge = "if (has.test($index$)) set_$name$(from.$member$.get());",
    .swap = "std::swap($member$, other->$member$);",
    .size = "if (has.test($index$)) size += qm::delimitedSize($number$, $member$.get().size());",
    .encode = R"(if (has.test($index$)) out.writeString($number$, $member$.get(), "$fullName$");)",
    .tag = "delimitedTag",
    .decode = R"(in.readString($member$, _has_bits_, $index$, "$fullName$"))",
};

// A list has no has-bit and counts as present when it is not empty. Protobuf parsers must accept
// numbers in both encodings, so the other tag and read cover the packed form: field 4 gets one
// case for varintTag(4) and one for delimitedTag(4).
constexpr FieldKind kUnpackedNumbers = {
    .accessors = R"(
      int $name$_size() const { return $member$.size(); }
      $Type$ $name$(int index) const { return $member$.at(index); }
      void set_$name$(int index, $Type$ value) { $member$.at(index) = value; }
      void add_$name$($Type$ value) { $member$.Add(value); }
      const google::protobuf::RepeatedField<$Type$>& $name$() const { return $member$; }
      google::protobuf::RepeatedField<$Type$>* mutable_$name$() { return &$member$; }
      void clear_$name$() { $member$.Clear(); }
    )",
    .member = "google::protobuf::RepeatedField<$Type$> $member$;",
    .visitPresent = "if ($member$.size() != 0) visit($index$);",
    .clear = "$member$.Clear();",
    .merge = "$member$.MergeFrom(from.$member$);",
    .swap = "$member$.Swap(&other->$member$);",
    .size = "size += qm::unpackedSize($number$, $member$);",
    .encode = "out.writeUnpacked($number$, $member$);",
    .tag = "varintTag",
    .decode = "in.readUnpacked($member$)",
    .otherTag = "delimitedTag",
    .otherDecode = "in.readPacked($member$)",
};

// In the packed encoding the byte length stands before the values. The size and encode entries
// therefore share an extra member, and sizing must come before writing. It is mutable because
// ByteSizeLong() is const. The two tags and reads are those of the unpacked kind, exchanged.
constexpr FieldKind kPackedNumbers = {
    .accessors = kUnpackedNumbers.accessors,
    .member = R"(
      google::protobuf::RepeatedField<$Type$> $member$;
      mutable int _$name$_cached_byte_size_ = 0;
    )",
    .visitPresent = kUnpackedNumbers.visitPresent,
    .clear = kUnpackedNumbers.clear,
    .merge = kUnpackedNumbers.merge,
    .swap = kUnpackedNumbers.swap,
    .size = "size += qm::packedSize($number$, $member$, _$name$_cached_byte_size_);",
    .encode = "out.writePacked($number$, $member$, _$name$_cached_byte_size_);",
    .tag = kUnpackedNumbers.otherTag,
    .decode = kUnpackedNumbers.otherDecode,
    .otherTag = kUnpackedNumbers.tag,
    .otherDecode = kUnpackedNumbers.decode,
};

// The member's type does not name its element type, so the entries supply $Type$ wherever it
// matters, and all of them must agree on it. One tag is enough, as these messages are always
// length-delimited.
constexpr FieldKind kMessages = {
    .accessors = R"(
      int $name$_size() const { return $member$.size(); }
      const $Type$& $name$(int index) const {
        return $member$.at<$Type$>(index);
      }
      $Type$* mutable_$name$(int index) {
        return &$member$.at<$Type$>(index);
      }
      $Type$* add_$name$() {
        return &$member$.add<$Type$>();
      }
      const google::protobuf::RepeatedPtrField<$Type$>& $name$() const {
        return $member$.as<$Type$>();
      }
      google::protobuf::RepeatedPtrField<$Type$>* mutable_$name$() {
        return &$member$.as<$Type$>();
      }
      void clear_$name$() { $member$.clear(); }
    )",
    .member = "qel::message::MessageList $member$;",
    .visitPresent = kUnpackedNumbers.visitPresent,
    .clear = "$member$.clear();",
    .merge = "$member$.mergeFrom<$Type$>(from.$member$);",
    .swap = "$member$.swap(other->$member$);",
    .size = "size += qm::elementsSize<$Type$>($number$, $member$);",
    .encode = "out.writeElements<$Type$>($number$, $member$);",
    .tag = "delimitedTag",
    .decode = "in.readElement<$Type$>($member$)",
};

// The fields of a run must have consecutive declaration indexes, because a list is reported as the
// first index plus its position. In a run that starts at index 4, the list at position 2 is
// visited as 6. The number table must follow the same order.
constexpr FieldKind kListRun = {
    .member = "qel::message::ListRun<$count$> $member$;",
    .visitPresent = "$member$.forEachOccupied([&](int list) { visit($index$ + list); });",
    .statics = R"(
      constexpr int $Class$$member$numbers[] = {
          $numbers$};
    )",
    .clear = kMessages.clear,
    .merge = "$member$.mergeFrom(from.$member$);",
    .swap = kMessages.swap,
    .size = "size += qm::runSize($Class$$member$numbers, $member$);",
    .encode = "out.writeRun($Class$$member$numbers, $member$);",
};

}  // namespace

const FieldKind* kindOf(const pb::FieldDescriptor& field) {
  // The generated IsInitialized() returns true without looking at any field, which rules out
  // required ones.
  if (field.is_required()) return nullptr;
  switch (field.type()) {
    case pb::FieldDescriptor::TYPE_INT32:
    case pb::FieldDescriptor::TYPE_UINT32:
      if (!field.is_repeated()) return &kNumber;
      // This decides only which encoding is written, as both kinds read either one.
      return field.is_packed() ? &kPackedNumbers : &kUnpackedNumbers;
    case pb::FieldDescriptor::TYPE_UINT64:
    case pb::FieldDescriptor::TYPE_BOOL:
      return field.is_repeated() ? nullptr : &kNumber;
    case pb::FieldDescriptor::TYPE_STRING:
      return field.is_repeated() ? nullptr : &kString;
    case pb::FieldDescriptor::TYPE_MESSAGE:
      // To protobuf a map field is also a repeated message, so it has to be excluded explicitly.
      return field.is_repeated() && !field.is_map() ? &kMessages : nullptr;
    default:
      return nullptr;
  }
}

// kindOf() never returns this kind, because no single descriptor stands for a run.
const FieldKind& listRunKind() { return kListRun; }

}  // namespace qel::plugin
