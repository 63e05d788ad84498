// The reader of the save file. The bytes are untrusted (a damaged, cut-short or foreign file), so every length is
// checked against what is left before anything is taken or allocated, nesting is bounded, and object references
// are resolved only after the whole stream is read, one fixed step at a time (root, list, array): no input can make
// it read outside the buffer, allocate more than a small multiple of the input, recurse deeply or loop. Text of the
// file that reaches a message (a class name) goes through `LogText`.

#include <bit>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/core/log_text.h"
#include "game/data/save_data.h"
#include "game/data/save_format.h"

namespace Data {
namespace {

using SaveFormat::BinaryType;
using SaveFormat::PrimitiveType;
using SaveFormat::RecordType;

// Inline class records may hold inline class records; our own files nest one level.
constexpr int kMaxNesting = 16;
// Far beyond what a save holds (one class of 31 members, lists of 3, a few dozen objects), and small enough that the
// reader's bookkeeping stays a few hundred kilobytes whatever the file claims.
constexpr int32_t kMaxMembers = 256;
constexpr std::size_t kMaxObjects = 4096;

struct MemberType {
    BinaryType binary{};
    PrimitiveType primitive{}; // of a Primitive member, or the element of a PrimitiveArray member
    std::string_view typeName; // of a SystemClass or Class member
};

// One class layout, shared by each object whose record refers back to it. Names and types run in
// parallel by index. The names are views into the input, so they are valid only as long as its
// bytes are.
struct ClassInfo {
    std::string_view name;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;
};

/// A member value: the bytes of a primitive, a null, or a reference to an object by id.
struct Value {
    enum class Kind : uint8_t { Primitive, Null, Reference };
    Kind kind = Kind::Null;
    uint32_t offset = 0; // of a primitive's bytes
    int32_t id = 0;      // of a reference
};

// values[i] belongs to memberNames[i] of `info`. The layout itself is owned by the reader's
// metadata_.
struct ClassObject {
    const ClassInfo* info = nullptr;
    std::vector<Value> values;
};

// The entries stay in the input and are decoded only if a list member asks for them.
struct ArrayObject {
    PrimitiveType element{};
    int32_t length = 0;
    uint32_t offset = 0; // of the first element
};

// A string leaves both parts empty. It is still recorded, so that its id counts as taken.
struct Object {
    std::optional<ClassObject> instance; // a class, or else an array or a string (which our snapshot never holds)
    std::optional<ArrayObject> array;
};

// Works in two passes: ReadStream checks the records and notes objects by id, then Snapshot
// follows the references from the root and fills the members. An object may thus be referred to
// before it appears. The input must outlive the reader, but the finished snapshot owns its values.
// A reader is good for one Read().
class StreamReader {
public:
    explicit StreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    engine::Result<PlayerDataToSave> Read() {
        // Offsets into the bytes are kept in 32 bits.
        const bool fits = bytes_.size() <= UINT32_MAX || Fail("larger than any save");
        // Snapshot() runs only on a stream read to its end. Each way to an empty result has gone
        // through Fail, so error_ holds a reason.
        auto snapshot = fits && ReadStream() ? Snapshot() : std::nullopt;
        if (!snapshot) {
            return engine::Fault{error_};
        }
        return *std::move(snapshot);
    }

private:
    // ---- bytes ----

    std::size_t Left() const { return bytes_.size() - at_; }

    bool Fail(const std::string& why) {
        // The first reason is kept, as it lies closest to the cause; later ones are often only
        // consequences. Returning false lets callers write `return Fail(...)`.
        if (error_.empty()) {
            error_ = why;
        }
        return false;
    }

    bool CutShort() { return Fail("cut short at byte " + std::to_string(bytes_.size())); }

    bool Skip(std::size_t count) {
        // Compares with what is left instead of adding to at_, so a huge count cannot overflow the
        // sum. at_ never passes the end, which keeps Left() from wrapping.
        if (count > Left()) {
            return CutShort();
        }
        at_ += count;
        return true;
    }

    bool Byte(uint8_t& out) {
        if (Left() < 1) {
            return CutShort();
        }
        out = bytes_[at_++];
        return true;
    }

    bool Int32(int32_t& out) {
        if (Left() < 4) {
            return CutShort();
        }
        out = static_cast<int32_t>(LittleAt<uint32_t>(at_));
        at_ += 4;
        return true;
    }

    // Builds the value byte by byte, lowest first, so neither alignment nor the byte order of the
    // machine matters: 39 05 00 00 gives 0x39 + (0x05 << 8) = 1337. It does no bounds check; the
    // range must have been checked before.
    template <typename U> U LittleAt(std::size_t offset) const {
        U value = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            value |= static_cast<U>(static_cast<U>(bytes_[offset + i]) << (8 * i));
        }
        return value;
    }

    /// A length-prefixed string, as a view into the bytes.
    bool String(std::string_view& out) {
        uint32_t length = 0;
        // The length comes seven bits to a byte, lowest first, and a set top bit means another
        // byte follows: AC 02 gives 0x2C + (0x02 << 7) = 44 + 256 = 300.
        for (int shift = 0;; shift += 7) {
            uint8_t part = 0;
            if (!Byte(part)) {
                return false;
            }
            // The fifth byte may add only bits 28 to 30. The test also refuses a set continuation
            // bit there, so the loop ends after five bytes at most and the shift never goes past
            // 28.
            if (shift == 28 && part > 0x07) {
                return Fail("a string length beyond 2^31 at byte " + std::to_string(at_ - 1));
            }
            length |= static_cast<uint32_t>(part & 0x7f) << shift;
            if ((part & 0x80) == 0) {
                break;
            }
        }
        if (length > Left()) {
            return Fail("a string of " + std::to_string(length) + " bytes runs past the end of the file");
        }
        // A view, not a copy, so a long string in the file costs no memory.
        out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return true;
    }

    // ---- records ----

    bool ReadStream() {
        uint8_t type = 0;
        // On empty input Byte has already recorded "cut short at byte 0", and that message stands,
        // since Fail keeps the first.
        if (!Byte(type) || type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail("not a serialised object stream (no stream header)");
        }
        int32_t headerId = 0;
        int32_t major = 0;
        int32_t minor = 0;
        // rootId_ is kept for Snapshot(); the header id is read only to get past it.
        if (!Int32(rootId_) || !Int32(headerId) || !Int32(major) || !Int32(minor)) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return Fail("stream version " + std::to_string(major) + "." + std::to_string(minor) + ", not 1.0");
        }
        // Each pass takes at least the type byte, so the loop ends at the end marker, at a fault
        // or when the bytes run out.
        while (true) {
            const std::size_t start = at_;
            if (!Byte(type)) {
                return false;
            }
            switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd:
                // Bytes after the end of the message are not part of it, as for the format's own reader.
                return true;
            case RecordType::BinaryLibrary:
                if (!Library()) {
                    return false;
                }
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                // Class() has already recorded the object under its id; at the top level nothing
                // needs the id again.
                int32_t id = 0;
                if (!Class(static_cast<RecordType>(type), 0, id)) {
                    return false;
                }
                break;
            }
            case RecordType::BinaryObjectString:
                if (!StringObject()) {
                    return false;
                }
                break;
            case RecordType::ArraySinglePrimitive:
                if (!PrimitiveArray()) {
                    return false;
                }
                break;
            default:
                // An unknown record cannot be skipped, because its length is not known, so reading
                // has to stop.
                return Fail("record type " + std::to_string(type) + " at byte " + std::to_string(start) +
                            " has no place in a save");
            }
        }
    }

    // Reads past the library's id and name without keeping them; no later step looks a library up.
    bool Library() {
        int32_t id = 0;
        std::string_view name;
        return Int32(id) && String(name);
    }

    // Each object with an id of its own is recorded here, which makes ids positive, unique and
    // limited in number. A reference to 0 or to a negative id therefore finds nothing later.
    bool NewObject(int32_t id, Object object) {
        if (id <= 0) {
            return Fail("object id " + std::to_string(id) + " at byte " + std::to_string(at_));
        }
        if (objects_.size() >= kMaxObjects) {
            return Fail("more than " + std::to_string(kMaxObjects) + " objects");
        }
        // emplace leaves an existing entry alone and reports it through `second`, so a repeated id
        // cannot replace an object already read.
        if (!objects_.emplace(id, std::move(object)).second) {
            return Fail("object id " + std::to_string(id) + " given twice");
        }
        return true;
    }

    bool StringObject() {
        int32_t id = 0;
        std::string_view text;
        // The text is dropped. A list member that refers to this id finds neither a class nor an
        // array and is refused.
        return Int32(id) && String(text) && NewObject(id, Object{});
    }

    bool PrimitiveArray() {
        int32_t id = 0;
        int32_t length = 0;
        uint8_t element = 0;
        if (!Int32(id) || !Int32(length) || !Byte(element)) {
            return false;
        }
        const int size = SaveFormat::PrimitiveSize(static_cast<PrimitiveType>(element));
        // Size 0 marks a type without a fixed size. It must be refused before the division below.
        if (size == 0) {
            return Fail("array " + std::to_string(id) + " of primitive type " + std::to_string(element));
        }
        // Divides the bytes left instead of multiplying the length, which could overflow. With 10
        // bytes left and 4-byte entries, 10 / 4 = 2, so a length of 3 is refused.
        if (length < 0 || static_cast<std::size_t>(length) > Left() / static_cast<std::size_t>(size)) {
            return Fail("array " + std::to_string(id) + " of " + std::to_string(length) +
                        " entries runs past the end of the file");
        }
        // Fits in 32 bits because Read() refuses larger input.
        const auto offset = static_cast<uint32_t>(at_);
        at_ += static_cast<std::size_t>(length) * static_cast<std::size_t>(size);
        return NewObject(id, Object{std::nullopt, ArrayObject{static_cast<PrimitiveType>(element), length, offset}});
    }

    // The format gives all names first, then one type byte for each member, then the extra details
    // of those types that have any. The three loops follow that order and cannot be merged.
    bool Members(ClassInfo& info) {
        int32_t count = 0;
        if (!String(info.name) || !Int32(count)) {
            return false;
        }
        // Every member takes at least one byte for its name; a larger count cannot be true.
        if (count < 0 || count > kMaxMembers || static_cast<std::size_t>(count) > Left()) {
            return Fail("class " + engine::LogText(info.name) + " claims " + std::to_string(count) + " members");
        }
        info.memberNames.resize(static_cast<std::size_t>(count));
        info.memberTypes.resize(static_cast<std::size_t>(count));
        for (auto& name : info.memberNames) {
            if (!String(name)) {
                return false;
            }
        }
        for (auto& type : info.memberTypes) {
            uint8_t binary = 0;
            if (!Byte(binary)) {
                return false;
            }
            // PrimitiveArray is the highest value known, so a larger byte is refused before the
            // cast.
            if (binary > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                return Fail("binary type " + std::to_string(binary) + " in class " + engine::LogText(info.name));
            }
            type.binary = static_cast<BinaryType>(binary);
        }
        for (auto& type : info.memberTypes) {
            if (!TypeInfo(type)) {
                return false;
            }
        }
        return true;
    }

    // Must consume just the details that belong to the kind of member; one byte more or less would
    // shift everything read after it.
    bool TypeInfo(MemberType& type) {
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            uint8_t primitive = 0;
            if (!Byte(primitive)) {
                return false;
            }
            type.primitive = static_cast<PrimitiveType>(primitive);
            // Only fixed-size values: every value then takes at least one byte, which bounds the work by the input.
            if (SaveFormat::PrimitiveSize(type.primitive) == 0) {
                return Fail("primitive type " + std::to_string(primitive) + " has no place in a save");
            }
            return true;
        }
        case BinaryType::SystemClass:
            return String(type.typeName);
        case BinaryType::Class: {
            // The library id is read only to get past it.
            int32_t library = 0;
            return String(type.typeName) && Int32(library);
        }
        default:
            return true;
        }
    }

    /// A class record (its type byte already read); `id` receives its object id.
    bool Class(RecordType type, int nesting, int32_t& id) {
        // The top level counts as 0 and each class inside a member value adds 1, so depth 16 is
        // still read and 17 is refused. This bounds the recursion between Class and MemberValue.
        if (nesting > kMaxNesting) {
            return Fail("classes nested more than " + std::to_string(kMaxNesting) + " deep");
        }
        if (!Int32(id)) {
            return false;
        }
        const ClassInfo* info = nullptr;
        // Such a record carries no layout of its own but names an earlier class record. That one
        // must already have been read, since the values cannot be split up without their types.
        if (type == RecordType::ClassWithId) {
            int32_t metadataId = 0;
            if (!Int32(metadataId)) {
                return false;
            }
            const auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) {
                return Fail("object " + std::to_string(id) + " reuses the members of unknown class record " +
                            std::to_string(metadataId));
            }
            info = it->second.get();
        } else {
            auto fresh = std::make_unique<ClassInfo>();
            if (!Members(*fresh)) {
                return false;
            }
            int32_t library = 0;
            // Only this kind of record ends its layout with a library id; a system class goes
            // straight on to its values.
            if (type == RecordType::ClassWithMembersAndTypes && !Int32(library)) {
                return false;
            }
            // Taken before the move: the unique_ptr changes hands, but the ClassInfo stays where
            // it is, so the pointer remains valid even when the map grows.
            info = fresh.get();
            // Stored before the values are read, so a class nested in them can already reuse this
            // layout.
            if (!metadata_.emplace(id, std::move(fresh)).second) {
                return Fail("object id " + std::to_string(id) + " given twice");
            }
        }
        ClassObject instance{info, {}};
        for (const auto& member : info->memberTypes) {
            Value value;
            if (!MemberValue(member, nesting, value)) {
                return false;
            }
            instance.values.push_back(value);
        }
        // Recorded only after its members, so nested objects enter the table before the one that
        // holds them.
        return NewObject(id, Object{std::move(instance), std::nullopt});
    }

    bool MemberValue(const MemberType& member, int nesting, Value& value) {
        // A primitive stands bare in the stream, with no record byte before it. Only its position
        // is noted, and Skip proves that its bytes exist, so PrimitiveAt can later read them
        // unchecked.
        if (member.binary == BinaryType::Primitive) {
            value.kind = Value::Kind::Primitive;
            value.offset = static_cast<uint32_t>(at_);
            return Skip(static_cast<std::size_t>(SaveFormat::PrimitiveSize(member.primitive)));
        }
        // Only a library record leads to another pass; every other record ends in a value or a
        // fault.
        while (true) {
            const std::size_t start = at_;
            uint8_t type = 0;
            if (!Byte(type)) {
                return false;
            }
            switch (static_cast<RecordType>(type)) {
            case RecordType::MemberReference:
                value.kind = Value::Kind::Reference;
                return Int32(value.id);
            case RecordType::ObjectNull:
                value.kind = Value::Kind::Null;
                return true;
            case RecordType::BinaryLibrary:
                // A library may precede the class record that needs it; the value follows.
                if (!Library()) {
                    return false;
                }
                continue;
            case RecordType::BinaryObjectString: {
                // StringObject does not hand back the id it reads, so its place is noted and the
                // id is read again from there.
                const std::size_t idAt = at_;
                if (!StringObject()) {
                    return false;
                }
                value.kind = Value::Kind::Reference;
                value.id = static_cast<int32_t>(LittleAt<uint32_t>(idAt));
                return true;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                value.kind = Value::Kind::Reference;
                // Class() writes the nested object's id straight into the reference, so an inline
                // object and one referred to by id look the same to Snapshot().
                return Class(static_cast<RecordType>(type), nesting + 1, value.id);
            case RecordType::ArraySinglePrimitive:
                // The format places arrays only at the top level, reached through a reference.
                return Fail("an array record inside a member value at byte " + std::to_string(start));
            default:
                return Fail("record type " + std::to_string(type) + " as a member value at byte " +
                            std::to_string(start));
            }
        }
    }

    // ---- the snapshot ----

    std::optional<PlayerDataToSave> Snapshot() {
        const auto root = objects_.find(rootId_);
        if (root == objects_.end() || !root->second.instance) {
            Fail("no root object");
            return std::nullopt;
        }
        const ClassObject& instance = *root->second.instance;
        if (instance.info->name != SaveFormat::kRootClassName) {
            Fail("the root object is a " + engine::LogText(instance.info->name) + ", not a " +
                 std::string(SaveFormat::kRootClassName));
            return std::nullopt;
        }
        PlayerDataToSave snapshot;
        bool good = true;
        // Members are looked up by name, so their order in the file does not matter and extra ones
        // are ignored. After the first failure `good` stops further lookups, and the partly filled
        // snapshot is dropped.
        PlayerDataToSave::ForEachMember(
            snapshot, [&](const char* name, auto& field) { good = good && Member(instance, name, field); });
        if (!good) {
            return std::nullopt;
        }
        return snapshot;
    }

    /// The index of member `name`, or nothing (with the reason) when the class lacks it.
    std::optional<std::size_t> Find(const ClassObject& instance, std::string_view name) {
        const auto& names = instance.info->memberNames;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return i;
            }
        }
        Fail(engine::LogText(instance.info->name) + " has no member " + std::string(name));
        return std::nullopt;
    }

    // The offset must come from a value or array whose extent was checked while the stream was
    // read. Floats and doubles are rebuilt from their bits, and any non-zero byte counts as true.
    template <typename T> T PrimitiveAt(uint32_t offset) const {
        if constexpr (std::is_same_v<T, bool>) {
            return bytes_[offset] != 0;
        } else if constexpr (std::is_same_v<T, float>) {
            return std::bit_cast<float>(LittleAt<uint32_t>(offset));
        } else if constexpr (std::is_same_v<T, double>) {
            return std::bit_cast<double>(LittleAt<uint64_t>(offset));
        } else {
            return static_cast<T>(LittleAt<std::make_unsigned_t<T>>(offset));
        }
    }

    /// A member holding one primitive of the snapshot's type T.
    template <typename T> bool Member(const ClassObject& instance, std::string_view name, T& out) {
        const auto index = Find(instance, name);
        if (!index) {
            return false;
        }
        const auto& type = instance.info->memberTypes[*index];
        // Both parts are needed: an array of Int32 also has `primitive` set to Int32, and only
        // `binary` tells it from a single number.
        if (type.binary != BinaryType::Primitive || type.primitive != SaveFormat::PrimitiveOf<T>()) {
            return Fail("member " + std::string(name) + " is not a " +
                        std::string(SaveFormat::PrimitiveName(SaveFormat::PrimitiveOf<T>())));
        }
        out = PrimitiveAt<T>(instance.values[*index].offset);
        return true;
    }

    /// A list member: null, or a list object whose `_items` array holds at least `_size` entries.
    template <typename T>
    bool Member(const ClassObject& instance, std::string_view name, std::optional<std::vector<T>>& out) {
        constexpr PrimitiveType element = SaveFormat::PrimitiveOf<T>();
        const auto index = Find(instance, name);
        if (!index) {
            return false;
        }
        const auto& type = instance.info->memberTypes[*index];
        const std::string listOf = "a list of " + std::string(SaveFormat::PrimitiveName(element));
        // The declared type is checked before the value, so even a null list must be declared with
        // the right element type.
        if (type.binary != BinaryType::SystemClass || !SaveFormat::IsListClassName(type.typeName, element)) {
            return Fail("member " + std::string(name) + " is not " + listOf);
        }
        const Value& value = instance.values[*index];
        if (value.kind == Value::Kind::Null) {
            out.reset();
            return true;
        }
        // The declared type says nothing certain about the object the id leads to, so its own
        // class name is checked as well.
        const ClassObject* list = ClassAt(value.id);
        if (list == nullptr || !SaveFormat::IsListClassName(list->info->name, element)) {
            return Fail("member " + std::string(name) + " refers to object " + std::to_string(value.id) +
                        ", which is not " + listOf);
        }
        const auto items = Find(*list, "_items");
        const auto size = Find(*list, "_size");
        if (!items || !size) {
            return false;
        }
        const auto& itemsType = list->info->memberTypes[*items];
        const auto& sizeType = list->info->memberTypes[*size];
        // These checks must come before the values are used: only a primitive Int32 `_size` has an
        // offset that can be read as four bytes.
        if (itemsType.binary != BinaryType::PrimitiveArray || itemsType.primitive != element ||
            sizeType.binary != BinaryType::Primitive || sizeType.primitive != PrimitiveType::Int32) {
            return Fail("the list of member " + std::string(name) + " has members of other types");
        }
        const Value& itemsValue = list->values[*items];
        // A null `_items` gives no array and is refused below, even if `_size` is 0.
        const ArrayObject* array = itemsValue.kind == Value::Kind::Reference ? ArrayAt(itemsValue.id) : nullptr;
        if (array == nullptr || array->element != element) {
            return Fail("the list of member " + std::string(name) + " has no array of its entries");
        }
        const auto count = PrimitiveAt<int32_t>(list->values[*size].offset);
        // The array may have spare room: with 4 slots and a `_size` of 3 the first three entries
        // are taken, while a `_size` of 5 is refused.
        if (count < 0 || count > array->length) {
            return Fail("the list of member " + std::string(name) + " claims " + std::to_string(count) +
                        " entries of " + std::to_string(array->length));
        }
        std::vector<T> entries;
        entries.reserve(static_cast<std::size_t>(count));
        constexpr auto size_of = static_cast<uint32_t>(SaveFormat::PrimitiveSize(element));
        for (int32_t i = 0; i < count; ++i) {
            // The 32-bit sum cannot overflow, because PrimitiveArray made sure the whole array
            // lies within the input.
            entries.push_back(PrimitiveAt<T>(array->offset + static_cast<uint32_t>(i) * size_of));
        }
        out = std::move(entries);
        return true;
    }

    // Gives nullptr both for an unknown id and for an object of another sort. The pointer leads
    // into objects_, which no longer changes once the stream has been read.
    const ClassObject* ClassAt(int32_t id) const {
        const auto it = objects_.find(id);
        return it != objects_.end() && it->second.instance ? &*it->second.instance : nullptr;
    }

    const ArrayObject* ArrayAt(int32_t id) const {
        const auto it = objects_.find(id);
        return it != objects_.end() && it->second.array ? &*it->second.array : nullptr;
    }

    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
    int32_t rootId_ = 0;
    std::unordered_map<int32_t, Object> objects_;
    std::unordered_map<int32_t, std::unique_ptr<ClassInfo>> metadata_;
};

} // namespace

engine::Result<PlayerDataToSave> SaveData::Decode(std::span<const uint8_t> bytes) {
    return StreamReader(bytes).Read();
}

} // namespace Data
