/*
 * Writes a player snapshot as a binary stream through chained record writers. NrbfLayoutStream
 * builds the arrays, the list records and the root separately and then joins them in the order the
 * layout asks for. Object ids are settled before any record is written, so a record can refer to
 * one that comes later: the root is 1, the library 2, lists start at 3 and arrays follow the
 * lists. Names, types and values are matched by position alone, so each pass over the members must
 * visit them in the same order.
 */
#pragma once

// A small, separate MS-NRBF emitter for tests: it lays out a snapshot's records in the other orders and forms that
// the format allows (and a few it does not), to check what the game's reader accepts and refuses.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/player_data_to_save.h"

namespace Data::Testing {

class NrbfStream {
public:
    NrbfStream& Byte(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    NrbfStream& Int32(int32_t value) { return Little(static_cast<uint32_t>(value)); }
    // The length goes first in groups of 7 bits, lowest first, with the high bit set while more
    // follow: 300 becomes 0xAC 0x02. An empty string is a single 0 byte.
    NrbfStream& String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    NrbfStream& Append(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // Record type 0, then root id, header id and format version 1.0. The root id must match the id
    // in the root's class record, which is 1 below.
    NrbfStream& Header(int32_t rootId = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    NrbfStream& Library(int32_t id, std::string_view name) { return Byte(12).Int32(id).String(name); }
    NrbfStream& Reference(int32_t id) { return Byte(9).Int32(id); }
    NrbfStream& End() { return Byte(11); }

    // Floating values are written as their raw bits. Bool needs its own branch because
    // make_unsigned does not accept it; other integers become unsigned before they are shifted
    // into bytes.
    template <typename T> NrbfStream& Primitive(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return Byte(value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, float>) {
            return Little(std::bit_cast<uint32_t>(value));
        } else if constexpr (std::is_same_v<T, double>) {
            return Little(std::bit_cast<uint64_t>(value));
        } else {
            return Little(static_cast<std::make_unsigned_t<T>>(value));
        }
    }

    std::vector<uint8_t> bytes;

private:
    // Writes the lowest byte first whatever the machine's own byte order: 0x01020304 becomes 04 03
    // 02 01.
    template <typename U> NrbfStream& Little(U value) {
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
};

// The format's codes for primitive types. A type without a branch falls through to 6, the code for
// Double, so a new member type needs its own branch here.
template <typename T> constexpr uint8_t PrimitiveCode() {
    if constexpr (std::is_same_v<T, bool>) {
        return 1;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return 8;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return 9;
    } else if constexpr (std::is_same_v<T, float>) {
        return 11;
    } else {
        return 6;
    }
}

template <typename T> constexpr const char* PrimitiveWord() {
    if constexpr (std::is_same_v<T, bool>) {
        return "Boolean";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "Int32";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return "Int64";
    } else {
        return "Single";
    }
}

// Tells lists from plain members at compile time: Type is the element type for an optional vector
// and void for anything else. The passes below branch on that void.
template <typename T> struct ListElement { using Type = void; };
template <typename T> struct ListElement<std::optional<std::vector<T>>> { using Type = T; };

/// How a `NrbfLayout` stream differs from the usual one (root, lists, arrays, each list by reference).
struct NrbfLayout {
    // BeforeLists still comes after the root, while AfterHeader comes even before the library
    // record. With listsInline the first two give the same bytes, since no separate list records
    // are written.
    enum class Arrays { AfterLists, BeforeLists, AfterHeader };
    Arrays arrays = Arrays::AfterLists;
    bool listsInline = false; // list records in the root's member values instead of references
    std::string library = "TumbloBingo, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // If empty, the list class names carry no assembly part and end in, for example,
    // `[[System.Int32]]`.
    std::string listLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    std::string rootClass = "PlayerDataToSave";
    bool arraysInline = false; // array records in the lists' `_items` slots (which the format does not allow)
};

/// The snapshot as a stream laid out as `layout` says. Every list gets a full class record and its own array.
inline std::vector<uint8_t> NrbfLayoutStream(const PlayerDataToSave& s, const NrbfLayout& layout) {
    auto listName = [&](const char* element) {
        return std::string("System.Collections.Generic.List`1[[System.") + element +
               (layout.listLibrary.empty() ? "" : ", " + layout.listLibrary) + "]]";
    };
    // Counts the lists that are present, because array ids start right after the list ids. With 4
    // lists, the lists get 3 to 6 and the arrays 7 to 10.
    int32_t lists = 0;
    PlayerDataToSave::ForEachMember(s, [&](const char*, const auto& value) {
        if constexpr (!std::is_void_v<typename ListElement<std::decay_t<decltype(value)>>::Type>) {
            lists += value ? 1 : 0;
        }
    });
    const int32_t firstList = 3;
    const int32_t firstArray = firstList + lists;

    NrbfStream arrays;
    int32_t index = 0;
    // A primitive array record: type 15, id, length, element code, then the bare values.
    auto arrayOf = [&](const auto& list, int32_t id) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        NrbfStream a;
        a.Byte(15).Int32(id).Int32(static_cast<int32_t>(list.size())).Byte(PrimitiveCode<T>());
        // Copied by value as T because a vector of bool yields proxy objects, not references to
        // bool.
        for (const T v : list) {
            a.Primitive<T>(v);
        }
        return a.bytes;
    };
    NrbfStream listRecords;
    std::vector<std::vector<uint8_t>> inlineLists;
    PlayerDataToSave::ForEachMember(s, [&](const char*, const auto& value) {
        using T = typename ListElement<std::decay_t<decltype(value)>>::Type;
        if constexpr (!std::is_void_v<T>) {
            // A null list gets no record and uses up no id, so index counts just the lists that
            // are present. The value pass below must skip in the same way or its references would
            // point to the wrong list.
            if (!value) {
                return;
            }
            const int32_t id = firstList + index;
            const int32_t arrayId = firstArray + index;
            ++index;
            NrbfStream l;
            // Type 4 is a system class record, which carries no library id. Its three members are
            // named next, then typed: 7 is a primitive array, 0 a primitive.
            l.Byte(4).Int32(id).String(listName(PrimitiveWord<T>())).Int32(3);
            l.String("_items").String("_size").String("_version").Byte(7).Byte(0).Byte(0);
            // Details for the three types just given: the array's element code, then 8 (Int32) for
            // both `_size` and `_version`.
            l.Byte(PrimitiveCode<T>()).Byte(8).Byte(8);
            // Either way this fills the `_items` slot, so it must come before the size and
            // version. With inline arrays the separate array block stays empty and the arrays
            // setting has no effect.
            if (layout.arraysInline) {
                l.Append(arrayOf(*value, arrayId));
            } else {
                l.Reference(arrayId);
                arrays.Append(arrayOf(*value, arrayId));
            }
            l.Int32(static_cast<int32_t>(value->size())).Int32(0);
            // Each list is kept on its own for the inline layout and also joined to the others for
            // the layouts that use references.
            inlineLists.push_back(l.bytes);
            listRecords.Append(l.bytes);
        }
    });

    NrbfStream root;
    // Type 5 is a class record that ends with a library id. The member count must equal the number
    // of names written next, as a reader has nothing else to tell where they stop.
    root.Byte(5).Int32(1).String(layout.rootClass).Int32(PlayerDataToSave::kMemberCount);
    PlayerDataToSave::ForEachMember(s, [&](const char* name, const auto&) { root.String(name); });
    PlayerDataToSave::ForEachMember(s, [&](const char*, const auto& value) {
        using T = typename ListElement<std::decay_t<decltype(value)>>::Type;
        // 0 marks a primitive member and 3 a system class, which is how lists are declared.
        root.Byte(std::is_void_v<T> ? 0 : 3);
    });
    PlayerDataToSave::ForEachMember(s, [&](const char*, const auto& value) {
        using Member = std::decay_t<decltype(value)>;
        using T = typename ListElement<Member>::Type;
        if constexpr (std::is_void_v<T>) {
            // Each member's type detail: a primitive code for plain values, the full class name
            // for lists.
            root.Byte(PrimitiveCode<Member>());
        } else {
            root.String(listName(PrimitiveWord<T>()));
        }
    });
    // The library id, which must match the one given to Library below.
    root.Int32(2);
    // Starts again from 0 so that the references repeat the ids handed out while the lists were
    // built.
    index = 0;
    PlayerDataToSave::ForEachMember(s, [&](const char*, const auto& value) {
        using Member = std::decay_t<decltype(value)>;
        using T = typename ListElement<Member>::Type;
        if constexpr (std::is_void_v<T>) {
            root.Primitive<Member>(value);
        } else if (!value) {
            // Type 10 is the null record; it stands in the slot of an absent list.
            root.Byte(10);
        } else if (layout.listsInline) {
            root.Append(inlineLists[static_cast<std::size_t>(index++)]);
        } else {
            root.Reference(firstList + index++);
        }
    });

    NrbfStream out;
    out.Header();
    if (layout.arrays == NrbfLayout::Arrays::AfterHeader) {
        out.Append(arrays.bytes);
    }
    out.Library(2, layout.library);
    out.Append(root.bytes);
    if (layout.arrays == NrbfLayout::Arrays::BeforeLists) {
        out.Append(arrays.bytes);
    }
    if (!layout.listsInline) {
        out.Append(listRecords.bytes);
    }
    if (layout.arrays == NrbfLayout::Arrays::AfterLists) {
        out.Append(arrays.bytes);
    }
    out.End();
    return out.bytes;
}

} // namespace Data::Testing
