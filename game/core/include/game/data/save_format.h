#pragma once

// The record vocabulary of the save file's format (MS-NRBF), shared by its writer and its reader.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Data::SaveFormat {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// Bytes of one value of a fixed-size primitive type; 0 for the others (Char, Decimal, Null, String, unknown).
constexpr int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

/// The primitive type that holds a snapshot value of C++ type T.
template <typename T> constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return PrimitiveType::Boolean;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return PrimitiveType::Int32;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return PrimitiveType::Int64;
    } else if constexpr (std::is_same_v<T, float>) {
        return PrimitiveType::Single;
    } else {
        static_assert(std::is_same_v<T, double>);
        return PrimitiveType::Double;
    }
}

/// "Int32", "Boolean", … as in the runtime's type names.
std::string_view PrimitiveName(PrimitiveType type);

/// The library record names the game's own code library (an assembly name, as the format's other writers expect).
inline constexpr std::string_view kLibraryName = "TumbloBingo, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kRootClassName = "PlayerDataToSave";

/// The runtime's generic list of `element`, the class of every list member.
std::string_view ListClassName(PrimitiveType element);
/// True for the generic list of `element` however its library is named: another version, or no version at all.
bool IsListClassName(std::string_view name, PrimitiveType element);

} // namespace Data::SaveFormat
