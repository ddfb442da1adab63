/*
 * Writes the out-of-line definitions that a generated class needs. One writer object per class
 * sorts the members into lists and groups of singular fields, then emits the functions in a fixed
 * order by filling templates through the CodeWriter. Each template is a frame with section lines,
 * and a section is a callback that usually expands one FieldKind entry for a set of members.
 * Sections run while the frame around them is being written, so their output lands inside it. A
 * class without fields gets only its own members and one merge.
 */
#include "Codegen/plugin/class_operations.h"

#include <map>

namespace qel::plugin {
namespace {

// Only tags of one or two bytes are worth expecting.
bool hasShortTag(const Item& field) { return field.field->number() < (1 << 11); }

// Keeps references to the writer and the layout, and its sections capture `this`. Both hold
// because every section runs before write() returns.
class OperationWriter {
 public:
  OperationWriter(CodeWriter& out, const ClassLayout& layout, const CheckSites& sites)
      : out_(out), layout_(layout), variables_(layout.variables) {
    const CheckSites::MergeSites mergeSites = sites.selfMerge(*layout.message);
    variables_["anyMergeSite"] = mergeSites.fromAnyMessage;
    variables_["typedMergeSite"] = mergeSites.typed;
    // A run of lists is one repeated member and goes to lists_. A singular field is grouped by its
    // declaration index, not its number: index 10 lands in group 1 with indexes 8 to 15.
    for (const Item& member : layout.members) {
      (member.field->is_repeated() ? lists_ : groups_[member.field->index() / 8]).push_back(member);
    }
  }

  void write() {
    writeOwnMembers();
    if (layout_.fields.empty()) return writeFieldlessMerge();  // FieldlessRecord has the rest.
    // The statics precede the functions because the size and encode code of a list run names a
    // constexpr table, which must be declared before its use.
    writeStatics();
    writeLifetime();
    writeEntryPoints();
    writeMerge();
    writeClear();
    writeSwap();
    writeSize();
    writeEncoder();
    writeDecoder();
  }

 private:
  using Section = Sections::mapped_type;
  using Piece = std::string_view FieldKind::*;

  Section each(std::vector<Item> items, Piece piece) {
    // The callback owns its copy of the items, since a caller may pass a temporary, as
    // writeEncoder() does with the sorted members.
    return [this, items = std::move(items), piece] { writeEach(out_, items, piece); };
  }

  // The singular fields, eight has-bits at a time.
  Section eachGroup(const std::string& hasBits, Piece piece) {
    // `hasBits` is the name of a variable in the generated function. The merge and size entries
    // test a local called `has`, so a function that uses them must also place copyHasBits() before
    // the groups. Eight neighbouring fields that are all lists produce no block.
    return [this, hasBits, piece] {
      for (const auto& [group, fields] : groups_) {
        out_.write({{"has", hasBits}, {"group", std::to_string(group)}}, R"(
          if ($has$.anyInGroup($group$)) {
            $fields$
          }
        )",
                   {{"fields", each(fields, piece)}});
      }
    };
  }

  // A local copy stays in registers while other memory is written.
  Section copyHasBits(const std::string& hasBits) {
    return [this, hasBits] {
      // Only singular fields test the copy, so without them the line is left out and the generated
      // function has no unused variable.
      if (!groups_.empty()) out_.write({{"hasBits", hasBits}}, "const auto has = $hasBits$;");
    };
  }

  void writeOwnMembers() {
    out_.write(variables_, R"(

      // $Class$

      $Class$* $Class$::default_instance_ = nullptr;
      const $Class$& $Class$::default_instance() { return schemaFile.defaultInstance<$Class$>(); }
      const pb::Descriptor* $Class$::descriptor() { return schemaFile.metadata($classIndex$).descriptor; }
      pb::Metadata $Class$::GetMetadata() const { return schemaFile.metadata($classIndex$); }
      $Class$* $Class$::New(pb::Arena* arena) const { return qm::newRecord<$Class$>(arena); }
    )");
  }

  void writeFieldlessMerge() {
    out_.write(variables_, R"(

      void $Class$::MergeFrom(const pb::Message& from) {
        qm::mergeFieldless(*this, from, $anyMergeSite$);
      }
    )");
  }

  void writeMerge() {
    // Here `has` holds the bits of the source, while the setters that the entries call mark the
    // bits of the target. The self check stands before the first change to a member.
    out_.write(variables_, R"(

      void $Class$::MergeFrom(const pb::Message& from) {
        qm::mergeAnyMessage(*this, from, $anyMergeSite$);
      }

      void $Class$::MergeFrom(const $Class$& from) {
        qm::checkNotSelf(*this, from, $typedMergeSite$);
        $lists$
        $copyHasBits$
        $groups$
        qm::mergeUnknownFields(*this, from);
      }
    )",
               {{"lists", each(lists_, &FieldKind::merge)},
                {"copyHasBits", copyHasBits("from._has_bits_")},
                {"groups", eachGroup("has", &FieldKind::merge)}});
  }

  void writeStatics() {
    // The class gives each constant its value, and this definition gives it storage, so that code
    // may bind a reference to it. Constants go by field but statics by member, because a run of
    // lists shares one table.
    const auto constants = [this] {
      for (const Item& field : layout_.fields) {
        out_.write(field.variables, "const int $Class$::$constant$;");
      }
    };
    out_.write(variables_, R"(

      $constants$
      $statics$
    )",
               {{"constants", constants}, {"statics", each(layout_.members, &FieldKind::statics)}});
  }

  // The copy constructor delegates, so the destructor runs if its merge throws.
  void writeLifetime() {
    // Lists have no construct or destroy entry, as their own constructors and destructors do the
    // work. Strings need both.
    out_.write(variables_, R"(

      $Class$::$Class$() { SharedCtor(); }
      $Class$::$Class$(const $Class$& from) : $Class$() { MergeFrom(from); }
      $Class$::~$Class$() { SharedDtor(); }
      void $Class$::InitAsDefaultInstance() {}

      void $Class$::SharedCtor() {
        _cached_size_ = 0;
        $construct$
        _has_bits_ = {};
      }

      void $Class$::SharedDtor() {
        $destroy$
      }
    )",
               {{"construct", each(layout_.members, &FieldKind::construct)},
                {"destroy", each(layout_.members, &FieldKind::destroy)}});
  }

  void writeEntryPoints() {
    out_.write(variables_, R"(

      $Class$* $Class$::New() const { return new $Class$; }
      void $Class$::CopyFrom(const $Class$& from) { qm::copyRecord(*this, from); }
      void $Class$::CopyFrom(const pb::Message& from) { qm::copyRecord(*this, from); }
      bool $Class$::IsInitialized() const { return true; }
      int $Class$::ByteSize() const { return qm::checkedSize(ByteSizeLong()); }
      void $Class$::SetCachedSize(int size) const { _cached_size_ = size; }

      bool $Class$::MergePartialFromCodedStream(pb::io::CodedInputStream* input) {
        return pb::Message::MergePartialFromCodedStream(input);
      }

      void $Class$::SerializeWithCachedSizes(pb::io::CodedOutputStream* output) const {
        pb::Message::SerializeWithCachedSizes(output);
      }

      std::uint8_t* $Class$::SerializeWithCachedSizesToArray(std::uint8_t* target) const {
        return pb::Message::SerializeWithCachedSizesToArray(target);
      }
    )");
  }

  void writeClear() {
    // The has-bits are emptied after the groups, which test them to find what to clear. In the
    // opposite order every group would be skipped and old values would remain. Lists have no
    // has-bit, so they are cleared each time.
    out_.write(variables_, R"(

      void $Class$::Clear() {
        $groups$
        $lists$
        _has_bits_ = {};
        clearUnknownFields();
      }
    )",
               {{"groups", eachGroup("_has_bits_", &FieldKind::clear)},
                {"lists", each(lists_, &FieldKind::clear)}});
  }

  void writeSwap() {
    // Members are exchanged whether or not they are set, so that each value stays matched with the
    // has-bits swapped after them.
    out_.write(variables_, R"(

      void $Class$::Swap($Class$* other) {
        if (other == this) return;
        $members$
        std::swap(_has_bits_, other->_has_bits_);
        swapUnknownFieldsAndSize(*other);
      }
    )",
               {{"members", each(layout_.members, &FieldKind::swap)}});
  }

  void writeSize() {
    out_.write(variables_, R"(

      std::size_t $Class$::ByteSizeLong() const {
        std::size_t size = 0;
        $copyHasBits$
        $groups$
        $lists$
        return qm::cacheSize(size + qm::unknownFieldsSize(*this), _cached_size_);
      }
    )",
               {{"copyHasBits", copyHasBits("_has_bits_")},
                {"groups", eachGroup("has", &FieldKind::size)},
                {"lists", each(lists_, &FieldKind::size)}});
  }

  void writeEncoder() {
    // Number order can mix lists with singular fields and cross group borders, so there are no
    // group guards here and each singular encode entry tests its own has-bit. The size is a sum,
    // so writeSize() can keep the groups.
    out_.write(variables_, R"(

      std::uint8_t* $Class$::_InternalSerialize(
          std::uint8_t* ptr, pb::io::EpsCopyOutputStream* stream) const {
        qm::Encoder out(ptr, stream);
        $copyHasBits$
        $members$
        out.writeUnknownFields(*this);
        return out.result();
      }
    )",
               {{"copyHasBits", copyHasBits("_has_bits_")},
                {"members", each(byNumber(layout_.members), &FieldKind::encode)}});
  }

  void writeDecoder() {
    // A known tag has a case, where a failed read returns null at once. Any other tag goes to
    // readOther(), and the loop ends when that returns false.
    out_.write(variables_, R"(

      const char* $Class$::_InternalParse(const char* ptr, qm::ParseContext* context) {
        qm::Decoder in(ptr, context);
        while (in.nextField()) {
          switch (qm::caseOf(in.tag())) {
            $cases$
            default:
              if (!in.readOther(*this)) return in.result();
          }
        }
        return in.result();
      }
    )",
               {{"cases", [this] { writeCases(); }}});
  }

  // The cases stand in number order, so that each can fall into the next.
  void writeCases() {
    // This takes fields rather than members, because each list in a run has its own tag and its
    // own read.
    const std::vector<Item> fields = byNumber(layout_.fields);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      writeCase(fields[i], fields[i].kind->tag, fields[i].kind->decode,
                i + 1 < fields.size() ? &fields[i + 1] : nullptr);
    }
    // These cases stand after the whole chain. Placed between two chained cases, one of them would
    // receive the fallthrough meant for the next field. They have no next field and end in a
    // break.
    for (const Item& field : fields) {
      if (field.kind->otherTag.empty()) continue;
      writeCase(field, field.kind->otherTag, field.kind->otherDecode, nullptr);
    }
  }

  void writeCase(const Item& field, std::string_view tag, std::string_view decode,
                 const Item* next) {
    Variables variables = field.variables;
    variables["tag"] = tag;
    const auto read = [&] {
      // The decode text has placeholders of its own, so it is joined into the template. Passed as
      // a variable's value, it would be printed without filling them in.
      out_.write(variables, "if (!" + std::string(decode) + ") return nullptr;");
    };
    const auto readAll = [&] {
      // A list with a short tag loops in place while the same tag follows, without returning to
      // the switch. Singular fields and long tags read once, and a repeated tag comes back through
      // the outer loop.
      if (!field.field->is_repeated() || !hasShortTag(field)) return read();
      out_.write(variables, R"(
        do {
          $read$
        } while (in.follows(qm::$tag$($number$)));
      )",
                 {{"read", read}});
    };
    out_.write(variables, R"(
      case qm::caseOf(qm::$tag$($number$)):
        $readAll$
        $chain$
    )",
               {{"readAll", readAll}, {"chain", [&] { writeChain(next); }}});
  }

  void writeChain(const Item* next) {
    // If the next field's main tag follows, control drops straight into its case. Number 2047
    // still qualifies: 2047 * 8 + 7 is 16383, the largest value that two varint bytes hold, while
    // 2048 needs three.
    if (next == nullptr || !hasShortTag(*next)) return out_.write({}, "break;");
    out_.write({{"tag", std::string(next->kind->tag)}, {"number", next->variables.at("number")}},
               R"(
      if (!in.follows(qm::$tag$($number$))) break;
      [[fallthrough]];
    )");
  }

  CodeWriter& out_;
  const ClassLayout& layout_;
  Variables variables_;
  std::map<int, std::vector<Item>> groups_;  // The singular fields, by has-bit group.
  std::vector<Item> lists_;
};

}  // namespace

void writeClassOperations(CodeWriter& out, const ClassLayout& layout, const CheckSites& sites) {
  OperationWriter(out, layout, sites).write();
}

}  // namespace qel::plugin
