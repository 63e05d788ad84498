// The writer of the save file: one MS-NRBF stream of a `PlayerDataToSave`, record for record as the format's
// reference writer lays out this object graph (the root, then its lists, then their arrays).

#include <array>
#include <bit>
#include <span>

#include "game/data/save_data.h"
#include "game/data/save_format.h"

namespace Data {
namespace {

using SaveFormat::BinaryType;
using SaveFormat::PrimitiveType;
using SaveFormat::RecordType;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr std::size_t kListMembers = 8;

// An object id per primitive element type; 0 for none yet.
using ByElement = std::array<int32_t, 32>;

class Bytes {
public:
    explicit Bytes(std::vector<uint8_t>& out) : out_(out) {}

    void Byte(uint8_t value) { out_.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Int32(int32_t value) { Little(static_cast<uint32_t>(value)); }
    void Int64(int64_t value) { Little(static_cast<uint64_t>(value)); }
    void Single(float value) { Little(std::bit_cast<uint32_t>(value)); }
    void Double(double value) { Little(std::bit_cast<uint64_t>(value)); }
    void Bool(bool value) { Byte(value ? 1 : 0); }

    /// A length-prefixed string: its byte length in 7-bit groups, low group first, then the bytes.
    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        out_.insert(out_.end(), text.begin(), text.end());
    }

    void Primitive(bool value) { Bool(value); }
    void Primitive(int32_t value) { Int32(value); }
    void Primitive(int64_t value) { Int64(value); }
    void Primitive(float value) { Single(value); }
    void Primitive(double value) { Double(value); }

    /// `count` entries of a list, then zeros up to `length`.
    template <typename T> void Items(const std::vector<T>& list, int32_t length) {
        if constexpr (!std::is_same_v<T, bool> && std::endian::native == std::endian::little) {
            const auto* data = reinterpret_cast<const uint8_t*>(list.data());
            out_.insert(out_.end(), data, data + list.size() * sizeof(T));
        } else {
            for (const T value : list) {
                Primitive(value);
            }
        }
        const std::size_t unused = static_cast<std::size_t>(length) - list.size();
        out_.insert(out_.end(), unused * SaveFormat::PrimitiveSize(SaveFormat::PrimitiveOf<T>()), uint8_t{0});
    }

private:
    template <typename U> void Little(U value) {
        uint8_t bytes[sizeof(U)];
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        }
        out_.insert(out_.end(), bytes, bytes + sizeof(U));
    }

    std::vector<uint8_t>& out_;
};

template <typename T> struct IsList : std::false_type {};
template <typename T> struct IsList<OptionalList<T>> : std::true_type { using Element = T; };

/// One present list of the snapshot, with the ids the writer gives it and its array.
struct ListEntry {
    int32_t id = 0;
    PrimitiveType element{};
    int32_t size = 0;
    bool neverFilled = false;
    int32_t arrayId = 0;
    int32_t arrayLength = 0;
    bool writesArray = true; // false when it shares an array written for an earlier list
};

template <typename T> ListEntry EntryOf(const std::vector<T>& list) {
    ListEntry entry;
    entry.element = SaveFormat::PrimitiveOf<T>();
    entry.size = static_cast<int32_t>(list.size());
    // A never-filled list has no storage of its own: such lists share one empty array per element type.
    entry.neverFilled = list.capacity() == 0;
    // The array is as long as the list's storage. A packed bool list has no storage per entry, so there the length is
    // the count.
    if constexpr (std::is_same_v<T, bool>) {
        entry.arrayLength = entry.size;
    } else {
        entry.arrayLength = static_cast<int32_t>(list.capacity());
    }
    return entry;
}

/// The header, the library and the root's class record up to its member values.
std::vector<uint8_t> Opening() {
    std::vector<uint8_t> buffer;
    Bytes out(buffer);
    const PlayerDataToSave snapshot;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(kRootId);
    out.Int32(-1);
    out.Int32(1);
    out.Int32(0);

    out.Record(RecordType::BinaryLibrary);
    out.Int32(kLibraryId);
    out.String(SaveFormat::kLibraryName);

    out.Record(RecordType::ClassWithMembersAndTypes);
    out.Int32(kRootId);
    out.String(SaveFormat::kRootClassName);
    out.Int32(PlayerDataToSave::kMemberCount);
    PlayerDataToSave::ForEachMember(snapshot, [&](const char* name, const auto&) { out.String(name); });
    PlayerDataToSave::ForEachMember(snapshot, [&](const char*, const auto& value) {
        const bool list = IsList<std::decay_t<decltype(value)>>::value;
        out.Byte(static_cast<uint8_t>(list ? BinaryType::SystemClass : BinaryType::Primitive));
    });
    PlayerDataToSave::ForEachMember(snapshot, [&](const char*, const auto& value) {
        using Member = std::decay_t<decltype(value)>;
        if constexpr (IsList<Member>::value) {
            out.String(SaveFormat::ListClassName(SaveFormat::PrimitiveOf<typename IsList<Member>::Element>()));
        } else {
            out.Byte(static_cast<uint8_t>(SaveFormat::PrimitiveOf<Member>()));
        }
    });
    out.Int32(kLibraryId);
    return buffer;
}

} // namespace

std::vector<uint8_t> SaveData::Encode(const PlayerDataToSave& snapshot) {
    // The stream opens with the same bytes whatever the values, so they are laid out once.
    static const std::vector<uint8_t> opening = Opening();
    std::vector<uint8_t> buffer;
    buffer.reserve(4096);
    buffer.assign(opening.begin(), opening.end());
    Bytes out(buffer);

    // Ids come from one counter: the root, the library, then the lists in member order, then their arrays.
    std::array<ListEntry, kListMembers> entries;
    std::size_t count = 0;
    PlayerDataToSave::ForEachMember(snapshot, [&](const char*, const auto& value) {
        using Member = std::decay_t<decltype(value)>;
        if constexpr (IsList<Member>::value) {
            if (value) {
                entries[count] = EntryOf(*value);
                entries[count].id = kLibraryId + 1 + static_cast<int32_t>(count);
                ++count;
            }
        }
    });
    const std::span<ListEntry> lists(entries.data(), count);
    int32_t nextId = kLibraryId + static_cast<int32_t>(count) + 1;
    ByElement emptyArrayOf{};
    for (auto& list : lists) {
        if (list.neverFilled) {
            int32_t& shared = emptyArrayOf[static_cast<std::size_t>(list.element)];
            list.writesArray = shared == 0;
            if (list.writesArray) {
                shared = nextId;
            }
            list.arrayId = shared;
        } else {
            list.arrayId = nextId;
        }
        if (list.writesArray) {
            ++nextId;
        }
    }

    auto nextList = lists.begin();
    PlayerDataToSave::ForEachMember(snapshot, [&](const char*, const auto& value) {
        using Member = std::decay_t<decltype(value)>;
        if constexpr (IsList<Member>::value) {
            if (value) {
                out.Record(RecordType::MemberReference);
                out.Int32((nextList++)->id);
            } else {
                out.Record(RecordType::ObjectNull);
            }
        } else {
            out.Primitive(value);
        }
    });

    // The first list of an element type carries the class's members and types; later ones point back to it.
    ByElement metadataOf{};
    for (const auto& list : lists) {
        int32_t& metadata = metadataOf[static_cast<std::size_t>(list.element)];
        if (metadata == 0) {
            metadata = list.id;
            out.Record(RecordType::SystemClassWithMembersAndTypes);
            out.Int32(list.id);
            out.String(SaveFormat::ListClassName(list.element));
            out.Int32(3);
            out.String("_items");
            out.String("_size");
            out.String("_version");
            out.Byte(static_cast<uint8_t>(BinaryType::PrimitiveArray));
            out.Byte(static_cast<uint8_t>(BinaryType::Primitive));
            out.Byte(static_cast<uint8_t>(BinaryType::Primitive));
            out.Byte(static_cast<uint8_t>(list.element));
            out.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
            out.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        } else {
            out.Record(RecordType::ClassWithId);
            out.Int32(list.id);
            out.Int32(metadata);
        }
        out.Record(RecordType::MemberReference);
        out.Int32(list.arrayId);
        out.Int32(list.size);
        // The modification counter means nothing outside a running program; readers ignore it.
        out.Int32(0);
    }

    auto arrayList = lists.begin();
    PlayerDataToSave::ForEachMember(snapshot, [&](const char*, const auto& value) {
        if constexpr (IsList<std::decay_t<decltype(value)>>::value) {
            if (!value) {
                return;
            }
            const auto& list = *arrayList++;
            if (list.writesArray) {
                out.Record(RecordType::ArraySinglePrimitive);
                out.Int32(list.arrayId);
                out.Int32(list.arrayLength);
                out.Byte(static_cast<uint8_t>(list.element));
                out.Items(*value, list.arrayLength);
            }
        }
    });

    out.Record(RecordType::MessageEnd);
    return buffer;
}

} // namespace Data
